#include "topics/kit/draw_func.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/qt/testing.h"
#include "platform/runtime_error.h"

namespace kit::draw_func {
namespace {

using platform::Box;
using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;

constexpr float W = 8400, H = 7650;  // a work form's drawing area
constexpr double kTol = 1e-3;

int ErrorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

class DrawFuncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    pic = std::make_unique<PictureBox>();
    pic->Move(0, 0, W, H);
    pic->SetAutoRedraw(true);
    pic->SetBackColor(RGB(255, 255, 255));
  }
  const std::vector<DrawCall>& Log() const { return pic->draw_log; }

  std::unique_ptr<PictureBox> pic;
};

TEST_F(DrawFuncTest, SketchScaleMapsXByWidthAndYByHeight) {
  DrawLine(*pic, 0, 0, W, H, 1, 0, 0, 0);
  EXPECT_EQ(pic->ScaleLeft(), 0);
  EXPECT_EQ(pic->ScaleTop(), 0);
  EXPECT_EQ(pic->ScaleWidth(), 500);
  EXPECT_FLOAT_EQ(pic->ScaleHeight(), 500.0f * H / W);
  ASSERT_EQ(Log().size(), 1u);
  // x = W lands on the right edge; y = H lands 500 units down, below the
  // visible bottom at 500·H/W.
  EXPECT_NEAR(Log()[0].x2, 500, kTol);
  EXPECT_NEAR(Log()[0].y2, 500, kTol);
  EXPECT_GT(Log()[0].y2, pic->ScaleHeight());
  // A vertical offset of k·H and a size of k·W come out alike.
  pic->ClearDrawLog();
  DrawLine(*pic, W / 6, H / 4, W / 6 + W / 8, H / 4 + H / 8, 1, 0, 0, 0);
  EXPECT_NEAR(Log()[0].x2 - Log()[0].x1, 62.5, kTol);
  EXPECT_NEAR(Log()[0].y2 - Log()[0].y1, 62.5, kTol);
}

TEST_F(DrawFuncTest, LineSetsWidthColourAndCopyPen) {
  pic->SetDrawMode(platform::vbXorPen);
  DrawLine(*pic, 100, 200, 300, 400, 2.5f, 244, 133, 17);
  const DrawCall& c = Log().at(0);
  EXPECT_EQ(c.kind, DrawKind::Line);
  EXPECT_NEAR(c.x1, 500.0 * 100 / W, kTol);
  EXPECT_NEAR(c.y1, 500.0 * 200 / H, kTol);
  EXPECT_EQ(c.color, RGB(244, 133, 17));
  EXPECT_EQ(c.pen.draw_width, 2);  // 2.5 rounds to even
  EXPECT_EQ(c.pen.draw_mode, platform::vbCopyPen);
  DrawLine(*pic, 0, 0, 1, 1, 3.5f, 0, 0, 0);
  EXPECT_EQ(Log().back().pen.draw_width, 4);
  // Colour components given as numbers round halves to even.
  DrawLine(*pic, 0, 0, 1, 1, 1, 0.5f, 1.5f, 254.5f);
  EXPECT_EQ(Log().back().color, RGB(0, 2, 254));
  // A width that rounds below 1 is refused by the picture after the scale is set.
  pic->ClearDrawLog();
  EXPECT_EQ(ErrorNumber([&] { DrawLine(*pic, 0, 0, 1, 1, 0.4f, 0, 0, 0); }), 380);
  EXPECT_TRUE(Log().empty());
}

TEST_F(DrawFuncTest, RectOf1000TwipsIs59Point5WideAnd65Point4Tall) {
  DrawRect(*pic, W / 2, H / 2, 1000, 1000, 2, 70, 22, 224);
  ASSERT_EQ(Log().size(), 1u);
  const DrawCall& c = Log()[0];
  EXPECT_EQ(c.kind, DrawKind::Box);
  EXPECT_NEAR(c.x2 - c.x1, 59.524, kTol);
  EXPECT_NEAR(c.y2 - c.y1, 65.359, kTol);
  EXPECT_NEAR((c.x1 + c.x2) / 2, 250, kTol);
  EXPECT_NEAR((c.y1 + c.y2) / 2, 250, kTol);
  EXPECT_EQ(c.pen, (platform::PenState{RGB(70, 22, 224), 2, platform::vbSolid, platform::vbCopyPen,
                                       platform::vbUpwardDiagonal, RGB(70, 22, 224)}));
}

TEST_F(DrawFuncTest, ArrowHeadAt270PointsDown) {
  const float size = 200;
  const double S = 100000.0 / W;  // 500·200/W
  DrawArrowHead(*pic, W / 2, H / 2, 270, size, 0, 0, 255);
  const double X = 250, Y = 250;
  ASSERT_EQ(Log().size(), 44u);  // outline of 4 lines and 40 fan lines
  struct P {
    double x, y;
  };
  const P tip{X, Y}, b1{X + S / 4, Y - S}, notch{X, Y - 2 * S / 3}, b2{X - S / 4, Y - S};
  const P outline[5] = {tip, b1, notch, b2, tip};
  for (int i = 0; i < 4; ++i) {
    const DrawCall& c = Log()[i];
    EXPECT_NEAR(c.x1, outline[i].x, kTol) << i;
    EXPECT_NEAR(c.y1, outline[i].y, kTol) << i;
    EXPECT_NEAR(c.x2, outline[i + 1].x, kTol) << i;
    EXPECT_NEAR(c.y2, outline[i + 1].y, kTol) << i;
  }
  for (int i = 1; i <= 20; ++i) {
    const double f = i / 21.0;
    const DrawCall& to_b1 = Log()[4 + 2 * (i - 1)];
    const DrawCall& to_b2 = Log()[5 + 2 * (i - 1)];
    for (const DrawCall* c : {&to_b1, &to_b2}) {
      EXPECT_NEAR(c->x1, X, kTol);
      EXPECT_NEAR(c->y1, Y, kTol);
    }
    EXPECT_NEAR(to_b1.x2, notch.x + f * (b1.x - notch.x), kTol) << i;
    EXPECT_NEAR(to_b1.y2, notch.y + f * (b1.y - notch.y), kTol) << i;
    EXPECT_NEAR(to_b2.x2, notch.x + f * (b2.x - notch.x), kTol) << i;
    EXPECT_NEAR(to_b2.y2, notch.y + f * (b2.y - notch.y), kTol) << i;
  }
  for (const DrawCall& c : Log()) {
    EXPECT_EQ(c.color, RGB(0, 0, 255));
    EXPECT_EQ(c.pen.draw_width, 1);
  }
}

TEST_F(DrawFuncTest, CircleHatchesInTheFillColourLeftByTheLastRect) {
  DrawCircle(*pic, W / 4, H / 4, W / 16, 2, 255, 0, 0);
  EXPECT_EQ(Log().back().kind, DrawKind::Circle);
  EXPECT_EQ(Log().back().pen.fill_style, platform::vbUpwardDiagonal);
  EXPECT_EQ(Log().back().pen.fill_color, RGB(0, 0, 0));  // never set: black
  EXPECT_EQ(Log().back().color, RGB(255, 0, 0));
  EXPECT_NEAR(Log().back().radius, 500.0 / 16, kTol);

  DrawRect(*pic, W / 2, H / 2, 500, 500, 1, 70, 22, 224);
  DrawCircle(*pic, 3 * W / 4, H / 4, W / 16, 2, 255, 0, 0);
  EXPECT_EQ(Log().back().pen.fill_color, RGB(70, 22, 224));

  // And the hatching really shows in that colour inside the circle.
  int hatch = 0;
  const int cx = static_cast<int>(pic->ToPixelX(375)) - 2, cy = static_cast<int>(pic->ToPixelY(125)) - 2;
  for (int dy = -10; dy <= 10; ++dy)
    for (int dx = -10; dx <= 10; ++dx) hatch += QColor(pic->Image().pixel(cx + dx, cy + dy)) == QColor(70, 22, 224);
  EXPECT_GT(hatch, 20);
}

TEST_F(DrawFuncTest, TubeIsTwoUnfilledCirclesOuterFirst) {
  DrawRect(*pic, 100, 100, 100, 100, 1, 1, 2, 3);  // leaves a hatch behind
  pic->ClearDrawLog();
  DrawTube(*pic, 7 * W / 16, H / 2, W / 16, W / 28, 2, 70, 22, 224);
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_NEAR(Log()[0].radius, 500.0 / 16, kTol);
  EXPECT_NEAR(Log()[1].radius, 500.0 / 28, kTol);
  for (const DrawCall& c : Log()) {
    EXPECT_EQ(c.pen.fill_style, platform::vbFSTransparent);
    EXPECT_NEAR(c.x1, 500.0 * 7 / 16, kTol);
    EXPECT_NEAR(c.y1, 250, kTol);
  }
}

TEST_F(DrawFuncTest, DimensionDrawsArrowsLineAndExtensionsInItsColour) {
  // A vertical dimension from an upper to a lower point, extension lines horizontal.
  const float x = 8 * W / 36, y1 = H / 4, y2 = 3 * H / 4, before = W / 17, after = 200;
  DrawDimension(*pic, x, y1, x, y2, 2, 0, 0, 0, 0, before, after);
  ASSERT_EQ(Log().size(), 44u + 44u + 3u);
  for (const DrawCall& c : Log()) EXPECT_EQ(c.color, RGB(0, 0, 0));
  const DrawCall& first_barb = Log()[0];   // tip to barb of the upper head
  const DrawCall& second_barb = Log()[44];  // tip to barb of the lower head
  EXPECT_EQ(first_barb.pen.draw_width, 1);
  // Both heads lie inside the segment, pointing outwards at the extension lines.
  EXPECT_GT(first_barb.y2, first_barb.y1);
  EXPECT_LT(second_barb.y2, second_barb.y1);
  const DrawCall& line = Log()[88];
  const DrawCall& ext1 = Log()[89];
  const DrawCall& ext2 = Log()[90];
  for (const DrawCall* c : {&line, &ext1, &ext2}) EXPECT_EQ(c->pen.draw_width, 2);
  EXPECT_NEAR(line.y1, 500.0 * y1 / H, kTol);
  EXPECT_NEAR(line.y2, 500.0 * y2 / H, kTol);
  const double X = 500.0 * x / W;
  EXPECT_NEAR(ext1.x1, X - 500.0 * before / W, kTol);  // "before" to the left
  EXPECT_NEAR(ext1.x2, X + 500.0 * after / W, kTol);   // "after" to the right
  EXPECT_NEAR(ext1.y1, line.y1, kTol);
  EXPECT_NEAR(ext1.y2, line.y1, kTol);
  EXPECT_NEAR(ext2.y1, line.y2, kTol);
  EXPECT_NEAR(ext2.x1, ext1.x1, kTol);
}

TEST_F(DrawFuncTest, TextPrintsAtItsTopLeftInThePicturesFont) {
  pic->SetFontName("Times New Roman");
  pic->SetFontBold(true);
  DrawText(*pic, 17 * W / 72, 15 * H / 32, " 3000mm", 12, 255, 0, 0);
  ASSERT_EQ(Log().size(), 1u);
  const DrawCall& c = Log()[0];
  EXPECT_EQ(c.kind, DrawKind::Print);
  EXPECT_EQ(c.text, " 3000mm");
  EXPECT_NEAR(c.x1, 500.0 * 17 / 72, kTol);
  EXPECT_NEAR(c.y1, 500.0 * 15 / 32, kTol);
  EXPECT_EQ(c.color, RGB(255, 0, 0));
  EXPECT_EQ(c.font, (platform::FontSpec{"Times New Roman", 12, true}));
  EXPECT_EQ(pic->ScaleWidth(), 500);  // the σ labels are placed in this scale

  // An empty text draws nothing.
  const QImage before = pic->Image().copy();
  DrawText(*pic, W / 2, H / 2, "", 16, 0, 0, 0);
  EXPECT_EQ(pic->Image(), before);
}

TEST_F(DrawFuncTest, TriangleStandsOnItsBase) {
  DrawTriangle(*pic, 7 * W / 16, 9 * H / 16, W / 8, 2, 70, 22, 224);
  ASSERT_EQ(Log().size(), 3u);
  const double X = 500.0 * 7 / 16, Y = 500.0 * 9 / 16, A = 62.5;
  EXPECT_NEAR(Log()[0].x1, X - A / 2, kTol);
  EXPECT_NEAR(Log()[0].x2, X + A / 2, kTol);
  EXPECT_NEAR(Log()[1].x2, X, kTol);
  EXPECT_NEAR(Log()[1].y2, Y - A * std::sqrt(3.0) / 2, kTol);
  EXPECT_NEAR(Log()[2].x2, X - A / 2, kTol);
  EXPECT_NEAR(Log()[2].y2, Y, kTol);
  EXPECT_NEAR(Log()[1].x1, Log()[0].x2, kTol);  // chained
}

TEST_F(DrawFuncTest, ISectionOutlineIsClosed) {
  DrawISection(*pic, W / 2, H / 2, 1500, 1000, 90, 30, 80, 70, 22, 224);
  std::vector<const DrawCall*> lines, arcs;
  for (const DrawCall& c : Log()) (c.kind == DrawKind::Line ? lines : arcs).push_back(&c);
  ASSERT_EQ(lines.size(), 8u);
  ASSERT_EQ(arcs.size(), 4u);
  const auto touches = [&](double x, double y, const DrawCall* c) {
    return (std::hypot(c->x1 - x, c->y1 - y) < 1e-3) || (std::hypot(c->x2 - x, c->y2 - y) < 1e-3);
  };
  // Lines 0-1 flanges, 2-5 sloped faces, 6-7 web.
  for (const DrawCall* a : arcs) {
    ASSERT_TRUE(a->start && a->end);
    EXPECT_EQ(a->color, RGB(70, 22, 224));
    EXPECT_EQ(a->pen.fill_style, platform::vbFSTransparent);
    int web = 0, face = 0;
    for (double phi : {*a->start, *a->end}) {
      const double x = a->x1 + a->radius * std::cos(phi), y = a->y1 - a->radius * std::sin(phi);
      web += touches(x, y, lines[6]) || touches(x, y, lines[7]);
      face += touches(x, y, lines[2]) || touches(x, y, lines[3]) || touches(x, y, lines[4]) || touches(x, y, lines[5]);
    }
    EXPECT_EQ(web, 1);
    EXPECT_EQ(face, 1);
  }
  // Each sloped face starts at a flange line end.
  for (int i = 2; i < 6; ++i) {
    EXPECT_TRUE(touches(lines[i]->x1, lines[i]->y1, lines[0]) || touches(lines[i]->x1, lines[i]->y1, lines[1])) << i;
  }
  // All five sizes are mapped by the width.
  const double b = 500.0 * 1000 / W, r1 = 500.0 * 30 / W, h = 500.0 * 1500 / W;
  const double alpha = std::atan(4.0);
  EXPECT_NEAR(lines[0]->x2 - lines[0]->x1, 2 * (b / 2 - r1 + r1 * std::cos(alpha)), kTol);
  EXPECT_NEAR(lines[1]->y1 - lines[0]->y1, 2 * (h / 2 - r1 * std::sin(alpha)), kTol);
}

TEST_F(DrawFuncTest, AxesAreDashDotAndLeaveTheStyleSolid) {
  pic->SetDrawStyle(platform::vbDot);
  DrawAxes(*pic, 7 * W / 16, H / 2, 0, 0, 0, W / 6, H / 5);
  ASSERT_EQ(Log().size(), 2u);
  for (const DrawCall& c : Log()) EXPECT_EQ(c.pen.draw_style, platform::vbDashDot);
  EXPECT_EQ(pic->DrawStyle(), platform::vbSolid);
  // Both lengths are mapped by the width.
  EXPECT_NEAR(Log()[0].x2 - Log()[0].x1, 500.0 / 6, kTol);
  EXPECT_NEAR(Log()[1].y2 - Log()[1].y1, 500.0 * (H / 5) / W, kTol);
  EXPECT_NEAR(Log()[0].y1, 250, kTol);
  EXPECT_NEAR(Log()[1].x1, 500.0 * 7 / 16, kTol);
}

TEST_F(DrawFuncTest, PictureWithoutWidthOrHeightRaisesInsteadOfDrawing) {
  struct Case {
    float w, h;
  } cases[] = {{0, H}, {W, 0}, {0, 0}};
  for (const Case& c : cases) {
    pic->Move(0, 0, c.w, c.h);
    pic->ClearDrawLog();
    for (const auto& draw : std::initializer_list<std::function<void()>>{
             [&] { DrawLine(*pic, 0, 0, 100, 100, 1, 0, 0, 0); },
             [&] { DrawArrowHead(*pic, 10, 10, 90, 150, 0, 0, 0); },
             [&] { DrawText(*pic, 10, 10, "x", 12, 0, 0, 0); },
             [&] { DrawISection(*pic, 10, 10, 1500, 1000, 90, 30, 80, 0, 0, 0); },
             [&] { DrawFixed(*pic, 10, 10, 90, 400, 0, 0, 0); },
         }) {
      EXPECT_NE(ErrorNumber(draw), 0) << c.w << "x" << c.h;
    }
    EXPECT_TRUE(Log().empty());
  }
}

}  // namespace
}  // namespace kit::draw_func
