// The panels' editing rules on the model: deletions that keep references
// whole, the end order of a member, typed numbers, load kinds and the
// direction words of a load as its member lies.
#include "topics/frame/frame_edit.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace frame {
namespace {

class FrameEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Con_SubPro::ClearModel(m);
    LoadExample(m);
  }
  void SetNodes(std::initializer_list<std::pair<double, double>> xy) {
    m.NodeCount = 0;
    for (auto [x, y] : xy) {
      ++m.NodeCount;
      m.nodes[m.NodeCount] = {};
      m.nodes[m.NodeCount].X = x;
      m.nodes[m.NodeCount].Y = y;
    }
  }
  void SetMembers(std::initializer_list<std::pair<int, int>> ends) {
    m.MemberCount = 0;
    for (auto [a, b] : ends) {
      ++m.MemberCount;
      m.members[m.MemberCount] = {};
      m.members[m.MemberCount].node1 = static_cast<std::int16_t>(a);
      m.members[m.MemberCount].node2 = static_cast<std::int16_t>(b);
    }
  }
  FrameModel m;
};

TEST_F(FrameEditTest, ANodeAMemberUsesIsNotDeleted) {
  const FrameModel before = m;
  m.ResultsReady = -1;
  for (int n : {1, 2, 3}) EXPECT_FALSE(DeleteNode(m, n)) << n;
  EXPECT_FALSE(DeleteNode(m, 0));
  EXPECT_FALSE(DeleteNode(m, 4));
  EXPECT_TRUE(m.nodes == before.nodes);
  EXPECT_TRUE(m.members == before.members);
  EXPECT_EQ(m.NodeCount, 3);
  EXPECT_EQ(m.ResultsReady, -1);
}

TEST_F(FrameEditTest, DeletingAFreeNodeRenumbersTheMemberEndsAboveIt) {
  // Five nodes, node 3 free: members 1-2, 4-5, 5-1.
  SetNodes({{0, 0}, {0, 3000}, {777, 777}, {3000, 3000}, {3000, 0}});
  SetMembers({{1, 2}, {4, 5}, {5, 1}});
  m.nodes[4].Fx = 7, m.nodes[5].SupportKind = kPin;
  m.ResultsReady = -1;
  ASSERT_TRUE(DeleteNode(m, 3));
  EXPECT_EQ(m.NodeCount, 4);
  EXPECT_EQ(m.nodes[3].X, 3000);
  EXPECT_EQ(m.nodes[3].Fx, 7);
  EXPECT_EQ(m.nodes[4].SupportKind, kPin);
  const std::pair<int, int> ends[] = {{1, 2}, {3, 4}, {4, 1}};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(m.members[i].node1, ends[i - 1].first) << i;
    EXPECT_EQ(m.members[i].node2, ends[i - 1].second) << i;
  }
  EXPECT_EQ(m.ResultsReady, 0);
  // Every member still joins the same two places.
  EXPECT_EQ(Geometry(m, 2).length, 3000);
  EXPECT_EQ(Geometry(m, 3).length, 3000);
}

TEST_F(FrameEditTest, DeletingAMemberTakesItsLoadsAndRenumbersTheOthers) {
  SetNodes({{0, 0}, {0, 3000}, {3000, 3000}, {3000, 0}});
  SetMembers({{1, 2}, {2, 3}, {3, 4}});
  m.LoadCount = 5;
  m.loads[1] = {3, kConcentrated, 1, 100, 0, 1};
  m.loads[2] = {2, kDistributed, 2, 0, 3000, 1};
  m.loads[3] = {1, kAxial, 3, 100, 0, 1};
  m.loads[4] = {2, kConcentrated, 4, 200, 0, 1};
  m.loads[5] = {3, kDistributed, 5, 0, 1000, 1};
  m.CurrentMember = 2, m.CurrentLoad = 5;
  m.ResultsReady = -1;
  DeleteMember(m, 2);
  EXPECT_EQ(m.MemberCount, 2);
  EXPECT_EQ(m.CurrentMember, 1);
  EXPECT_EQ(m.members[2].node1, 3);
  ASSERT_EQ(m.LoadCount, 3);
  // Values 1, 3, 5 stay, each on the member it was on (3 is now 2).
  const std::pair<int, double> kept[] = {{2, 1}, {1, 3}, {2, 5}};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(m.loads[k].member, kept[k - 1].first) << k;
    EXPECT_EQ(m.loads[k].value, kept[k - 1].second) << k;
  }
  EXPECT_EQ(m.CurrentLoad, 3);
  EXPECT_EQ(m.ResultsReady, 0);

  // A member without loads leaves the loads and the current load alone.
  m.CurrentLoad = 2;
  SetMembers({{1, 2}, {2, 3}, {3, 4}});
  m.loads[1].member = 1, m.loads[2].member = 1, m.loads[3].member = 3;
  DeleteMember(m, 2);
  EXPECT_EQ(m.LoadCount, 3);
  EXPECT_EQ(m.CurrentLoad, 2);
  EXPECT_EQ(m.loads[3].member, 2);
  // The only member: no member, no load.
  SetMembers({{1, 2}});
  m.LoadCount = 1, m.loads[1] = {1, kConcentrated, 1, 100, 0, 1}, m.CurrentLoad = 1;
  DeleteMember(m, 1);
  EXPECT_EQ(m.MemberCount, 0);
  EXPECT_EQ(m.CurrentMember, 0);
  EXPECT_EQ(m.LoadCount, 0);
  EXPECT_EQ(m.CurrentLoad, 0);
  // Loads of the member next to each other all go (one pass of PackLoads
  // would step over the second).
  SetMembers({{1, 2}, {2, 3}});
  m.LoadCount = 4;
  m.loads[1] = {2, kConcentrated, 1, 100, 0, 1};
  m.loads[2] = {2, kAxial, 2, 100, 0, 1};
  m.loads[3] = {2, kDistributed, 3, 0, 100, 1};
  m.loads[4] = {1, kDistributed, 4, 0, 100, 1};
  DeleteMember(m, 2);
  ASSERT_EQ(m.LoadCount, 1);
  EXPECT_EQ(m.loads[1].value, 4);
}

TEST_F(FrameEditTest, DeletingALoad) {
  m.LoadCount = 2, m.loads[2] = {2, kDistributed, 4, 0, 3000, 1}, m.CurrentLoad = 2;
  m.ResultsReady = -1;
  DeleteLoad(m, 1);
  EXPECT_EQ(m.LoadCount, 1);
  EXPECT_EQ(m.loads[1].value, 4);
  EXPECT_EQ(m.CurrentLoad, 1);
  EXPECT_EQ(m.ResultsReady, 0);
}

TEST_F(FrameEditTest, EndOrder) {
  // Node 1 lower left, 2 upper right, 3 lower right, 4 upper left, 5 right of 1.
  SetNodes({{0, 0}, {3000, 3000}, {3000, 0}, {0, 3000}, {6000, 0}});
  const struct {
    const char* what;
    int typed1, typed2, node1, node2;
  } cases[] = {
      {"vertical, typed top first", 4, 1, 1, 4},
      {"vertical, typed bottom first", 1, 4, 1, 4},
      {"level, typed right to left", 5, 1, 1, 5},
      {"level, typed left to right", 1, 5, 1, 5},
      {"rising, typed from its upper right end", 2, 1, 1, 2},
      {"rising, typed from its lower left end", 1, 2, 1, 2},
      {"falling, typed from its lower right end", 3, 4, 4, 3},
      {"falling, typed from its upper left end", 4, 3, 3, 4},
      {"one end names no node", 9, 1, 9, 1},
      {"no end typed", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m.members[1].node1 = static_cast<std::int16_t>(c.typed1);
    m.members[1].node2 = static_cast<std::int16_t>(c.typed2);
    OrderEnds(m, 1);
    EXPECT_EQ(m.members[1].node1, c.node1);
    EXPECT_EQ(m.members[1].node2, c.node2);
  }
}

TEST_F(FrameEditTest, TypedNumbers) {
  m.NodeCount = 7;
  const struct {
    const char* text;
    int node;  // NodeNumberOf, 0 for none
    int end;   // MemberEndOf, 0 for none
  } numbers[] = {
      {"7.9", 7, 0},  {" 3", 3, 3},     {"99", 0, 0},  {"-0.5", 0, 0}, {"0.5", 0, 0}, {"1.5", 1, 2},
      {"2.5", 2, 2},  {"6.5", 6, 6},    {"abc", 0, 0}, {"", 0, 0},     {"8", 0, 0},   {"1e400", 0, 0},
      {"1e10", 0, 0}, {"-40000", 0, 0}, {"7", 7, 7},
  };
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.text);
    EXPECT_EQ(NodeNumberOf(m, n.text).value_or(0), n.node);
    EXPECT_EQ(MemberEndOf(m, n.text).value_or(0), n.end);
  }
  const struct {
    const char* text;
    std::optional<std::int16_t> angle;
  } angles[] = {
      {"45", 45},         {"90.5", 90},         {"91.5", 92},        {"-90", -90}, {"abc", 0},
      {"32767.4", 32767}, {"32767.5", std::nullopt}, {"-32768", -32768}, {"40000", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const auto& a : angles) EXPECT_EQ(SupportAngleOf(a.text), a.angle) << a.text;
}

TEST_F(FrameEditTest, LoadKindsByTheirTexts) {
  const struct {
    const char* text;
    int kind;  // 0: none
  } cases[] = {
      {"均布力载荷", 1}, {"集中力载荷", 2}, {"集中轴力载荷", 3}, {" 集中力载荷 ", 2},
      {"线性载荷", 0},   {"均布力载荷x", 0}, {"均布力", 0},      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfText(c.text).value_or(0), c.kind) << c.text;
  EXPECT_EQ(KindText(1), "均布力载荷");
  EXPECT_EQ(KindText(-1), "");
  const std::pair<int, const char*> table[] = {{1, "均布力"}, {2, "集中力"}, {3, "集中轴力"}, {-1, ""}, {0, ""}};
  for (auto [kind, text] : table) EXPECT_EQ(KindTableText(kind), text) << kind;
}

TEST_F(FrameEditTest, DirectionWordsAsTheMemberLies) {
  // Member 1 from node 1 at the origin to node 2 at the angle's direction.
  const struct {
    double x2, y2;
    int kind;
    const char *first, *second;
    int first_sign;
  } cases[] = {
      // Transverse: positive along the +y normal (-sin φ, cos φ).
      {3000, 0, kConcentrated, "向上", "向下", 1},        // 0°
      {0, 3000, kConcentrated, "向左", "向右", 1},        // 90°
      {-3000, 0, kConcentrated, "向上", "向下", -1},      // 180°
      {0, -3000, kDistributed, "向左", "向右", -1},       // 270°
      {3000, 3000, kDistributed, "向左", "向右", 1},      // 45°
      {3000, -3000, kConcentrated, "向左", "向右", -1},   // -45°
      {-3000, 3000, kConcentrated, "向左", "向右", 1},    // 135°
      {3000, 0, kRemovedLoad, "向上", "向下", 1},         // no kind yet: as transverse
      // Axial: positive from node 1 towards node 2 (cos φ, sin φ).
      {3000, 0, kAxial, "向右", "向左", 1},
      {0, 3000, kAxial, "向上", "向下", 1},
      {-3000, 0, kAxial, "向右", "向左", -1},
      {0, -3000, kAxial, "向上", "向下", -1},
      {3000, 3000, kAxial, "向上", "向下", 1},
      {3000, -3000, kAxial, "向上", "向下", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x2 << "," << c.y2 << " kind " << c.kind);
    m.nodes[2].X = c.x2, m.nodes[2].Y = c.y2;
    const DirectionList list = Directions(m, 1, c.kind);
    EXPECT_STREQ(list[0].text, c.first);
    EXPECT_STREQ(list[1].text, c.second);
    EXPECT_EQ(list[0].sign, c.first_sign);
    EXPECT_EQ(list[1].sign, -c.first_sign);
    EXPECT_EQ(SignOf(list, c.first), c.first_sign);
    EXPECT_EQ(SignOf(list, c.second), -c.first_sign);
    EXPECT_FALSE(SignOf(list, "向前"));
    // The word a stored value shows: + word above 0, - word for 0 and below.
    EXPECT_STREQ(WordFor(list, 5), c.first_sign > 0 ? c.first : c.second);
    EXPECT_STREQ(WordFor(list, -5), c.first_sign > 0 ? c.second : c.first);
    EXPECT_STREQ(WordFor(list, 0), WordFor(list, -5));
  }
  // A member number that names no member offers left and right.
  for (int member : {0, 3, -7, 32767}) {
    const DirectionList list = Directions(m, member, kAxial);
    EXPECT_STREQ(list[0].text, "向左") << member;
    EXPECT_EQ(list[0].sign, 1);
    EXPECT_STREQ(list[1].text, "向右");
  }
}

}  // namespace
}  // namespace frame
