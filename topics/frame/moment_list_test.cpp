// The end moments beside the moment diagram, on frames solved through the
// real KR403: every value printed whole inside the picture, and no text of
// the list over a pixel of the frame or its diagram.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <QImage>
#include <QTest>

#include "platform/numtext.h"
#include "topics/frame/test_support.h"
#include "topics/kit/sketch.h"

namespace frame {
namespace {

using platform::DrawCall;
using platform::DrawKind;

// Where the list is to go: the first place at (W/3, H/3), a free region of
// the picture as drawn, or a strip the drawing leaves it on the right.
enum class Place { kFirst, kFree, kStrip };

struct FrameCase {
  const char* name;
  void (*frame)();
  Place place;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class MomentListTest : public testing::FrameFormTest, public ::testing::WithParamInterface<FrameCase> {
 public:
  static int AddNode(double x, double y) {
    FrameNode& n = Model.nodes[++Model.NodeCount];
    n = FrameNode{};
    n.X = x, n.Y = y;
    return Model.NodeCount;
  }
  static void Fix(int node, std::int16_t kind) {
    Model.nodes[node].SupportKind = kind;
    Model.nodes[node].SupportAngle = 90;
  }
  static int AddMember(int from, int to) {
    FrameMember& p = Model.members[++Model.MemberCount];
    p = FrameMember{};
    p.node1 = static_cast<std::int16_t>(from), p.node2 = static_cast<std::int16_t>(to);
    p.H = 400, p.W = 200;
    return Model.MemberCount;
  }
  // q kN/m down along the whole member.
  static void Distributed(int member, double q) {
    const FrameMember& p = Model.members[member];
    const FrameNode &a = Model.nodes[p.node1], &b = Model.nodes[p.node2];
    Model.loads[++Model.LoadCount] = {static_cast<std::int16_t>(member), kDistributed, -q, 0,
                                      std::hypot(b.X - a.X, b.Y - a.Y), -1};
  }
  static void Clear() {
    Model.NodeCount = Model.MemberCount = Model.LoadCount = 0;
  }

  // `bays` bays `span` mm wide and `storeys` storeys `height` mm high on
  // fixed bases: 15 kN/m on every beam, 10 kN sideways at every floor.
  static void Building(int bays, int storeys, double span = 6000, double height = 3600) {
    Clear();
    const auto node = [&](int level, int line) { return 1 + level * (bays + 1) + line; };
    for (int level = 0; level <= storeys; ++level)
      for (int line = 0; line <= bays; ++line) AddNode(line * span, level * height);
    for (int line = 0; line <= bays; ++line) Fix(node(0, line), kFixedEnd);
    for (int level = 1; level <= storeys; ++level) {
      for (int line = 0; line <= bays; ++line) AddMember(node(level - 1, line), node(level, line));
      for (int line = 0; line < bays; ++line) Distributed(AddMember(node(level, line), node(level, line + 1)), 15);
      Model.nodes[node(level, 0)].Fx = 10;
    }
  }
  // Columns 4000 mm high, rafters up 2000 mm to the ridge over a 10 m span.
  static void Gable() {
    Clear();
    const int a = AddNode(0, 0), b = AddNode(0, 4000), c = AddNode(5000, 6000), d = AddNode(10000, 4000),
              e = AddNode(10000, 0);
    Fix(a, kFixedEnd), Fix(e, kFixedEnd);
    AddMember(a, b);
    Distributed(AddMember(b, c), 10);
    Distributed(AddMember(c, d), 10);
    AddMember(d, e);
    Model.nodes[b].Fx = 10;
  }
  // Legs from two pins meeting at the apex, a tie beam half way up.
  static void AFrame() {
    Clear();
    const int a = AddNode(0, 0), top = AddNode(3000, 6000), e = AddNode(6000, 0), b = AddNode(1500, 3000),
              d = AddNode(4500, 3000);
    Fix(a, kPin), Fix(e, kPin);
    AddMember(a, b);
    AddMember(b, top);
    AddMember(top, d);
    AddMember(d, e);
    Distributed(AddMember(b, d), 20);
    Model.nodes[top].Fx = 5;
  }
};

// A text's rectangle in pixels of the picture's drawing area, in the scale
// it was printed in.
QRect PixelsOf(platform::PictureBox& pic, const DrawCall& c) {
  kit::draw_func::sketch::SetScale(pic);
  pic.SetFont(c.font);
  const QRectF r(pic.ScaleToPixelsX(c.x1), pic.ScaleToPixelsY(c.y1), pic.ScaleToPixelsX(pic.TextWidth(c.text)),
                 pic.ScaleToPixelsY(pic.TextHeight(c.text)));
  return QRect(QPoint(static_cast<int>(std::floor(r.left())), static_cast<int>(std::floor(r.top()))),
               QPoint(static_cast<int>(std::ceil(r.right())) - 1, static_cast<int>(std::ceil(r.bottom())) - 1));
}

TEST_P(MomentListTest, TheListLiesBesideTheFrameAndItsDiagram) {
  const FrameCase& k = GetParam();
  Stiff_Frame& f = Editor();
  if (k.frame) k.frame();
  services.boxes.clear();
  f.Cal_Com->Press();
  ASSERT_EQ(services.LastPrompt(), "计算完毕!");
  platform::PictureBox& pic = *f.Main_Pic;

  // The picture as the diagram's last station leaves it, just before the list.
  QImage drawing;
  size_t list_from = 0;
  const int turns = 300 * (kStations + 1) * Model.MemberCount;
  services.do_events = 0;
  services.on_do_events = [&] {
    if (services.do_events != turns) return;
    drawing = pic.Image().copy();
    list_from = pic.draw_log.size();
  };
  f.Moment_Com->Press();
  services.on_do_events = nullptr;
  QTest::qWait(20);
  const std::string png = PicturePath(("dvq10_moment_list_" + std::string(k.name) + ".png").c_str());
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(png)));
  ASSERT_FALSE(drawing.isNull());
  const std::vector<DrawCall> list(pic.draw_log.begin() + list_from, pic.draw_log.end());
  const int members = Model.MemberCount;
  ASSERT_EQ(list.size(), 2u + 3 * members);
  for (const DrawCall& c : list) ASSERT_EQ(c.kind, DrawKind::Print);

  // Every value whole.
  EXPECT_EQ(list[0].text.toStdString(), "节点弯矩值(kN·m)");
  EXPECT_EQ(list[1].text.toStdString(), "(弯矩图画在受拉边)");
  for (int n = 1; n <= members; ++n) {
    const FrameMember& p = Model.members[n];
    EXPECT_EQ(list[3 * n - 1].text.toStdString(), "第" + platform::Str(n) + "杆");
    EXPECT_EQ(list[3 * n].text.toStdString(),
              "首节点" + platform::Str(int{p.node1}) + ":" + platform::Format(std::fabs(p.M1), "0.0000"));
    EXPECT_EQ(list[3 * n + 1].text.toStdString(),
              "尾节点" + platform::Str(int{p.node2}) + ":" + platform::Format(std::fabs(p.M2), "0.0000"));
  }
  // Each inside the picture, over no other and over nothing drawn.
  std::vector<QRect> rects;
  for (const DrawCall& c : list) rects.push_back(PixelsOf(pic, c));
  for (size_t t = 0; t < list.size(); ++t) {
    const std::string text = list[t].text.toStdString();
    const QRect& r = rects[t];
    EXPECT_TRUE(drawing.rect().contains(r)) << text;
    for (size_t o = t + 1; o < list.size(); ++o)
      EXPECT_FALSE(r.intersects(rects[o])) << text << " over " << list[o].text.toStdString();
    int covered = 0;
    const QRect inside = r.intersected(drawing.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) covered += (drawing.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_EQ(covered, 0) << text << " lies over " << covered << " pixels of the drawing";
  }

  // The first place where it is free, with its rows and font; the drawing
  // made smaller only where no free region holds the list.
  const double W = pic.Width(), H = pic.Height(), k500 = 500 / W;
  const bool first = std::fabs(list[2].x1 - W / 3 * k500) < 1e-3 && std::fabs(list[2].y1 - H / 3 * k500) < 1e-3;
  EXPECT_EQ(first, k.place == Place::kFirst);
  if (first) {
    for (int n = 1; n <= members; ++n) {
      const double top = H / 3 + (n - 1) * 2 * H / 26;
      EXPECT_NEAR(list[3 * n - 1].x1, W / 3 * k500, 1e-3);
      EXPECT_NEAR(list[3 * n - 1].y1, top * k500, 1e-3);
      EXPECT_NEAR(list[3 * n].x1, (W / 3 + 1000) * k500, 1e-3);
      EXPECT_NEAR(list[3 * n + 1].y1, (top + H / 26) * k500, 1e-3);
      EXPECT_EQ(list[3 * n].font.size, 12);
    }
  }
  EXPECT_EQ(f.T.RightMargin > 12 * f.U, k.place == Place::kStrip);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, MomentListTest,
    ::testing::Values(FrameCase{"example", nullptr, Place::kFirst},
                      FrameCase{"portal", [] { MomentListTest::Building(1, 1); }, Place::kFree},
                      FrameCase{"gable", MomentListTest::Gable, Place::kFree},
                      FrameCase{"a_frame", MomentListTest::AFrame, Place::kFree},
                      FrameCase{"members_10_bays_2", [] { MomentListTest::Building(2, 2); }, Place::kFree},
                      FrameCase{"members_20_bays_2", [] { MomentListTest::Building(2, 4); }, Place::kFree},
                      FrameCase{"members_30_bays_1", [] { MomentListTest::Building(1, 10, 6000, 3000); }, Place::kFree},
                      FrameCase{"members_50_bays_2", [] { MomentListTest::Building(2, 10, 6000, 3000); }, Place::kFree},
                      FrameCase{"members_50_wide_bays_2", [] { MomentListTest::Building(2, 10, 15000, 3000); },
                                Place::kStrip}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frame
