// The frame picture and the moment diagram: scale and anchoring, what is drawn
// for ExampleFrame, highlight rules, loads, the moments along each member
// through the real KR403, and the animation taking no input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QTest>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "topics/frame/frame_calc.h"
#include "topics/frame/record_tables.h"
#include "topics/frame/test_support.h"
#include "topics/kit/sketch.h"

namespace frame {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;

std::vector<DrawCall> SinceCls(const std::vector<DrawCall>& log) {
  auto it = log.end();
  while (it != log.begin() && (it - 1)->kind != DrawKind::Cls) --it;
  return {it, log.end()};
}

class FrameDrawTest : public testing::FrameFormTest {
 protected:
  static std::vector<std::string> Texts(const platform::PictureBox& pic) {
    std::vector<std::string> out;
    for (const auto& c : SinceCls(pic.draw_log))
      if (c.kind == DrawKind::Print) out.push_back(c.text.toStdString());
    return out;
  }
  static int Count(const platform::PictureBox& pic, const std::function<bool(const DrawCall&)>& match) {
    int n = 0;
    for (const auto& c : SinceCls(pic.draw_log)) n += match(c);
    return n;
  }
  static void Nodes(std::initializer_list<std::pair<double, double>> xy) {
    Model.NodeCount = 0;
    for (auto [x, y] : xy) {
      ++Model.NodeCount;
      Model.nodes[Model.NodeCount].X = x;
      Model.nodes[Model.NodeCount].Y = y;
    }
  }
  static void Member(int i, int n1, int n2) {
    Model.members[i].node1 = static_cast<std::int16_t>(n1);
    Model.members[i].node2 = static_cast<std::int16_t>(n2);
    Model.members[i].H = 400, Model.members[i].W = 200;
  }
  // The stations of member n at 0, 25, 50, 75, 100.
  static std::vector<double> Quarters(int n) {
    std::vector<double> out;
    for (int j = 0; j <= 100; j += 25) out.push_back(Model.MomentTable[n][j]);
    return out;
  }
  static void ExpectQuarters(int n, std::vector<double> want, double tol) {
    const auto got = Quarters(n);
    for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << "member " << n << " at " << 25 * k;
  }
  void Solve(Stiff_Frame& f) {
    services.boxes.clear();
    f.Cal_Com->Press();
    ASSERT_EQ(services.LastPrompt(), "计算完毕!");
  }
};

TEST_F(FrameDrawTest, ExampleFrameToScale) {
  Stiff_Frame& f = Editor();
  const double U = f.U, H = f.Main_Pic->Height(), W = f.Main_Pic->Width();
  EXPECT_NEAR(f.T.FrameScale, (H - 24 * U) / 3000, 1e-9);
  EXPECT_NEAR(f.T.FrameScale, 2.03, 0.005);
  EXPECT_NEAR(f.T.X(0), 12 * U, 1e-9);
  EXPECT_NEAR(f.T.Y(0), H - 12 * U, 1e-9);
  EXPECT_LT(f.T.X(3000), W - 12 * U);  // anchored left, not centred
  EXPECT_EQ(Model.members[1].angle, 90);
  EXPECT_EQ(Model.members[2].angle, 0);
  EXPECT_EQ(Model.members[2].L, 3000);
  const auto texts = Texts(*f.Main_Pic);
  for (const char* t : {"(1)", "(2)", " 1", " 2", " 3", "x", "y", "o"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  // Blue members of width 2, none lit; node squares in black.
  EXPECT_EQ(Count(*f.Main_Pic, [](const DrawCall& c) { return c.kind == DrawKind::Line && c.color == RGB(0, 0, 255) && c.pen.draw_width == 2; }),
            2 + 2);  // members and the two fixed ends' base lines
  EXPECT_EQ(Count(*f.Main_Pic, [](const DrawCall& c) { return c.color == RGB(255, 255, 0); }), 0);
  EXPECT_EQ(Count(*f.Main_Pic, [](const DrawCall& c) { return c.kind == DrawKind::Box; }), 3);
  // The nodal force arrow (black, width 2) and the red load arrow pointing left, its 3U shaft to the right.
  EXPECT_EQ(Count(*f.Main_Pic,
                  [](const DrawCall& c) { return c.color == RGB(0, 0, 0) && c.kind == DrawKind::Line && c.pen.draw_width == 2; }),
            1);
  const double ly = f.T.Y(1500);
  EXPECT_EQ(Count(*f.Main_Pic,
                  [&](const DrawCall& c) {
                    return c.color == RGB(255, 0, 0) && std::fabs(c.x1 - 12 * U) < 1e-6 && std::fabs(c.y1 - ly) < 1e-6 &&
                           std::fabs(c.x2 - (12 * U + 3 * U)) < 1e-6;
                  }),
            1);
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_example.png"))));
}

TEST_F(FrameDrawTest, ScaleAndAnchoring) {
  Stiff_Frame& f = Editor();
  const double U = f.U, H = f.Main_Pic->Height(), W = f.Main_Pic->Width();
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> nodes;
    double scale;
  };
  const Case cases[] = {
      {"wide", {{-500, 100}, {9500, 100}, {9500, 2100}}, std::min((W - 24 * U) / 10000, (H - 24 * U) / 2000)},
      {"beam along x", {{0, 0}, {3000, 0}, {6000, 0}}, (W - 24 * U) / 6000},
      {"column along y", {{0, 0}, {0, 3000}, {0, 5000}}, (H - 24 * U) / 5000},
      {"all at one place", {{10, 10}, {10, 10}, {10, 10}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model.NodeCount = 0;
    for (auto [x, y] : c.nodes) Model.nodes[++Model.NodeCount] = FrameNode{0, x, y};
    Member(1, 1, 2);
    Member(2, 2, 3);
    Model.LoadCount = 0;
    f.FrameDraw();
    EXPECT_NEAR(f.T.FrameScale, c.scale, 1e-12);
    EXPECT_NEAR(f.T.X(c.nodes[0].first), 12 * U, 1e-9);  // the smallest X at the left margin
    EXPECT_NEAR(f.T.Y(std::min(c.nodes[0].second, c.nodes[1].second)), H - 12 * U, 1e-9);
  }
  // A beam along x: angles 0 from the coordinates.
  Model.nodes[1].X = 0, Model.nodes[2].X = 3000, Model.nodes[3].X = 6000;
  Model.nodes[1].Y = Model.nodes[2].Y = Model.nodes[3].Y = 0;
  f.FrameDraw();
  EXPECT_EQ(Model.members[1].angle, 0);
  EXPECT_EQ(Model.members[2].angle, 0);
  // One node: the extents and scale of the last redraw stay.
  const double scale = f.T.FrameScale;
  Model.NodeCount = 1, Model.MemberCount = 0;
  Model.nodes[1].X = 99999;
  f.FrameDraw();
  EXPECT_EQ(f.T.FrameScale, scale);
  EXPECT_EQ(f.T.XMax, 6000);
}

TEST_F(FrameDrawTest, LoadsAndHighlights) {
  Stiff_Frame& f = Editor();
  const double U = f.U;
  // Arrow shafts of a distributed load are 2U long and red.
  const auto shafts = [&](double length) {
    return Count(*f.Main_Pic, [&](const DrawCall& c) {
      return c.kind == DrawKind::Line && c.color == RGB(255, 0, 0) &&
             std::fabs(std::hypot(c.x2 - c.x1, c.y2 - c.y1) - length) < 1e-3;
    });
  };
  Model.loads[1] = {2, kDistributed, -5, 0, 100, -1};  // drawn shorter than 2U
  f.FrameDraw();
  EXPECT_EQ(shafts(2 * U), 3);
  Model.loads[1] = {2, kDistributed, 5, 0, 3000, 1};
  f.FrameDraw();
  const int n = static_cast<int>(std::nearbyint(3000 * f.T.FrameScale / U));
  EXPECT_EQ(shafts(2 * U), n + 1);
  // Far beyond its member: 201 arrows at most (45 lines each), drawn at once.
  Model.loads[1] = {2, kDistributed, 5, 0, 1e9, 1};
  f.FrameDraw();
  EXPECT_EQ(Count(*f.Main_Pic,
                  [](const DrawCall& c) { return c.kind == DrawKind::Line && c.color == RGB(255, 0, 0) && c.pen.draw_width == 1; }),
            201 * 45 + 1 + 2 * 44);
  // Typed far beyond its member a load draws only what lies near the picture,
  // and the redraw goes on to the axis cross; so do nodes far apart.
  const auto red_lines = [&] {
    return Count(*f.Main_Pic,
                 [](const DrawCall& c) { return c.kind == DrawKind::Line && c.color == RGB(255, 0, 0) && c.pen.draw_width == 1; });
  };
  struct Far {
    const char* what;
    MemberLoad load;
    int arrows;
  } far[] = {
      {"point at 1e300 mm", {2, kConcentrated, 5, 1e300, 0, 1}, 0},
      {"point at 1e308 mm", {2, kConcentrated, 5, 1e308, 0, 1}, 0},
      {"distributed to 1e300 mm", {2, kDistributed, 5, 0, 1e300, 1}, 1},
      {"distributed from 1e300 mm", {2, kDistributed, 5, 1e300, 2e300, 1}, 0},
      {"distributed to 1e308 mm", {2, kDistributed, -5, 0, 1e308, -1}, 0},
  };
  for (const Far& c : far) {
    SCOPED_TRACE(c.what);
    Model.loads[1] = c.load;
    f.FrameDraw();
    EXPECT_EQ(red_lines(), c.arrows * 45 + 2 * 44);
    EXPECT_EQ(Texts(*f.Main_Pic).back(), "o");
  }
  {
    SCOPED_TRACE("nodes at -1e308 and 1e308");
    const FrameModel kept = Model;
    Model.nodes[1].X = -1e308, Model.nodes[3].X = 1e308;
    Model.loads[1] = {2, kConcentrated, 5, 1000, 0, 1};
    f.FrameDraw();
    EXPECT_EQ(Texts(*f.Main_Pic).back(), "o");
    Model.nodes = kept.nodes;
  }
  // Value 0 and axial loads draw nothing; a concentrated load ignores x2.
  for (MemberLoad l : {MemberLoad{2, kDistributed, 0, 0, 3000, 1}, MemberLoad{2, kAxial, 5, 1000, 0, 1}}) {
    Model.loads[1] = l;
    f.FrameDraw();
    EXPECT_EQ(Count(*f.Main_Pic, [](const DrawCall& c) { return c.color == RGB(255, 0, 0) && c.kind == DrawKind::Line; }),
              2 + 2 * 44);  // the axis cross only
  }
  // Highlights: a member only while the member or load panel is open, a node
  // only while the node panel is.
  const auto yellow = [&] { return Count(*f.Main_Pic, [](const DrawCall& c) { return c.color == RGB(255, 255, 0); }); };
  Model.CurrentMember = 2, Model.CurrentNode = 3;
  f.FrameDraw();
  EXPECT_EQ(yellow(), 0);
  f.Pole_Frame->SetVisible(true);
  f.FrameDraw();
  EXPECT_EQ(yellow(), 1);
  f.Pole_Frame->SetVisible(false);
  f.Node_Frame->SetVisible(true);
  f.FrameDraw();
  EXPECT_EQ(yellow(), 1);
  const auto& box = *std::find_if(f.Main_Pic->draw_log.rbegin(), f.Main_Pic->draw_log.rend(),
                                  [](const DrawCall& c) { return c.color == RGB(255, 255, 0); });
  EXPECT_EQ(box.kind, DrawKind::Box);
  EXPECT_NEAR(box.x1, f.T.X(3000) - U / 4.0, 1e-3);
  // Nodal forces and moments: two straight arrows and one arc.
  f.Node_Frame->SetVisible(false);
  Model.nodes[2].Fx = -3, Model.nodes[2].M = 2;
  f.FrameDraw();
  EXPECT_EQ(Count(*f.Main_Pic, [](const DrawCall& c) { return c.kind == DrawKind::Circle && c.pen.draw_width == 5; }),
            1);
}

TEST_F(FrameDrawTest, ExampleFrameMomentsAndDiagram) {
  Stiff_Frame& f = Editor();
  Solve(f);
  ExpectQuarters(1, {-4.69, -0.235, 4.22, 1.18, -1.87}, 0.0051);
  ExpectQuarters(2, {-1.87, -1.17, -0.47, 0.23, 0.927}, 0.005);
  for (int j = 0; j <= 100; ++j) EXPECT_EQ(Model.MomentTable[3][j], 0);
  ASSERT_TRUE(f.Moment_Com->Visible());
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_example_solved.png"))));

  services.do_events = 0;
  f.Moment_Com->Press();
  EXPECT_EQ(f.Moment_Com->Caption(), "关闭");
  EXPECT_EQ(services.do_events, 300 * 101 * 2);
  const auto texts = Texts(*f.Main_Pic);
  const std::vector<std::string> values(texts.end() - 8, texts.end());
  EXPECT_EQ(values, (std::vector<std::string>{"节点弯矩值(kN·m)", "(弯矩图画在受拉边)", "第 1杆", "首节点 1:4.6900",
                                              "尾节点 2:1.8700", "第 2杆", "首节点 2:1.8700", "尾节点 3:0.9270"}));
  // The ordinates: column base to the right, 4U long; left at the load;
  // right at the top; beam below at node 2, above at node 3.
  const double U = f.U;
  std::vector<DrawCall> red;
  for (const auto& c : SinceCls(f.Main_Pic->draw_log))
    if (c.kind == DrawKind::Line && c.color == RGB(255, 0, 0) && c.pen.draw_width == 1) red.push_back(c);
  ASSERT_GE(red.size(), 402u);
  const std::vector<DrawCall> diagram(red.end() - 402, red.end());
  const auto ordinate = [&](int member, int j) { return diagram[(member - 1) * 201 + 2 * j]; };
  EXPECT_NEAR(ordinate(1, 0).x2 - ordinate(1, 0).x1, 4 * U, 1e-6);
  EXPECT_NEAR(ordinate(1, 0).y2, ordinate(1, 0).y1, 1e-6);
  EXPECT_LT(ordinate(1, 50).x2, ordinate(1, 50).x1);
  EXPECT_GT(ordinate(1, 100).x2, ordinate(1, 100).x1);
  EXPECT_GT(ordinate(2, 0).y2, ordinate(2, 0).y1);
  EXPECT_LT(ordinate(2, 100).y2, ordinate(2, 100).y1);
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_example_diagram.png"))));

  // 关闭: the diagram goes, and the button.
  f.Moment_Com->Press();
  EXPECT_FALSE(f.Moment_Com->Visible());
  EXPECT_EQ(f.Moment_Com->Caption(), "弯矩图");
  EXPECT_EQ(Model.ResultsReady, 0);
  EXPECT_EQ(Texts(*f.Main_Pic).size(), 8u);  // members, nodes, axes
}

TEST_F(FrameDrawTest, MomentsOnTheTensionSideWhateverTheNumbering) {
  Stiff_Frame& f = Editor();
  // An L-frame numbered beam first: member 1 = 2 -> 3, member 2 = 1 -> 2.
  Nodes({{0, 0}, {0, 3000}, {2000, 3000}});
  Model.nodes[1].SupportKind = kFixedEnd;
  Model.nodes[2] = FrameNode{0, 0, 3000};
  Model.nodes[3].SupportKind = kNoSupport, Model.nodes[3].Fy = -10;
  Member(1, 2, 3);
  Member(2, 1, 2);
  Model.LoadCount = 0;
  Solve(f);
  ExpectQuarters(1, {20, 15, 10, 5, 0}, 0.05);  // tension above
  ExpectQuarters(2, {20, 20, 20, 20, 20}, 0.05);  // tension on the left

  // A fixed-fixed beam drawn right to left, 10 kN down at mid (value +10).
  Nodes({{4000, 0}, {0, 0}});
  Model.nodes[1].SupportKind = Model.nodes[2].SupportKind = kFixedEnd;
  Model.nodes[3] = FrameNode{};
  Model.MemberCount = 1;
  Member(1, 1, 2);
  Model.LoadCount = 1;
  Model.loads[1] = {1, kConcentrated, 10, 2000, 0, 1};
  Solve(f);
  EXPECT_EQ(Model.members[1].angle, 180);
  ExpectQuarters(1, {-5, 0, 5, 0, -5}, 0.01);
}

TEST_F(FrameDrawTest, GableOrdinatesArePerpendicular) {
  Stiff_Frame& f = Editor();
  Nodes({{0, 0}, {0, 3000}, {3000, 6000}, {6000, 3000}, {6000, 0}});
  Model.nodes[1].SupportKind = Model.nodes[5].SupportKind = kFixedEnd;
  Model.nodes[2].Fy = 0, Model.nodes[3].SupportKind = kNoSupport, Model.nodes[3].Fx = 20;
  Model.MemberCount = 4;
  Member(1, 1, 2);
  Member(2, 2, 3);
  Member(3, 4, 3);
  Member(4, 5, 4);
  Model.loads[1] = {2, kDistributed, -8, 0, 4242.640687, -1};
  Solve(f);
  EXPECT_NEAR(Model.members[2].angle, 45, 1e-6);
  EXPECT_NEAR(Model.members[3].angle, 135, 1e-6);
  f.Moment_Com->Press();
  std::vector<DrawCall> red;
  for (const auto& c : SinceCls(f.Main_Pic->draw_log))
    if (c.kind == DrawKind::Line && c.color == RGB(255, 0, 0) && c.pen.draw_width == 1) red.push_back(c);
  const std::vector<DrawCall> diagram(red.end() - 4 * 201, red.end());
  for (int member : {2, 3}) {
    const double phi = Model.members[member].angle * 3.141592654 / 180;
    int long_ones = 0;
    for (int j = 0; j <= 100; ++j) {
      const DrawCall& o = diagram[(member - 1) * 201 + 2 * j];
      const double dx = o.x2 - o.x1, dy = o.y2 - o.y1;
      // Along the member on the picture is (cos φ, -sin φ).
      EXPECT_NEAR(dx * std::cos(phi) - dy * std::sin(phi), 0, 1e-3) << member << " at " << j;
      long_ones += std::hypot(dx, dy) > 10;
    }
    EXPECT_GT(long_ones, 50);
  }
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_gable_diagram.png"))));
}

// Whether the picture shows exactly what a fresh redraw of the frame, as it
// stands and without a diagram, shows.
bool LikeAFreshDraw(Stiff_Frame& f) {
  const QImage painted = f.Main_Pic->Image().copy();
  const bool shown = f.Moment_Com->Visible();
  f.Moment_Com->SetVisible(false);
  f.FrameDraw();
  f.Moment_Com->SetVisible(shown);
  return painted == f.Main_Pic->Image();
}

TEST_F(FrameDrawTest, ADroppedResultTakesItsDiagramOffThePicture) {
  // A box of the node panel stores into node 2 while the diagram is shown:
  // the picture is at once the frame without it, the button gone.
  struct Case {
    const char* what;
    platform::TextBox* Stiff_Frame::*box;
  };
  for (const Case& c : {Case{"M", &Stiff_Frame::Moment_Text}, Case{"Fx", &Stiff_Frame::XForce_Text}}) {
    SCOPED_TRACE(c.what);
    Con_SubPro::ClearModel();
    LoadExample();
    Stiff_Frame& f = Editor();
    f.FrameDraw();
    Solve(f);
    f.Moment_Com->Press();
    f.Node_Com->Press();
    ASSERT_TRUE(f.Node_Frame->Visible());
    ASSERT_FALSE(LikeAFreshDraw(f));  // the diagram is on view
    f.FrameDraw();                    // ... and back after the look
    f.NodeN_Com->Press();
    ASSERT_EQ(Model.CurrentNode, 2);
    Type(f, *(f.*c.box), "12", Qt::Key_Return);
    EXPECT_EQ(Model.ResultsReady, 0);
    EXPECT_FALSE(f.Moment_Com->Visible());
    EXPECT_TRUE(LikeAFreshDraw(f));
    platform::testing::UnloadAll();
  }
}

TEST_F(FrameDrawTest, AfterTheCalculationNothingOfAnEarlierOneIsOnThePicture) {
  Stiff_Frame& f = Editor();
  Solve(f);
  f.Moment_Com->Press();
  // M at node 2 changed with Enter, the panel closed with Esc, then 求解.
  f.Node_Com->Press();
  f.NodeN_Com->Press();
  Type(f, *f.Moment_Text, "-20", Qt::Key_Return);
  ASSERT_TRUE(f.XForce_Text->HasFocus());
  QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  ASSERT_FALSE(f.Node_Frame->Visible());
  Solve(f);
  EXPECT_TRUE(f.Moment_Com->Visible());
  EXPECT_TRUE(LikeAFreshDraw(f));
  // The diagram then shows the new values.
  f.Moment_Com->Press();
  const auto texts = Texts(*f.Main_Pic);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "首节点 1:" + platform::Format(std::fabs(Model.members[1].M1), "0.0000")),
            texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "首节点 1:4.6900"), texts.end());
}

TEST_F(FrameDrawTest, ResultsDroppedUnderTheAnimationStopIt) {
  Stiff_Frame& f = Editor();
  Solve(f);
  int turns = 0;
  services.on_do_events = [&] {
    if (++turns == 1000) Model.ClearResults();
  };
  f.Moment_Com->Press();
  services.on_do_events = nullptr;
  EXPECT_FALSE(f.animating);
  EXPECT_FALSE(f.Moment_Com->Visible());
  EXPECT_EQ(Texts(*f.Main_Pic).back(), "o");  // no values
  EXPECT_TRUE(LikeAFreshDraw(f));
}

// A column loaded along its axis carries no bending: upright, and on a 3-4-5
// slope, where the solver's single-precision angle leaves a moment of 1.5e-5
// kN·m at its foot, far below 1e-6 of the frame's scale (400 kN·m).
TEST_F(FrameDrawTest, AnAxiallyLoadedColumnHasNoBending) {
  struct Case {
    const char* what;
    double x, y, Fx, Fy;  // the top and its force
  };
  const Case cases[] = {{"upright", 0, 3000, 0, -100}, {"on a slope", 3000, 4000, -60, -80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Con_SubPro::ClearModel();
    Stiff_Frame& f = Editor();
    Nodes({{0, 0}, {c.x, c.y}});
    Model.nodes[1].SupportKind = kFixedEnd, Model.nodes[1].SupportAngle = 90;
    Model.nodes[2].Fx = c.Fx, Model.nodes[2].Fy = c.Fy;
    Model.MemberCount = 1;
    Member(1, 1, 2);
    Model.LoadCount = 0;
    Solve(f);
    EXPECT_EQ(Model.members[1].M1, 0);
    EXPECT_EQ(Model.members[1].M2, 0);
    double most = 0;
    for (double v : Model.MomentTable[1]) most = std::max(most, std::fabs(v));
    EXPECT_EQ(most, 0);
    EXPECT_LT(Model.nodes[2].uy, 0);  // it shortens
    // The fixed base neither moves nor turns; the table says 0.
    EXPECT_EQ(Model.nodes[1].ux, 0);
    EXPECT_EQ(Model.nodes[1].uy, 0);
    EXPECT_EQ(Model.nodes[1].rotation, 0);
    f.Tables->NodeRec_Com_Click();
    std::vector<std::string> cells;
    for (const auto& d : SinceCls(f.Tables->NodeRecPic->draw_log))
      if (d.kind == DrawKind::Print) cells.push_back(d.text.toStdString());
    ASSERT_EQ(cells.size(), 8u * 3);
    EXPECT_EQ(cells[8 + 6], "0");
    EXPECT_EQ(cells[8 + 7], "0");
    f.Tables->NodeRec_Com_Click();

    f.Moment_Com->Press();
    EXPECT_EQ(Count(*f.Main_Pic,
                    [](const DrawCall& d) {
                      return d.kind == DrawKind::Line && d.color == RGB(255, 0, 0) && d.pen.draw_width == 1;
                    }),
              2 * 44);  // the axis cross's arrowheads only
    const auto texts = Texts(*f.Main_Pic);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
              (std::vector<std::string>{"第 1杆", "首节点 1:0.0000", "尾节点 2:0.0000"}));
    platform::testing::UnloadAll();
  }
}

// A frame of 2 bays of 3 m and 10 storeys of 3 m (nodes level by level from
// the feet, columns storey by storey, then the beams floor by floor), 600 ×
// 300 sections of 200 GPa, the feet fixed, 15 kN/m down on every beam and 10
// kN to the right at the left node of every floor, all times `factor`. Its
// load-moment scale is 15·30² = 13,500 kN·m times `factor`.
void TwoBaysTenStoreys(double factor) {
  Con_SubPro::ClearModel();
  Model.FrameSectionType = 1, Model.FrameModulus = 200;
  Model.NodeCount = 33;
  for (int j = 1; j <= 33; ++j) {
    FrameNode& n = Model.nodes[j];
    n.X = 3000.0 * ((j - 1) % 3), n.Y = 3000.0 * ((j - 1) / 3);
    if (j <= 3) n.SupportKind = kFixedEnd, n.SupportAngle = 90;
    if (j > 3 && (j - 1) % 3 == 0) n.Fx = 10 * factor;
  }
  Model.MemberCount = 50;
  for (int i = 1; i <= 50; ++i) {
    FrameMember& p = Model.members[i];
    p.node1 = static_cast<std::int16_t>(i <= 30 ? i : 3 * ((i - 31) / 2 + 1) + (i - 31) % 2 + 1);
    p.node2 = static_cast<std::int16_t>(i <= 30 ? i + 3 : p.node1 + 1);
    p.H = 600, p.W = 300;
    if (i > 30) {
      Model.loads[i - 30] = {static_cast<std::int16_t>(i), kDistributed, -15 * factor, 0, 3000, -1};
    }
  }
  Model.LoadCount = 20;
}

// Moments far below the frame's load-moment scale are printed as computed:
// the beam 25-26 (member 45) starts with 0.021732 kN·m and the column 25-28
// (member 25) ends with -0.12104 kN·m by a double-precision solve, both
// below 1e-5 of the scale.
TEST_F(FrameDrawTest, SmallMomentsOfATallFrameArePrintedAsComputed) {
  for (double factor : {1.0, 1000.0}) {
    SCOPED_TRACE(factor);
    Con_SubPro::ClearModel();  // no diagram button left from the last turn
    Stiff_Frame& f = Editor();
    TwoBaysTenStoreys(factor);
    Solve(f);
    const FrameMember &beam = Model.members[45], &column = Model.members[25];
    EXPECT_NEAR(beam.M1, 0.021732 * factor, 0.0005 * factor);
    EXPECT_NEAR(column.M2, -0.12104 * factor, 0.0005 * factor);
    f.Moment_Com->SetVisible(false);
    f.FrameDraw();
    f.MomentValues();
    const auto texts = Texts(*f.Main_Pic);
    for (const std::string& value : {"首节点 25:" + platform::Format(std::fabs(beam.M1), "0.0000"),
                                     "尾节点 28:" + platform::Format(std::fabs(column.M2), "0.0000")}) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), value), texts.end()) << value;
    }
    platform::testing::UnloadAll();
  }
}

// ExampleFrame without its member load and with Fx = Fy = 50 at node 2: the
// members only bend as their shortenings make them, linearly along each. The
// ordinates follow the straight line between the end ones, without a step.
TEST_F(FrameDrawTest, ASmallLinearDiagramIsDrawnWithoutAStep) {
  Stiff_Frame& f = Editor();
  Model.LoadCount = 0;
  Model.nodes[2].Fx = 50;
  Solve(f);
  EXPECT_NEAR(Model.members[1].M1, 0.00667, 0.00001);
  f.Moment_Com->Press();
  std::vector<DrawCall> red;
  for (const auto& c : SinceCls(f.Main_Pic->draw_log))
    if (c.kind == DrawKind::Line && c.color == RGB(255, 0, 0) && c.pen.draw_width == 1) red.push_back(c);
  ASSERT_GE(red.size(), 402u);
  const std::vector<DrawCall> diagram(red.end() - 402, red.end());
  for (int member : {1, 2}) {
    const double phi = Model.members[member].angle * kPi / 180;
    // The ordinate at station j along the member's +y side.
    const auto ordinate = [&](int j) {
      const DrawCall& o = diagram[(member - 1) * 201 + 2 * j];
      return -((o.x2 - o.x1) * std::sin(phi) + (o.y2 - o.y1) * std::cos(phi));
    };
    const double first = ordinate(0), last = ordinate(100);
    EXPECT_GT(std::max(std::fabs(first), std::fabs(last)), f.U);
    for (int j = 0; j <= 100; ++j)
      EXPECT_NEAR(ordinate(j), first + (last - first) * j / 100, 1e-3) << "member " << member << " at " << j;
  }
  const auto texts = Texts(*f.Main_Pic);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "首节点 1:0.0067"), texts.end());
}

// A frame of `members` members over a grid of nodes, results in place and
// the diagram button shown, as after a calculation.
void GridFrameSolved(Stiff_Frame& f, int members) {
  Con_SubPro::ClearModel();
  Model.FrameSectionType = 1, Model.FrameModulus = 200;
  Model.NodeCount = 50;
  for (int j = 1; j <= 50; ++j) Model.nodes[j] = FrameNode{0, 2000.0 * ((j - 1) / 10), 1000.0 * ((j - 1) % 10)};
  Model.MemberCount = static_cast<std::int16_t>(members);
  for (int i = 1; i <= members; ++i) {
    // Up the columns first, then across.
    int from = 1, to = 12;  // the last one across a bay
    if (i <= 45)
      from = (i - 1) / 9 * 10 + (i - 1) % 9 + 1, to = from + 1;
    else if (i <= 49)
      from = (i - 46) * 10 + 10, to = from + 10;
    FrameMember& p = Model.members[i];
    p.node1 = static_cast<std::int16_t>(from), p.node2 = static_cast<std::int16_t>(to);
    p.H = 400, p.W = 200;
    p.M1 = -123.4567 * i, p.M2 = 98.7654 * i;  // up to 6172.8350: the widest values
  }
  Model.nodes[1].Fx = 10;
  f.FrameDraw();
  for (int i = 1; i <= members; ++i)
    for (int j = 0; j <= kStations; ++j)
      Model.MomentTable[i][j] = Model.members[i].M1 + (Model.members[i].M2 - Model.members[i].M1) * j / kStations;
  Model.ResultsReady = -1;
  f.LayoutButtons(kAllClosed);
}

TEST_F(FrameDrawTest, EveryEndMomentCanBeRead) {
  for (int members : {1, 2, 8, 9, 12, 20, 30, 50}) {
    SCOPED_TRACE(members);
    Stiff_Frame& f = Editor();
    GridFrameSolved(f, members);
    // The values as the diagram ends with them, without its animation.
    ASSERT_TRUE(f.Moment_Com->Visible());
    f.Moment_Com->SetVisible(false);
    f.FrameDraw();
    f.MomentValues();
    platform::PictureBox& pic = *f.Main_Pic;
    // The value texts: the two headings, then a name and two values per member.
    std::vector<DrawCall> texts;
    for (const auto& c : SinceCls(pic.draw_log))
      if (c.kind == DrawKind::Print) texts.push_back(c);
    ASSERT_GE(texts.size(), 2u + 3 * members);
    texts.erase(texts.begin(), texts.end() - (2 + 3 * members));
    ASSERT_EQ(texts[0].text.toStdString(), "节点弯矩值(kN·m)");
    for (int n = 1; n <= members; ++n) {
      EXPECT_EQ(texts[3 * n - 1].text.toStdString(), "第" + platform::Str(n) + "杆");
      EXPECT_EQ(texts[3 * n].text.toStdString(),
                "首节点" + platform::Str(int{Model.members[n].node1}) + ":" + platform::Format(123.4567 * n, "0.0000"));
    }
    // Their rectangles in the units they were printed in.
    kit::draw_func::sketch::SetScale(pic);
    struct Rect {
      double l, t, r, b;
    };
    std::vector<Rect> rects;
    for (const DrawCall& c : texts) {
      pic.SetFont(c.font);
      rects.push_back({c.x1, c.y1, c.x1 + pic.TextWidth(c.text), c.y1 + pic.TextHeight(c.text)});
    }
    const double right = pic.ScaleWidth(), bottom = pic.ScaleHeight();
    for (size_t k = 0; k < rects.size(); ++k) {
      const Rect& a = rects[k];
      EXPECT_TRUE(a.l >= 0 && a.t >= 0 && a.r <= right && a.b <= bottom) << texts[k].text.toStdString();
      for (size_t q = k + 1; q < rects.size(); ++q) {
        const Rect& b = rects[q];
        EXPECT_FALSE(a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b)
            << texts[k].text.toStdString() << " over " << texts[q].text.toStdString();
      }
      // Headings above the list.
      if (k >= 2) {
        EXPECT_GE(a.t, rects[1].b);
      }
    }
    if (members == 20 || members == 50) {
      QTest::qWait(20);
      const std::string name = "dvq10_" + std::to_string(members) + "_members.png";
      ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath(name.c_str()))));
    }
    platform::testing::UnloadAll();
  }
}

TEST_F(FrameDrawTest, TheAnimationTakesNoInput) {
  Stiff_Frame& f = Editor();
  Solve(f);
  services.boxes.clear();
  bool clicked = false;
  services.on_do_events = [&] {
    if (clicked) return;
    clicked = true;
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, CentreIn(f, *f.Cal_Com));
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, CentreIn(f, *f.back_com));
    QTest::keyClick(f.windowHandle(), Qt::Key_B, Qt::AltModifier);
    QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  };
  f.Moment_Com->Press();
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_TRUE(f.Loaded());
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(forms::kr40_form.Loaded());
  EXPECT_FALSE(f.animating);
  EXPECT_EQ(Texts(*f.Main_Pic).back(), "尾节点 3:0.9270");
  // After it the buttons answer again.
  services.on_do_events = nullptr;
  QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, CentreIn(f, *f.back_com));
  platform::DestroyUnloadedForms();
  EXPECT_TRUE(forms::kr40_form.Loaded());
}

}  // namespace
}  // namespace frame
