#include "topics/fatigue/draw_func.h"

#include <cmath>
#include <memory>

#include <QColor>
#include <gtest/gtest.h>

#include "platform/qt/testing.h"

namespace fatigue::draw_func {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;

constexpr double kTol = 1e-3;

class ShaftPrimitives : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    pic = std::make_unique<PictureBox>();
    pic->SetBorderStyle(0);
    pic->Move(0, 0, 8400, 7650);
    pic->SetAutoRedraw(true);
    pic->SetBackColor(RGB(255, 255, 255));
  }
  const std::vector<DrawCall>& Log() const { return pic->draw_log; }
  QColor PixelAt(double x, double y) const {
    return QColor(pic->Image().pixel(static_cast<int>(std::lround(pic->ToPixelX(x))),
                                     static_cast<int>(std::lround(pic->ToPixelY(y)))));
  }
  // Whether a pixel within one pixel of the point (scale units) has the colour.
  bool Near(double x, double y, QColor c) const {
    const int px = static_cast<int>(std::lround(pic->ToPixelX(x))), py = static_cast<int>(std::lround(pic->ToPixelY(y)));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (QColor(pic->Image().pixel(px + dx, py + dy)) == c) return true;
    return false;
  }

  std::unique_ptr<PictureBox> pic;
};

TEST_F(ShaftPrimitives, OpenBoxHasThreeEdgesAndNoLeftOne) {
  pic->SetFillStyle(platform::vbFSSolid);
  DrawOpenBox(*pic, 4200, 3825, 2100, 1530, 2, 255, 12, 12);
  ASSERT_EQ(Log().size(), 3u);
  // Centre (250, 250); half width mapped by W (62.5), half height by H (50).
  struct Edge {
    double x1, y1, x2, y2;
  };
  const Edge edges[] = {{187.5, 300, 312.5, 300}, {187.5, 200, 312.5, 200}, {312.5, 200, 312.5, 300}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const DrawCall& c = Log()[i];
    EXPECT_EQ(c.kind, DrawKind::Line);
    EXPECT_NEAR(c.x1, edges[i].x1, kTol);
    EXPECT_NEAR(c.y1, edges[i].y1, kTol);
    EXPECT_NEAR(c.x2, edges[i].x2, kTol);
    EXPECT_NEAR(c.y2, edges[i].y2, kTol);
    EXPECT_EQ(c.color, RGB(255, 12, 12));
    EXPECT_EQ(c.pen.draw_width, 2);
    EXPECT_EQ(c.pen.draw_mode, platform::vbCopyPen);
  }
  EXPECT_EQ(pic->FillStyle(), platform::vbFSTransparent);
  // On the picture: the right edge shows, the left one does not.
  EXPECT_TRUE(Near(312.5, 250, QColor(255, 12, 12)));
  EXPECT_FALSE(Near(187.5, 250, QColor(255, 12, 12)));
}

TEST_F(ShaftPrimitives, HatchedCircleLeavesTheDownwardHatchInBlue) {
  DrawHatchedCircle(*pic, 4200, 3825, 1680, 2, 255, 0, 0);
  ASSERT_EQ(Log().size(), 1u);
  const DrawCall& c = Log()[0];
  EXPECT_EQ(c.kind, DrawKind::Circle);
  EXPECT_NEAR(c.radius, 100, kTol);
  EXPECT_FALSE(c.start.has_value());
  EXPECT_EQ(c.color, RGB(255, 0, 0));
  EXPECT_EQ(c.pen.draw_width, 2);
  EXPECT_EQ(c.pen.fill_style, platform::vbDownwardDiagonal);
  EXPECT_EQ(c.pen.fill_color, RGB(0, 0, 255));
  // The settings stay on the picture.
  EXPECT_EQ(pic->FillStyle(), platform::vbDownwardDiagonal);
  EXPECT_EQ(pic->FillColor(), RGB(0, 0, 255));
  // Inside, blue hatch lines run from upper left to lower right: a blue pixel's
  // lower right neighbour is blue, its upper right one is not.
  const QColor blue(0, 0, 255);
  const int cx = static_cast<int>(pic->ToPixelX(250)), cy = static_cast<int>(pic->ToPixelY(250));
  int blue_pixels = 0, down = 0, up = 0;
  for (int y = cy - 20; y <= cy + 20; ++y) {
    for (int x = cx - 20; x <= cx + 20; ++x) {
      if (QColor(pic->Image().pixel(x, y)) != blue) continue;
      ++blue_pixels;
      down += QColor(pic->Image().pixel(x + 1, y + 1)) == blue;
      up += QColor(pic->Image().pixel(x + 1, y - 1)) == blue;
    }
  }
  EXPECT_GT(blue_pixels, 40);
  EXPECT_GT(down, blue_pixels * 3 / 4);
  EXPECT_LT(up, blue_pixels / 4);
  EXPECT_TRUE(Near(350, 250, QColor(255, 0, 0)));  // the red ring
}

TEST_F(ShaftPrimitives, ArcRunsCounterClockwiseFromItsStart) {
  const float end = 3.45575186f / 4;  // 49.5 degrees
  DrawArc(*pic, 4200, 3825, 2520, 0, end, 1, 255, 0, 0);
  ASSERT_EQ(Log().size(), 1u);
  const DrawCall& c = Log()[0];
  EXPECT_EQ(c.kind, DrawKind::Circle);
  EXPECT_NEAR(c.radius, 150, kTol);
  EXPECT_EQ(c.start, 0.0);
  EXPECT_NEAR(*c.end, 49.5 * 3.14159265 / 180, 1e-6);
  EXPECT_EQ(c.pen.fill_style, platform::vbFSTransparent);  // nothing filled
  // On the picture: from the rightmost point upwards through 49.5 degrees.
  const QColor red(255, 0, 0);
  auto on_circle = [&](double degrees) {
    const double a = degrees * 3.14159265 / 180;
    return Near(250 + 150 * std::cos(a), 250 - 150 * std::sin(a), red);
  };
  for (double a : {2.0, 25.0, 47.0}) EXPECT_TRUE(on_circle(a)) << a;
  for (double a : {-10.0, 60.0, 135.0, 230.0}) EXPECT_FALSE(on_circle(a)) << a;
}

TEST_F(ShaftPrimitives, ArcKeepsTheFillSettings) {
  DrawHatchedCircle(*pic, 4200, 3825, 100, 2, 255, 0, 0);
  DrawArc(*pic, 4200, 3825, 2520, 0, 1, 1, 255, 0, 0);
  EXPECT_EQ(pic->FillStyle(), platform::vbDownwardDiagonal);
  EXPECT_EQ(Log().back().pen.fill_style, platform::vbDownwardDiagonal);
}

TEST_F(ShaftPrimitives, DimensionLineIsBlueWithRedExtensionLines) {
  struct Case {
    float before, after;
  };
  for (const Case& cs : {Case{0, 0}, Case{300, 600}}) {
    SCOPED_TRACE(cs.before);
    pic->ClearDrawLog();
    // Horizontal, from (84, 153) to (336, 153) units.
    DrawDimensionLine(*pic, 1411.2f, 2340.9f, 5644.8f, 2340.9f, 270, cs.before, cs.after);
    ASSERT_GE(Log().size(), 5u);
    const size_t n = Log().size();
    // Arrowheads and the line: blue, 1 pixel.
    for (size_t i = 0; i + 2 < n; ++i) {
      EXPECT_EQ(Log()[i].color, RGB(0, 0, 255)) << i;
      EXPECT_EQ(Log()[i].pen.draw_width, 1) << i;
    }
    const DrawCall& line = Log()[n - 3];
    EXPECT_NEAR(line.x1, 84, kTol);
    EXPECT_NEAR(line.x2, 336, kTol);
    EXPECT_NEAR(line.y1, 153, kTol);
    // The first head points left from its tip at the start, the second right.
    for (size_t i = 0; i + 3 < n; ++i) {
      const DrawCall& c = Log()[i];
      if (i < (n - 3) / 2) {
        EXPECT_GE(std::min(c.x1, c.x2), 84 - kTol) << i;
      } else {
        EXPECT_LE(std::max(c.x1, c.x2), 336 + kTol) << i;
      }
    }
    // Extension lines: red, 1 pixel, vertical, `before` down and `after` up
    // (mapped by H).
    const double down = cs.before * 500.0 / 7650, up = cs.after * 500.0 / 7650;
    for (size_t i : {n - 2, n - 1}) {
      const DrawCall& e = Log()[i];
      EXPECT_EQ(e.color, RGB(255, 0, 0));
      EXPECT_EQ(e.pen.draw_width, 1);
      EXPECT_NEAR(e.x1, i == n - 2 ? 84 : 336, 1e-2);
      EXPECT_NEAR(e.x2, e.x1, 1e-2);
      EXPECT_NEAR(e.y1, 153 + down, 1e-2);
      EXPECT_NEAR(e.y2, 153 - up, 1e-2);
    }
  }
}

TEST_F(ShaftPrimitives, YIsMappedByTheHeightAndSizesByTheWidth) {
  // 7000 twips read back in whole pixels (within 15 twips); 6000 exactly.
  pic->Move(0, 0, 7000, 6000);
  const double W = pic->Width();
  ASSERT_NEAR(W, 7000, 15);
  ASSERT_EQ(pic->Height(), 6000);
  DrawHatchedCircle(*pic, 3500, 3000, 700, 1, 0, 0, 0);
  EXPECT_EQ(pic->ScaleWidth(), 500);
  EXPECT_NEAR(pic->ScaleHeight(), 500 * 6000 / W, 1e-3);  // 428.57 for W = 7000
  const DrawCall& c = Log().at(0);
  EXPECT_NEAR(c.x1, 500 * 3500 / W, kTol);  // the middle across
  EXPECT_NEAR(c.y1, 250, kTol);             // below the middle down
  EXPECT_NEAR(c.radius, 500 * 700 / W, kTol);
}

}  // namespace
}  // namespace fatigue::draw_func
