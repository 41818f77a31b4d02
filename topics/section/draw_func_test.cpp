#include "topics/section/draw_func.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/testing.h"

namespace section::draw_func {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;

constexpr double kTol = 0.01;
// Twips per unit: a picture of 500 x 500 units, whole pixels.
constexpr float K = 15;
constexpr std::int16_t R = 255, G = 0, B = 0;

struct Pt {
  double x, y;
};

// Both ends of every line and every arc of the log.
std::vector<Pt> Ends(const std::vector<DrawCall>& log) {
  std::vector<Pt> out;
  for (const DrawCall& c : log) {
    if (c.kind == DrawKind::Line) {
      out.push_back({c.x1, c.y1});
      out.push_back({c.x2, c.y2});
    } else if (c.kind == DrawKind::Circle) {
      for (const double a : {*c.start, *c.end}) out.push_back({c.x1 + c.radius * std::cos(a), c.y1 - c.radius * std::sin(a)});
    }
  }
  return out;
}

// An outline is closed when every end meets another end.
bool Closed(const std::vector<DrawCall>& log, double tol = 0.02) {
  const std::vector<Pt> ends = Ends(log);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    bool met = false;
    for (std::size_t j = 0; j < ends.size() && !met; ++j)
      met = j != i && std::hypot(ends[i].x - ends[j].x, ends[i].y - ends[j].y) < tol;
    if (!met) return false;
  }
  return true;
}

class SectionDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    pic = std::make_unique<PictureBox>();
    pic->Move(0, 0, 500 * K, 500 * K);
    pic->SetAutoRedraw(true);
  }
  const std::vector<DrawCall>& Log() const { return pic->draw_log; }
  void ExpectLine(const DrawCall& c, double x1, double y1, double x2, double y2) const {
    EXPECT_EQ(c.kind, DrawKind::Line);
    EXPECT_NEAR(c.x1, x1, kTol);
    EXPECT_NEAR(c.y1, y1, kTol);
    EXPECT_NEAR(c.x2, x2, kTol);
    EXPECT_NEAR(c.y2, y2, kTol);
  }

  std::unique_ptr<PictureBox> pic;
};

// The kit's arrowhead meets this program's numbers: outline, then 40 fan lines.
TEST_F(SectionDrawTest, ArrowHeadOutlineAndFan) {
  DrawArrowHead(*pic, K * 100, K * 100, 0, K * 40, 200, 100, 200);
  const auto log = Log();
  ASSERT_EQ(log.size(), 44u);
  ExpectLine(log[0], 100, 100, 140, 110);
  ExpectLine(log[1], 140, 110, 126.667, 100);
  ExpectLine(log[2], 126.667, 100, 140, 90);
  ExpectLine(log[3], 140, 90, 100, 100);
  ExpectLine(log[4], 100, 100, 127.30, 100.48);
  ExpectLine(log[42], 100, 100, 139.37, 109.52);
  for (const DrawCall& c : log) {
    EXPECT_EQ(c.pen.draw_width, 1);
    EXPECT_EQ(c.color, RGB(200, 100, 200));
  }
}

// Vertical values are taken as fractions of the height.
TEST_F(SectionDrawTest, LineMapsYByTheHeight) {
  pic->Move(0, 0, 1000 * K, 800 * K);
  DrawLine(*pic, K * 10, K * 20, K * 30, K * 40, 2, 200, 100, 200);
  ExpectLine(Log().at(0), 5, 12.5, 15, 25);
  EXPECT_DOUBLE_EQ(pic->ScaleHeight(), 400);
  EXPECT_EQ(Log()[0].pen.draw_width, 2);
}

TEST_F(SectionDrawTest, BoxIsAnOutlineInItsColour) {
  pic->Move(0, 0, 1000 * K, 800 * K);
  DrawBox(*pic, K * 500, K * 400, K * 200, K * 160, 2, 200, 155, 200);
  const DrawCall& c = Log().at(0);
  EXPECT_EQ(c.kind, DrawKind::Box);
  EXPECT_NEAR(c.x1, 200, kTol);
  EXPECT_NEAR(c.y1, 200, kTol);
  EXPECT_NEAR(c.x2, 300, kTol);
  EXPECT_NEAR(c.y2, 300, kTol);
  EXPECT_EQ(c.pen.fill_style, platform::vbFSTransparent);
  EXPECT_EQ(c.pen.fill_color, RGB(200, 155, 200));
  EXPECT_EQ(c.pen.fore_color, RGB(200, 155, 200));
  EXPECT_EQ(c.pen.draw_width, 2);
}

TEST_F(SectionDrawTest, ISectionNumbers) {
  DrawISection(*pic, K * 250, K * 250, K * 200, K * 100, K * 10, K * 99, K * 8, R, G, B);
  const auto log = Log();
  ASSERT_EQ(log.size(), 12u);
  ExpectLine(log[0], 200, 150, 300, 150);
  ExpectLine(log[1], 200, 350, 300, 350);
  // Upper left flange inside: from the tip to the fillet's end, yB = 89.0149.
  ExpectLine(log[2], 200, 150, 250 - 11.0597, 250 - 89.0149);
  // Upper left fillet about (237, 168.746) from 0 to atan 4.
  const DrawCall& arc = log[6];
  EXPECT_EQ(arc.kind, DrawKind::Circle);
  EXPECT_NEAR(arc.x1, 237, kTol);
  EXPECT_NEAR(arc.y1, 168.746, kTol);
  EXPECT_NEAR(arc.radius, 8, kTol);
  EXPECT_NEAR(*arc.start, 0, 1e-6);
  EXPECT_NEAR(*arc.end, std::atan(4.0), 1e-6);
  const std::vector<Pt> e = Ends({arc});
  EXPECT_NEAR(e[0].x, 245, kTol);
  EXPECT_NEAR(e[1].x, 238.94, kTol);
  EXPECT_NEAR(e[1].y, 160.985, kTol);
  // The web faces x = 245 and 255 over ±yF = 81.2538.
  ExpectLine(log[10], 245, 250 - 81.2538, 245, 250 + 81.2538);
  ExpectLine(log[11], 255, 250 - 81.2538, 255, 250 + 81.2538);
  for (const DrawCall& c : log) EXPECT_EQ(c.color, RGB(255, 0, 0));
  // The toe radius changes nothing.
  pic->ClearDrawLog();
  DrawISection(*pic, K * 250, K * 250, K * 200, K * 100, K * 10, K * 0, K * 8, R, G, B);
  EXPECT_EQ(Ends(Log()).size(), Ends(log).size());
  for (std::size_t i = 0; i < log.size(); ++i) EXPECT_DOUBLE_EQ(Log()[i].x2, log[i].x2);
}

TEST_F(SectionDrawTest, ChannelAtNoughtDegrees) {
  DrawChannel(*pic, K * 250, K * 250, K * 200, K * 80, K * 10, K * 12, K * 8, 0, R, G, B);
  const auto log = Log();
  ASSERT_EQ(log.size(), 8u);
  ExpectLine(log[0], 250, 150, 250, 350);
  ExpectLine(log[1], 250, 150, 330, 150);
  ExpectLine(log[3], 260, 173.48, 260, 326.52);
  ExpectLine(log[4], 330, 150, 266.61, 165.6);
  EXPECT_TRUE(Closed(log));
}

// Turned, the outline stays whole: every fillet still meets its faces, also
// for arcs that pass angle 0; 90 opens upward, 270 and -90 are one outline.
TEST_F(SectionDrawTest, TurnedChannelsAndAnglesStayClosed) {
  for (const float phi : {0.f, 30.f, 90.f, 200.f, -90.f, 270.f, 315.f}) {
    SCOPED_TRACE(phi);
    pic->ClearDrawLog();
    DrawChannel(*pic, K * 250, K * 250, K * 200, K * 80, K * 10, K * 12, K * 8, phi, R, G, B);
    auto log = Log();
    EXPECT_TRUE(Closed(log));
    for (const DrawCall& c : log)
      if (c.kind == DrawKind::Circle) {
        EXPECT_GE(*c.start, 0);
        EXPECT_LE(*c.start, 6.2831853);
        EXPECT_GE(*c.end, 0);
        EXPECT_LE(*c.end, 6.2831853);
      }
    pic->ClearDrawLog();
    DrawAngleSection(*pic, K * 250, K * 250, K * 100, K * 100, K * 10, K * 6, phi, R, G, B);
    log = Log();
    ASSERT_EQ(log.size(), 7u);
    EXPECT_TRUE(Closed(log));
  }
  // Opening upward: the flanges run from the web up to y = 170.
  pic->ClearDrawLog();
  DrawChannel(*pic, K * 250, K * 250, K * 200, K * 80, K * 10, K * 12, K * 8, 90, R, G, B);
  ExpectLine(Log()[1], 150, 250, 150, 170);
  pic->ClearDrawLog();
  DrawChannel(*pic, K * 250, K * 250, K * 200, K * 80, K * 10, K * 12, K * 8, 270, R, G, B);
  const auto a = Log();
  pic->ClearDrawLog();
  DrawChannel(*pic, K * 250, K * 250, K * 200, K * 80, K * 10, K * 12, K * 8, -90, R, G, B);
  const auto b = Log();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].x1, b[i].x1, 1e-3);
    EXPECT_NEAR(a[i].y2, b[i].y2, 1e-3);
    if (a[i].kind == DrawKind::Circle) {
      EXPECT_NEAR(*a[i].start, *b[i].start, 1e-5);
    }
  }
}

// A fillet turned past angle 0 is one arc that crosses it (start above end).
TEST_F(SectionDrawTest, ArcsAcrossNoughtAreOnePiece) {
  DrawChannel(*pic, K * 250, K * 250, K * 200, K * 80, K * 10, K * 12, K * 8, 200, R, G, B);
  const DrawCall& lower = Log().at(7);  // own 180..260, seen 380..460 = 20..100
  EXPECT_NEAR(*lower.start, 20 * 3.1415926 / 180, 1e-5);
  EXPECT_NEAR(*lower.end, 100 * 3.1415926 / 180, 1e-5);
  const DrawCall& upper = Log().at(6);  // own 100..180, seen 300..380 = 300..20
  EXPECT_NEAR(*upper.start, 300 * 3.1415926 / 180, 1e-5);
  EXPECT_NEAR(*upper.end, 20 * 3.1415926 / 180, 1e-5);
}

TEST_F(SectionDrawTest, IsoTriangleTurned) {
  DrawIsoTriangle(*pic, K * 100, K * 100, K * 40, K * 30, 30, 2, 100, 155, 100);
  const auto log = Log();
  ASSERT_EQ(log.size(), 3u);
  ExpectLine(log[0], 82.68, 110, 117.32, 90);
  ExpectLine(log[1], 117.32, 90, 85, 74.02);
  ExpectLine(log[2], 85, 74.02, 82.68, 110);
  EXPECT_EQ(log[0].pen.fore_color, RGB(100, 155, 100));
  // At 90 degrees the apex lies to the left of the base.
  pic->ClearDrawLog();
  DrawIsoTriangle(*pic, K * 100, K * 100, K * 40, K * 30, 90, 2, 100, 155, 100);
  EXPECT_NEAR(Log()[1].x2, 70, kTol);
  EXPECT_NEAR(Log()[1].y2, 100, kTol);
}

TEST_F(SectionDrawTest, ArcRightHalfAsTwoPieces) {
  DrawArc(*pic, K * 250, K * 250, K * 20, 270, 360, 2, 100, 155, 100);
  DrawArc(*pic, K * 250, K * 250, K * 20, 0, 90, 2, 100, 155, 100);
  const auto log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NEAR(*log[0].start, 4.71238890, 1e-6);
  EXPECT_NEAR(*log[0].end, 6.2831852, 1e-6);
  EXPECT_NEAR(*log[1].start, 0, 1e-9);
  EXPECT_NEAR(*log[1].end, 1.5707963, 1e-6);
  EXPECT_NEAR(log[0].radius, 20, kTol);
  EXPECT_EQ(log[0].pen.draw_width, 2);
}

// Equal legs at -45 degrees: the outline mirrors itself in the horizontal line
// through the corner.
TEST_F(SectionDrawTest, AngleAtMinus45IsSymmetric) {
  DrawAngleSection(*pic, K * 250, K * 250, K * 100, K * 100, K * 10, K * 6, -45, R, G, B);
  const std::vector<Pt> ends = Ends(Log());
  for (const Pt& p : ends) {
    bool mirrored = false;
    for (const Pt& q : ends) mirrored = mirrored || (std::fabs(p.x - q.x) < 0.02 && std::fabs(500 - p.y - q.y) < 0.02);
    EXPECT_TRUE(mirrored) << p.x << ", " << p.y;
  }
  // At 0 the legs point up and right, the thickness to the figure's scale.
  pic->ClearDrawLog();
  DrawAngleSection(*pic, K * 250, K * 250, K * 100, K * 80, K * 10, K * 6, 0, R, G, B);
  const auto log = Log();
  ExpectLine(log[0], 250, 250, 250, 150);
  ExpectLine(log[1], 250, 250, 330, 250);
  ExpectLine(log[2], 260, 234, 260, 160);
}

}  // namespace
}  // namespace section::draw_func
