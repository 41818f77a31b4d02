// The frame glyphs through the recorded drawing calls: geometry, the scale
// each draws in, and the picture state each leaves.
#include "topics/frame/frame_glyphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/qt/testing.h"

namespace frame {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;

constexpr double kTol = 1e-3;

class GlyphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    pic = std::make_unique<platform::PictureBox>();
    pic->Move(0, 0, 9000, 6000);
    pic->SetAutoRedraw(true);
    ScreenUnit = 154;
  }
  std::vector<DrawCall> Lines() const {
    std::vector<DrawCall> out;
    for (const auto& c : pic->draw_log)
      if (c.kind == DrawKind::Line) out.push_back(c);
    return out;
  }
  static void ExpectLine(const DrawCall& c, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(c.x1, x1, kTol);
    EXPECT_NEAR(c.y1, y1, kTol);
    EXPECT_NEAR(c.x2, x2, kTol);
    EXPECT_NEAR(c.y2, y2, kTol);
  }
  std::unique_ptr<platform::PictureBox> pic;
};

TEST_F(GlyphTest, ArrowHeadBarbsNotchAndFan) {
  pic->Scale(0, 0, 500, 500);  // whatever the caller had: the head draws in twips
  Draw_Function::DrawArrowHead(*pic, 1000, 2000, 180, 600, 10, 20, 30);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 44u);
  ExpectLine(lines[0], 1000, 2000, 400, 1850);
  ExpectLine(lines[1], 400, 1850, 600, 2000);
  ExpectLine(lines[2], 600, 2000, 400, 2150);
  ExpectLine(lines[3], 400, 2150, 1000, 2000);
  for (size_t i = 4; i < 44; ++i) {
    EXPECT_NEAR(lines[i].x1, 1000, kTol);
    EXPECT_NEAR(lines[i].y1, 2000, kTol);
  }
  ExpectLine(lines[4], 1000, 2000, 600 - 200.0 / 21, 2000 - 150.0 / 21);
  ExpectLine(lines[43], 1000, 2000, 600 - 4000.0 / 21, 2000 + 3000.0 / 21);
  EXPECT_EQ(lines[0].color, RGB(10, 20, 30));
  EXPECT_EQ(lines[0].pen.draw_width, 1);
  EXPECT_EQ(pic->ScaleMode(), platform::vbTwips);
  EXPECT_EQ(pic->DrawWidth(), 1);
}

TEST_F(GlyphTest, SupportGlyphsAtNinetyDegrees) {
  // S = 540 twips on a picture 9000 wide is S' = 30 units; the anchor
  // (4500, 3000) is (250, 166.67), y mapped by the width too.
  const double X = 250, Y = 3000 * 500.0 / 9000, S = 540;
  struct Case {
    const char* name;
    void (*draw)(platform::PictureBox&, double, double, double, double, const double&, const double&,
                 const double&);
    double base_y;  // the ground line below the anchor
    int circles;
  };
  const Case cases[] = {
      {"pin", Con_SubPro::DrawPin, 20, 1},
      {"roller", Draw_Function::DrawRoller, 20, 2},
      {"fixed", Draw_Function::DrawFixed, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pic->ClearDrawLog();
    c.draw(*pic, 4500, 3000, 90, S, 0, 0, 255);
    std::vector<DrawCall> lines = Lines();
    int circles = 0;
    for (const auto& d : pic->draw_log) {
      if (d.kind != DrawKind::Circle) continue;
      ++circles;
      EXPECT_NEAR(d.radius, 4, kTol);  // 2S'/15
      EXPECT_NEAR(d.x1, X, kTol);
    }
    EXPECT_EQ(circles, c.circles);
    if (c.circles == 2) {
      EXPECT_NEAR(pic->draw_log[2].y1, Y + 16, kTol);  // 8S'/15 down: touches the base
    }
    // The glyph's own bars, then the base and 14 hatch lines in the band.
    const size_t own = lines.size() - 15;
    if (std::string(c.name) == "pin") {
      ASSERT_EQ(own, 2u);
      ExpectLine(lines[0], X, Y, X + 10, Y + 20);
      ExpectLine(lines[1], X, Y, X - 10, Y + 20);
    }
    if (std::string(c.name) == "roller") {
      ASSERT_EQ(own, 1u);
      ExpectLine(lines[0], X, Y + 12, X, Y + 4);
    }
    ExpectLine(lines[own], X - 15, Y + c.base_y, X + 15, Y + c.base_y);
    EXPECT_EQ(lines[own].pen.draw_width, 2);
    ExpectLine(lines[own + 1], X - 15, Y + c.base_y, X - 15, Y + c.base_y);  // i = 0: zero length
    for (size_t i = own + 1; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].pen.draw_width, 1);
      for (double y : {lines[i].y1, lines[i].y2}) {
        EXPECT_GE(y, Y + c.base_y - kTol);
        EXPECT_LE(y, Y + c.base_y + 10 + kTol);
      }
      // 45° to the base.
      EXPECT_NEAR(std::fabs(lines[i].x2 - lines[i].x1), std::fabs(lines[i].y2 - lines[i].y1), kTol);
    }
    EXPECT_EQ(lines.back().color, RGB(0, 0, 255));
    EXPECT_EQ(pic->ScaleMode(), platform::vbTwips);
    EXPECT_EQ(pic->DrawWidth(), 1);
  }
}

TEST_F(GlyphTest, ArrowsAndArcs) {
  // A load arrow at 90: tip on the point, head below it, shaft down to y + L.
  Draw_Function::DrawLoadArrow(*pic, 2000, 3000, 90, 400, 255, 0, 0);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 45u);
  EXPECT_GT(lines[0].y2, 3000);  // the head's barb
  ExpectLine(lines.back(), 2000, 3000, 2000, 3400);
  EXPECT_EQ(lines.back().pen.draw_width, 1);
  EXPECT_EQ(pic->DrawWidth(), 1);
  // A force arrow at 90: from the node up, its head a quarter long, shaft width 2.
  pic->ClearDrawLog();
  Draw_Function::DrawForceArrow(*pic, 2000, 3000, 90, 400, 0, 0, 0);
  lines = Lines();
  ExpectLine(lines[0], 2000, 2600, 2000 - 25, 2700);
  ExpectLine(lines.back(), 2000, 3000, 2000, 2600);
  EXPECT_EQ(lines.back().pen.draw_width, 2);
  EXPECT_EQ(pic->DrawWidth(), 2);
  // Moment arcs: exactly 90 is the clockwise variant; the arc is 300 twips
  // from 36° to 240° whatever the size.
  const double pi = 3.141592654;
  const struct {
    double mode, size, tip_x, tip_y;
  } arcs[] = {
      {90, 462, 2000 + 300 * std::cos(pi / 5), 3000 - 300 * std::sin(pi / 5)},
      {90.5, 462, 2000 - 300 * std::cos(pi / 3), 3000 + 300 * std::sin(pi / 3)},
      {270, 1000, 2000 - 300 * std::cos(pi / 3), 3000 + 300 * std::sin(pi / 3)},
      {0, 462, 2000 - 300 * std::cos(pi / 3), 3000 + 300 * std::sin(pi / 3)},
  };
  for (const auto& a : arcs) {
    SCOPED_TRACE(a.mode);
    pic->ClearDrawLog();
    Draw_Function::DrawMomentArc(*pic, 2000, 3000, a.mode, a.size, 0, 0, 0);
    lines = Lines();
    EXPECT_NEAR(lines[0].x1, a.tip_x, kTol);
    EXPECT_NEAR(lines[0].y1, a.tip_y, kTol);
    EXPECT_NEAR(std::hypot(lines[0].x2 - a.tip_x, lines[0].y2 - a.tip_y), std::hypot(a.size / 2, a.size / 8),
                0.01);
    const DrawCall& arc = pic->draw_log.back();
    ASSERT_EQ(arc.kind, DrawKind::Circle);
    EXPECT_NEAR(arc.radius, 300, kTol);
    EXPECT_NEAR(*arc.start, pi / 5, 1e-6);
    EXPECT_NEAR(*arc.end, 4 * pi / 3, 1e-6);
    EXPECT_EQ(arc.pen.draw_width, 5);
  }
}

TEST_F(GlyphTest, TextMapsYByTheWidthAndColoursRound) {
  Draw_Function::DrawText(*pic, 4500, 3000, "第 1杆", 12, 200, 0, 200);
  const DrawCall& t = pic->draw_log.back();
  ASSERT_EQ(t.kind, DrawKind::Print);
  EXPECT_NEAR(t.x1, 250, kTol);
  EXPECT_NEAR(t.y1, 166.667, kTol);  // the middle of the 333.33-unit-high scale
  EXPECT_EQ(t.text, QString("第 1杆"));
  EXPECT_EQ(t.font.size, 12);
  EXPECT_EQ(t.color, RGB(200, 0, 200));
  EXPECT_EQ(pic->ScaleMode(), platform::vbUser);  // the 500-unit scale stays
  EXPECT_NEAR(pic->ScaleHeight(), 500 * 6000 / 9000.0, 1e-3);
  // 64-bit components round half to even.
  Draw_Function::DrawArrowHead(*pic, 0, 0, 0, 100, 127.5, 128.5, 0);
  EXPECT_EQ(pic->draw_log.back().color, RGB(128, 128, 0));
}

}  // namespace
}  // namespace frame
