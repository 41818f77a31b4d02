/*
 * Tests for the picture box and its drawing surface: scale conversions, the error numbers raised
 * by bad values, what each graphics method paints and records, AutoRedraw, mouse and key events,
 * and which parts of the widget get repainted. PictureTest works off screen on a borderless 200 x
 * 100 pixel box and reads pixels through Displayed(), so each check sees what would be shown.
 * Graphics checks trace scale units to pixels and compare the result with draw_log, which every
 * test relies on being kept. PictureRepaintTest shows a real window, records the paint regions Qt
 * delivers and compares a screen grab with the surface.
 */
#include "platform/qt/picture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "platform/qt/testing.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr double kPi = std::numbers::pi;

// Returns the number of the RuntimeError that f raises, or 0 when f returns normally; other
// exception types pass through and fail the test.
int ErrorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

// A borderless picture of 200 x 100 pixels on white, drawing in black.
class PictureTest : public ::testing::Test {
 protected:
  // At 15 twips a pixel, 3000 x 1500 twips gives exactly 200 x 100 pixels; BorderStyle 0 removes
  // the 2-pixel inset so drawing-area pixels equal widget pixels, and AutoRedraw makes the kept
  // image the one shown.
  void SetUp() override {
    testing::EnsureApp();
    pic = std::make_unique<PictureBox>();
    pic->SetBorderStyle(0);
    pic->Move(0, 0, 3000, 1500);
    pic->SetBackColor(kWhite);
    pic->SetForeColor(kBlack);
    pic->SetAutoRedraw(true);
  }
  // The colour of a pixel of the drawing area.
  Color At(int px, int py) const { return FromQColor(QColor(pic->Displayed().pixel(px, py))); }
  // Whether c shows within one pixel of (px, py).
  bool Near(int px, int py, Color c) const {
    // A 3 x 3 neighbourhood absorbs one pixel of antialiasing or rounding when a ring or radius is
    // checked at a computed point.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (At(px + dx, py + dy) == c) return true;
    return false;
  }
  int CountPixels(Color c) const {
    int n = 0;
    const QImage& img = pic->Displayed();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += At(x, y) == c;
    return n;
  }

  std::unique_ptr<PictureBox> pic;
};

// The fixture's outer size maps to 200 x 100 pixels, and the default scale is twips, so the scale
// size equals the outer size.
TEST_F(PictureTest, OuterSizeInTwipsAndScaleBeforeAnyScaleIsTwips) {
  EXPECT_EQ(pic->Width(), 3000);
  EXPECT_EQ(pic->Height(), 1500);
  EXPECT_EQ(pic->ScaleMode(), vbTwips);
  EXPECT_EQ(pic->ScaleWidth(), 3000);
  EXPECT_EQ(pic->ScaleHeight(), 1500);
  EXPECT_EQ(pic->Displayed().size(), QSize(200, 100));

  // The 3-D border takes 2 pixels on each side of the drawing area.
  pic->SetBorderStyle(1);
  EXPECT_EQ(pic->Width(), 3000);
  // With the border, 200 - 2 - 2 = 196 pixels remain, so 196 * 15 = 2940 twips; pixel 12 of the
  // widget is pixel 10 of the area, which is 150 twips.
  EXPECT_EQ(pic->ScaleWidth(), 196 * 15);
  EXPECT_EQ(pic->ScaleHeight(), 96 * 15);
  EXPECT_DOUBLE_EQ(pic->ToPixelX(0), 2);
  EXPECT_DOUBLE_EQ(pic->FromPixelX(2 + 10), 150);

  // Outer sizes snap to whole pixels.
  pic->Move(0, 0, 8407, 7650);
  // 8407 / 15 is 560.47 pixels, kept as 560, which reads back as 8400 twips; 7650 is exactly 510
  // pixels and stays.
  EXPECT_EQ(pic->Width(), 8400);
  EXPECT_EQ(pic->Height(), 7650);
}

// Scale(0, 0, 500, 250) over 200 x 100 pixels gives 0.4 pixels a unit both ways, so 250 units is
// pixel 100 and 50 units is 20 pixels.
TEST_F(PictureTest, UserScaleMapsCornersAndSurvivesResize) {
  pic->Scale(0, 0, 500, 250);
  EXPECT_EQ(pic->ScaleMode(), vbUser);
  EXPECT_EQ(pic->ScaleWidth(), 500);
  EXPECT_EQ(pic->ScaleHeight(), 250);
  EXPECT_DOUBLE_EQ(pic->ToPixelX(250), 100);
  EXPECT_DOUBLE_EQ(pic->ToPixelY(125), 50);
  EXPECT_DOUBLE_EQ(pic->ScaleToPixelsX(50), 20);
  EXPECT_DOUBLE_EQ(pic->FromPixelY(100), 250);

  // y growing upwards, origin elsewhere.
  pic->Scale(-10, 100, 190, 0);
  EXPECT_EQ(pic->ScaleLeft(), -10);
  EXPECT_EQ(pic->ScaleTop(), 100);
  EXPECT_EQ(pic->ScaleHeight(), -100);
  EXPECT_DOUBLE_EQ(pic->ToPixelX(0), 10);
  EXPECT_DOUBLE_EQ(pic->ToPixelY(0), 100);
  EXPECT_DOUBLE_EQ(pic->ToPixelY(100), 0);

  // The user scale stretches with the picture; twips follow its size.
  pic->Move(0, 0, 6000, 1500);
  EXPECT_EQ(pic->ScaleWidth(), 200);
  EXPECT_DOUBLE_EQ(pic->ToPixelX(190), 400);
  pic->Scale();
  EXPECT_EQ(pic->ScaleMode(), vbTwips);
  EXPECT_EQ(pic->ScaleLeft(), 0);
  EXPECT_EQ(pic->ScaleWidth(), 6000);

  // Pixel mode reads the new 400-pixel width; setting only the width to 40 makes 10 pixels a unit
  // across, while the height keeps its 100 pixel units.
  pic->SetScaleMode(vbPixels);
  EXPECT_EQ(pic->ScaleWidth(), 400);
  pic->SetScaleWidth(40);  // setting one side turns the scale into a user scale
  EXPECT_EQ(pic->ScaleMode(), vbUser);
  EXPECT_EQ(pic->ScaleHeight(), 100);
  EXPECT_DOUBLE_EQ(pic->ToPixelX(1), 10);
}

// Each case must fail with its listed number before anything is drawn or recorded; the checks
// after the loop show that no case left a log entry or a single non-white pixel.
TEST_F(PictureTest, InvalidValuesRaiseRuntimeErrors) {
  struct Case {
    const char* what;
    std::function<void()> call;
    int number;
  } cases[] = {
      {"scale of zero width", [&] { pic->Scale(0, 0, 0, 10); }, 380},
      {"scale of zero height", [&] { pic->Scale(0, 5, 10, 5); }, 380},
      {"infinite scale", [&] { pic->Scale(0, 0, 500, INFINITY); }, 380},
      {"scale width 0", [&] { pic->SetScaleWidth(0); }, 380},
      {"draw width 0.5", [&] { pic->SetDrawWidth(0.5); }, 380},
      {"draw width 0.4", [&] { pic->SetDrawWidth(0.4); }, 380},
      {"draw width -3", [&] { pic->SetDrawWidth(-3); }, 380},
      {"draw width huge", [&] { pic->SetDrawWidth(1e9); }, 6},
      {"draw style 7", [&] { pic->SetDrawStyle(7); }, 380},
      {"draw mode 0", [&] { pic->SetDrawMode(0); }, 380},
      {"draw mode 17", [&] { pic->SetDrawMode(17); }, 380},
      {"fill style 8", [&] { pic->SetFillStyle(8); }, 380},
      {"scale mode 8", [&] { pic->SetScaleMode(8); }, 380},
      {"line to infinity", [&] { pic->Line(0, 0, INFINITY, 1); }, 6},
      {"line from NaN", [&] { pic->Line(NAN, 0, 1, 1); }, 6},
      {"circle NaN radius", [&] { pic->Circle(10, 10, NAN); }, 6},
      {"arc angle beyond 2 pi", [&] { pic->Circle(10, 10, 5, std::nullopt, 0, 7); }, 5},
      {"pset at infinity", [&] { pic->PSet(INFINITY, 0); }, 6},
      {"negative width", [&] { pic->SetWidth(-15); }, 380},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorNumber(c.call), c.number) << c.what;
  EXPECT_TRUE(pic->draw_log.empty());
  EXPECT_EQ(CountPixels(kWhite), 200 * 100);
}

// Half-way values round to the even neighbour (1.5 and 2.5 both give 2, 3.5 gives 4); 0.5 rounds
// to 0, which is why the invalid-values test expects it to fail.
TEST_F(PictureTest, DrawWidthRoundsHalvesToEven) {
  const struct {
    double given;
    int kept;
  } cases[] = {{1, 1}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {0.6, 1}, {2.49, 2}, {7, 7}};
  for (const auto& c : cases) {
    pic->SetDrawWidth(c.given);
    EXPECT_EQ(pic->DrawWidth(), c.kept) << c.given;
  }
}

// A 1:1 pixel scale makes recorded coordinates easy to trace; the pen settings chosen here are all
// non-default, so the comparison on each entry shows the whole PenState is captured.
TEST_F(PictureTest, LineChainsFromTheCurrentPointAndRecordsThePen) {
  pic->Scale(0, 0, 200, 100);
  pic->SetDrawWidth(3);
  pic->SetDrawStyle(vbDash);
  pic->SetDrawMode(vbXorPen);
  pic->SetForeColor(RGB(255, 0, 0));
  pic->Line(10, 20, 30, 40);
  pic->LineTo(50, 60);                            // Line -(50, 60)
  // The first Step is relative to the current point (50, 60) and gives (55, 65); the second is
  // relative to that first point, giving (65, 65).
  pic->Line(Step(5, 5), Step(10, 0));             // Line Step(5, 5)-Step(10, 0)
  pic->LineTo(Step(-5, 0), RGB(0, 0, 255));       // Line -Step(-5, 0), colour
  // An absolute first point with a Step second point: (1, 2) plus (3, 4) ends at (4, 6), which
  // becomes the current point.
  pic->Line({1, 2}, Step(3, 4));                  // Line (1, 2)-Step(3, 4)
  struct Expected {
    double x1, y1, x2, y2;
    Color color;
  } expected[] = {
      {10, 20, 30, 40, RGB(255, 0, 0)}, {30, 40, 50, 60, RGB(255, 0, 0)}, {55, 65, 65, 65, RGB(255, 0, 0)},
      {65, 65, 60, 65, RGB(0, 0, 255)}, {1, 2, 4, 6, RGB(255, 0, 0)},
  };
  ASSERT_EQ(pic->draw_log.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const DrawCall& c = pic->draw_log[i];
    EXPECT_EQ(c.kind, DrawKind::Line) << i;
    EXPECT_EQ(c.x1, expected[i].x1) << i;
    EXPECT_EQ(c.y1, expected[i].y1) << i;
    EXPECT_EQ(c.x2, expected[i].x2) << i;
    EXPECT_EQ(c.y2, expected[i].y2) << i;
    EXPECT_EQ(c.color, expected[i].color) << i;
    // The pen keeps the fore colour red even for the entry drawn in blue: an explicit colour
    // changes only DrawCall::color.
    EXPECT_EQ(c.pen, (PenState{RGB(255, 0, 0), 3, vbDash, vbXorPen, vbFSTransparent, 0})) << i;
  }
  EXPECT_EQ(pic->CurrentX(), 4);
  EXPECT_EQ(pic->CurrentY(), 6);
  pic->ClearDrawLog();
  EXPECT_TRUE(pic->draw_log.empty());
}

// A running program keeps no record: with the record off (as outside the
// tests) every kind of call still draws, and nothing is kept.
TEST_F(PictureTest, DrawCallsAreKeptOnlyWhileTheRecordIsOn) {
  pic->Scale(0, 0, 200, 100);
  const auto draw_each_kind = [&] {
    pic->Line(10, 10, 190, 10);
    pic->Line(10, 20, 50, 40, kBlack, Box::B);
    pic->Line(60, 20, 90, 40, kBlack, Box::BF);
    pic->Circle(120, 50, 10);
    pic->PSet(150, 80);
    pic->SetCurrentX(10), pic->SetCurrentY(60);
    pic->Print("文字");
  };
  // KeepDrawLog is static and shared by every surface, so it is switched back on right after the
  // off phase; the later tests in this file read draw_log.
  DrawSurface::KeepDrawLog(false);
  for (int i = 0; i < 100; ++i) draw_each_kind();
  const size_t kept_while_off = pic->draw_log.size();
  const int drawn = CountPixels(kBlack);
  DrawSurface::KeepDrawLog(true);
  EXPECT_EQ(kept_while_off, 0u);
  EXPECT_GT(drawn, 0);
  draw_each_kind();
  // The two SetCurrent calls are not graphics methods and add nothing, so one pass yields six
  // entries.
  EXPECT_EQ(pic->draw_log.size(), 6u) << "one line, two boxes, a circle, a point and a text";
}

TEST_F(PictureTest, LineDrawsThePixelsOfTheScaledSegment) {
  // 100 x 50 units over 200 x 100 pixels: x 10..90 becomes pixels 20..180 on row 20.
  pic->Scale(0, 0, 100, 50);  // 2 pixels per unit both ways
  pic->Line(10, 10, 90, 10, RGB(255, 0, 0));
  for (int px = 20; px < 180; ++px) EXPECT_EQ(At(px, 20), RGB(255, 0, 0)) << px;
  EXPECT_EQ(At(100, 19), kWhite);
  EXPECT_EQ(At(100, 21), kWhite);
  // Point works in scale units: (50, 10) is pixel (100, 20); x 100 maps to pixel 200, one past the
  // last column, so it reports -1 like x -1.
  EXPECT_EQ(pic->Point(50, 10), RGB(255, 0, 0));
  EXPECT_EQ(pic->Point(50, 11), kWhite);
  EXPECT_EQ(pic->Point(-1, 10), -1);
  EXPECT_EQ(pic->Point(100, 10), -1);
  // A wide pen covers its width across the line.
  pic->SetDrawWidth(5);
  // y 30 is pixel row 60; a 5-pixel pen covers rows 58 to 62 and leaves 56 and 64 untouched.
  pic->Line(10, 30, 90, 30);
  for (int py = 58; py <= 62; ++py) EXPECT_EQ(At(100, py), kBlack) << py;
  EXPECT_EQ(At(100, 56), kWhite);
  EXPECT_EQ(At(100, 64), kWhite);
}

// y 750 twips is pixel row 50; a patterned style counts as having gaps when fewer than 190 of the
// 200 pixels on that row are black.
TEST_F(PictureTest, DrawStylesOfThinLines) {
  struct Case {
    int style;
    bool gaps;
    bool drawn;
  } cases[] = {{vbSolid, false, true},     {vbDash, true, true},          {vbDot, true, true},
               {vbDashDot, true, true},    {vbDashDotDot, true, true},    {vbInvisible, false, false},
               {vbInsideSolid, false, true}};
  for (const Case& c : cases) {
    pic->Cls();
    pic->SetDrawStyle(c.style);
    pic->Line(0, 750, 3000, 750);
    int black = 0;
    for (int px = 0; px < 200; ++px) black += At(px, 50) == kBlack;
    EXPECT_EQ(black > 0, c.drawn) << c.style;
    EXPECT_EQ(c.drawn && black < 190, c.gaps) << c.style << " " << black;
  }
  // Dashes apply to 1-pixel lines only; wider lines are solid.
  pic->Cls();
  pic->SetDrawStyle(vbDash);
  pic->SetDrawWidth(2);
  pic->Line(0, 750, 3000, 750);
  int black = 0;
  // Columns 0, 1, 198 and 199 are left out so the line's ends do not affect the count; all 196 in
  // between must be black.
  for (int px = 2; px < 198; ++px) black += At(px, 50) == kBlack;
  EXPECT_EQ(black, 196);
}

// Each DrawMode is checked against its bitwise formula; m cuts the result to 24 bits, since ~ also
// sets the bits above the colour.
TEST_F(PictureTest, DrawModesCombineThePenWithThePixels) {
  const Color d = RGB(0x12, 0x34, 0x56);
  const Color p = RGB(0xF0, 0x0F, 0xAA);
  const Color m = 0xFFFFFF;
  struct Case {
    int mode;
    Color expected;
  } cases[] = {
      {vbBlackness, 0},           {vbNotMergePen, ~(p | d) & m}, {vbMaskNotPen, ~p & d & m},
      {vbNotCopyPen, ~p & m},     {vbMaskPenNot, p & ~d & m},    {vbInvert, ~d & m},
      {vbXorPen, p ^ d},          {vbNotMaskPen, ~(p & d) & m},  {vbMaskPen, p & d},
      {vbNotXorPen, ~(p ^ d) & m}, {vbNop, d},                   {vbMergeNotPen, (~p | d) & m},
      {vbCopyPen, p},             {vbMergePenNot, (p | ~d) & m}, {vbMergePen, p | d},
      {vbWhiteness, m},
  };
  for (const Case& c : cases) {
    // A new back colour erases the whole drawing, so each mode starts again on plain d.
    pic->SetBackColor(d);
    pic->SetDrawMode(c.mode);
    pic->SetForeColor(p);
    pic->Line(0, 750, 3000, 750);
    EXPECT_EQ(At(100, 50), c.expected) << "mode " << c.mode;
    EXPECT_EQ(At(100, 40), d) << "mode " << c.mode;
    // Filled boxes and circles go through the same mode.
    pic->Line(150, 150, 450, 450, std::nullopt, Box::BF);
    EXPECT_EQ(At(20, 20), c.expected) << "box, mode " << c.mode;
  }
}

// Inverting or xoring the same pixels twice restores them, so two identical passes of a line, a
// ring and a filled box must leave the kept image unchanged.
TEST_F(PictureTest, InvertAndXorUndoThemselves) {
  pic->SetBackColor(RGB(10, 200, 30));
  const QImage before = pic->Image().copy();
  for (int mode : {vbInvert, vbXorPen, vbNotXorPen}) {
    pic->SetDrawMode(mode);
    pic->SetForeColor(RGB(77, 88, 99));
    for (int pass = 0; pass < 2; ++pass) {
      pic->Line(100, 100, 2900, 1400);
      pic->Circle(1500, 750, 600);
      pic->Line(300, 300, 900, 900, std::nullopt, Box::BF);
    }
    EXPECT_EQ(pic->Image(), before) << "mode " << mode;
  }
}

TEST_F(PictureTest, BoxesOutlineFillAndFilledBox) {
  // Pixel mode makes the box corners the exact pixels checked below.
  pic->SetScaleMode(vbPixels);
  const Color red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  // B with the default transparent fill: outline only.
  pic->Line(10, 10, 50, 50, red, Box::B);
  EXPECT_EQ(At(10, 30), red);
  EXPECT_EQ(At(50, 30), red);
  EXPECT_EQ(At(30, 10), red);
  EXPECT_EQ(At(30, 50), red);
  EXPECT_EQ(At(30, 30), kWhite);
  // A box, like a line, leaves the current point at its second corner.
  EXPECT_EQ(pic->CurrentX(), 50);
  // B with a solid fill in the fill colour.
  pic->SetFillStyle(vbFSSolid);
  pic->SetFillColor(blue);
  pic->Line(60, 10, 100, 50, red, Box::B);
  EXPECT_EQ(At(80, 30), blue);
  EXPECT_EQ(At(60, 30), red);
  // BF: filled with the line colour whatever the fill settings.
  pic->Line(150, 50, 110, 10, red, Box::BF);  // corners in any order
  EXPECT_EQ(At(130, 30), red);
  EXPECT_EQ(At(110, 10), red);
  EXPECT_EQ(At(150, 50), red);
  EXPECT_EQ(At(151, 30), kWhite);
  ASSERT_EQ(pic->draw_log.size(), 3u);
  EXPECT_EQ(pic->draw_log[0].kind, DrawKind::Box);
  EXPECT_EQ(pic->draw_log[2].kind, DrawKind::FilledBox);
  EXPECT_EQ(pic->draw_log[2].x1, 150);
}

// Sampling only 30..70 stays clear of the black outline at 20 and 80; every hatch pixel must have
// a hatch-coloured neighbour in its direction, and the density must lie between 1/16 and 1/2 of
// the 1600 sampled pixels.
TEST_F(PictureTest, HatchesRunTheirWay) {
  pic->SetScaleMode(vbPixels);
  // For each hatch: the neighbour offsets that continue a hatch line.
  struct Case {
    int style;
    int dx, dy;
  } cases[] = {{vbHorizontalLine, 1, 0}, {vbVerticalLine, 0, 1}, {vbUpwardDiagonal, 1, -1},
               {vbDownwardDiagonal, 1, 1}};
  for (const Case& c : cases) {
    pic->Cls();
    pic->SetFillStyle(c.style);
    pic->SetFillColor(RGB(0, 128, 0));
    pic->Line(20, 20, 80, 80, kBlack, Box::B);
    int on = 0, continued = 0;
    for (int y = 30; y < 70; ++y)
      for (int x = 30; x < 70; ++x) {
        if (At(x, y) != RGB(0, 128, 0)) continue;
        ++on;
        continued += At(x + c.dx, y + c.dy) == RGB(0, 128, 0);
      }
    EXPECT_GT(on, 40 * 40 / 16) << c.style;
    EXPECT_LT(on, 40 * 40 / 2) << c.style;
    EXPECT_EQ(continued, on) << c.style;
  }
}

TEST_F(PictureTest, CircleRadiusIsInHorizontalUnitsAndRoundOnScreen) {
  // 1 pixel a unit across and 2 down, so the centre (100, 25) is pixel (100, 50), and a radius of
  // 40 horizontal units is 40 pixels in both directions, reaching rows 10 and 90.
  pic->Scale(0, 0, 200, 50);  // 1 pixel per unit across, 2 down
  pic->Circle(100, 25, 40, RGB(255, 0, 0));
  EXPECT_EQ(pic->CurrentX(), 100);
  EXPECT_EQ(pic->CurrentY(), 25);
  EXPECT_EQ(At(140, 50), RGB(255, 0, 0));
  EXPECT_EQ(At(60, 50), RGB(255, 0, 0));
  EXPECT_EQ(At(100, 10), RGB(255, 0, 0));
  EXPECT_EQ(At(100, 90), RGB(255, 0, 0));
  EXPECT_EQ(At(100, 50), kWhite);
  // Aspect 0.5: half as tall; aspect 2: the radius is the height.
  pic->Cls();
  // With aspect 0.5 the height is half the width: 20 pixels, so the top is at row 30 and row 10
  // stays white.
  pic->Circle(100, 25, 40, std::nullopt, std::nullopt, std::nullopt, 0.5);
  EXPECT_EQ(At(140, 50), kBlack);
  EXPECT_EQ(At(100, 30), kBlack);
  EXPECT_EQ(At(100, 10), kWhite);
  pic->Cls();
  // With aspect 2 the radius is the height: 40 pixels tall and 20 wide, so the ring crosses x 120
  // and not 140.
  pic->Circle(100, 25, 40, std::nullopt, std::nullopt, std::nullopt, 2);
  EXPECT_EQ(At(100, 10), kBlack);
  EXPECT_EQ(At(120, 50), kBlack);
  EXPECT_EQ(At(140, 50), kWhite);
  const DrawCall& c = pic->draw_log.back();
  EXPECT_EQ(c.kind, DrawKind::Circle);
  EXPECT_EQ(c.radius, 40);
  EXPECT_EQ(c.aspect, 2);
  EXPECT_FALSE(c.start.has_value());
}

TEST_F(PictureTest, ArcsRunCounterClockwiseOnScreenAndNegativeAnglesDrawRadii) {
  pic->SetScaleMode(vbPixels);
  // Whether the ring passes within a pixel of the point at this angle.
  auto on_circle = [&](double angle) {
    return Near(static_cast<int>(std::lround(100 + 40 * std::cos(angle))),
                static_cast<int>(std::lround(50 - 40 * std::sin(angle))), kBlack);
  };
  // Quarter from 0 to π/2: the upper right quarter.
  pic->Circle(100, 50, 40, std::nullopt, 0, kPi / 2);
  EXPECT_TRUE(on_circle(kPi / 4));
  EXPECT_FALSE(on_circle(-kPi / 4));
  EXPECT_FALSE(on_circle(3 * kPi / 4));
  EXPECT_FALSE(Near(120, 50, kBlack));  // no radius
  // From 3π/2 to π/2 wraps through 0: the right half.
  pic->Cls();
  pic->Circle(100, 50, 40, std::nullopt, 3 * kPi / 2, kPi / 2);
  EXPECT_TRUE(on_circle(0));
  EXPECT_TRUE(on_circle(-kPi / 3));
  EXPECT_TRUE(on_circle(kPi / 3));
  EXPECT_FALSE(on_circle(kPi));
  EXPECT_FALSE(on_circle(2 * kPi / 3));
  // Negative start: a radius to the start point (0 -> right).
  pic->Cls();
  // -0.0001 is almost 0, so the start lies at 3 o'clock and its radius passes through (120, 50);
  // the end is positive, so no radius goes up to (100, 30).
  pic->Circle(100, 50, 40, std::nullopt, -0.0001, kPi / 2);
  EXPECT_TRUE(Near(120, 50, kBlack));
  EXPECT_FALSE(Near(100, 30, kBlack));
  // Both negative: a pie, filled with the fill style.
  pic->Cls();
  pic->SetFillStyle(vbFSSolid);
  pic->SetFillColor(RGB(0, 0, 255));
  // Both ends negative: the arc runs from π/2 (up) to π (left) with both radii, and the pie is
  // filled solid, so the upper-left point (85, 35) is blue while the lower-right stays white.
  pic->Circle(100, 50, 40, std::nullopt, -kPi / 2, -kPi);
  EXPECT_TRUE(Near(100, 30, kBlack));  // radii up (π/2) and left (π)
  EXPECT_TRUE(Near(80, 50, kBlack));
  EXPECT_EQ(At(85, 35), RGB(0, 0, 255));  // inside the upper left quarter
  EXPECT_EQ(At(115, 65), kWhite);
  EXPECT_FALSE(Near(120, 50, kBlack));
  // The log keeps the angles as given, signs included.
  EXPECT_EQ(pic->draw_log.back().start, -kPi / 2);
  EXPECT_EQ(pic->draw_log.back().end, -kPi);
}

TEST_F(PictureTest, CircleFillFollowsFillStyle) {
  pic->SetScaleMode(vbPixels);
  // The default FillStyle is transparent, so the centre of the first circle stays white.
  pic->Circle(50, 50, 30);
  EXPECT_EQ(At(50, 50), kWhite);
  pic->SetFillStyle(vbFSSolid);
  pic->SetFillColor(RGB(0, 200, 0));
  pic->Circle(150, 50, 30);
  EXPECT_EQ(At(150, 50), RGB(0, 200, 0));
  EXPECT_EQ(pic->draw_log.back().pen.fill_style, vbFSSolid);
  EXPECT_EQ(pic->draw_log.back().pen.fill_color, RGB(0, 200, 0));
}

TEST_F(PictureTest, PSetPaintsOnePointAndMovesThere) {
  pic->Scale(0, 0, 100, 50);
  // (10, 10) at 2 pixels a unit is pixel (20, 20), and exactly one pixel takes the colour.
  pic->PSet(10, 10, RGB(1, 2, 3));
  EXPECT_EQ(At(20, 20), RGB(1, 2, 3));
  EXPECT_EQ(CountPixels(RGB(1, 2, 3)), 1);
  // Step(5, 0) from (10, 10) is (15, 10), pixel (30, 20), drawn in the fore colour since no colour
  // is given.
  pic->PSet(Step(5, 0));
  EXPECT_EQ(At(30, 20), kBlack);
  EXPECT_EQ(pic->CurrentX(), 15);
  pic->SetDrawWidth(5);
  pic->PSet(50, 25, RGB(9, 9, 9));
  // A 5-pixel pen paints a spot larger than 3 x 3.
  EXPECT_GT(CountPixels(RGB(9, 9, 9)), 9);
  EXPECT_EQ(pic->draw_log[1].kind, DrawKind::PSet);
  EXPECT_EQ(pic->draw_log[1].x1, 15);
}

TEST_F(PictureTest, PrintPutsTheTopLeftAtTheCurrentPointThenGoesToTheNextLine) {
  pic->Scale(0, 0, 100, 50);
  pic->SetFontName("Times New Roman");
  pic->SetFontSize(12);
  pic->SetForeColor(RGB(255, 0, 0));
  pic->SetCurrentX(20);
  pic->SetCurrentY(10);
  const double w = pic->TextWidth("Hello"), h = pic->TextHeight("Hello");
  pic->Print("Hello");
  // With the line ended, x returns to the left edge, which is 0 here, and y moves down one text
  // height.
  EXPECT_EQ(pic->CurrentX(), 0);
  EXPECT_DOUBLE_EQ(pic->CurrentY(), 10 + h);
  // Ink lies inside the text box and nowhere else.
  int inside = 0;
  const QImage& img = pic->Displayed();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (At(x, y) == kWhite) continue;
      // The text's top-left is pixel (40, 20); at 2 pixels a unit its box is w * 2 by h * 2
      // pixels, with one extra column allowed.
      const bool in = x >= 40 && x < 40 + w * 2 + 1 && y >= 20 && y < 20 + h * 2;
      EXPECT_TRUE(in) << x << "," << y;
      inside += in;
    }
  EXPECT_GT(inside, 20);
  // Text sizes in scale units follow the scale (2 pixels a unit here).
  pic->Scale();
  // Back in twips, a size of w units at 2 pixels a unit is w * 2 pixels, or w * 2 * 15 twips; two
  // lines are twice one line's height.
  EXPECT_DOUBLE_EQ(pic->TextWidth("Hello"), w * 2 * 15);
  EXPECT_DOUBLE_EQ(pic->TextHeight("Hello"), h * 2 * 15);
  EXPECT_DOUBLE_EQ(pic->TextHeight("a\nb"), 2 * h * 2 * 15);
  EXPECT_EQ(pic->TextWidth(""), 0);
  const double plain = pic->TextWidth("WWWW");
  pic->SetFontBold(true);
  EXPECT_GT(pic->TextWidth("WWWW"), plain);

  // Print text; keeps the line.
  pic->SetCurrentX(100);
  pic->SetCurrentY(200);
  pic->Print("ab", false);
  EXPECT_DOUBLE_EQ(pic->CurrentX(), 100 + pic->TextWidth("ab"));
  EXPECT_EQ(pic->CurrentY(), 200);

  // The first log entry is the earlier Print, with the position, font and colour in force when it
  // was called.
  const DrawCall& c = pic->draw_log.front();
  EXPECT_EQ(c.kind, DrawKind::Print);
  EXPECT_EQ(c.text, "Hello");
  EXPECT_EQ(c.x1, 20);
  EXPECT_EQ(c.y1, 10);
  EXPECT_EQ(c.font.size, 12);
  EXPECT_EQ(c.color, RGB(255, 0, 0));
}

TEST_F(PictureTest, PrintOfEmptyTextOnlyMovesDownAndChineseTextDraws) {
  pic->SetCurrentY(100);
  // Empty text paints nothing but still moves down one line.
  pic->Print("");
  EXPECT_EQ(CountPixels(kWhite), 200 * 100);
  EXPECT_DOUBLE_EQ(pic->CurrentY(), 100 + pic->TextHeight(""));
  pic->SetFontName("宋体");
  // The non-white count shows text in a Chinese-named font produces ink.
  pic->Print("求 解 结 果");
  EXPECT_LT(CountPixels(kWhite), 200 * 100 - 20);
}

TEST_F(PictureTest, SymbolFontPrintsGreek) {
  pic->SetFontName("Symbol");
  pic->SetFontSize(16.5);
  // The image printed with the Symbol font must equal σ printed in Times New Roman, and differ
  // from a plain s, while the log keeps the text as given.
  pic->Print("s");
  const QImage symbol = pic->Image().copy();
  EXPECT_EQ(pic->draw_log.back().text, "s");
  pic->Cls();
  pic->SetFontName("Times New Roman");
  pic->Print(QString::fromUtf8("σ"));
  EXPECT_EQ(pic->Image(), symbol);
  pic->Cls();
  pic->Print("s");
  EXPECT_NE(pic->Image(), symbol);
}

TEST_F(PictureTest, OpaqueTextPaintsTheBackColourBehind) {
  pic->SetBackColor(RGB(0, 0, 255));
  // With FontTransparent off, the text cell is painted in the back colour; the green box drawn
  // after the last back colour change covers the whole area, so blue at the text's top-left can
  // only come from that cell.
  pic->SetFontTransparent(false);
  pic->SetBackColor(RGB(0, 0, 255));
  pic->Line(0, 0, 3000, 1500, RGB(0, 255, 0), Box::BF);
  pic->SetCurrentX(0);
  pic->SetCurrentY(0);
  pic->Print("i");
  EXPECT_EQ(At(0, 0), RGB(0, 0, 255));
}

TEST_F(PictureTest, ClsClearsTheDrawingAndKeepsTheSettings) {
  // A 20 x 10 yellow background picture sits at the top-left and must survive Cls, so exactly 200
  // pixels stay non-white.
  QImage background(20, 10, QImage::Format_RGB32);
  background.fill(QColor(255, 255, 0));
  pic->SetPicture(background);
  pic->Scale(0, 0, 100, 50);
  pic->SetDrawWidth(3);
  pic->SetForeColor(RGB(1, 1, 1));
  pic->SetFillStyle(vbCross);
  pic->SetFillColor(RGB(2, 2, 2));
  pic->SetDrawMode(vbXorPen);
  pic->SetDrawStyle(vbDot);
  pic->SetFontName("楷体_GB2312");
  pic->SetFontSize(14);
  // The settings are all changed and something is drawn before Cls, so the checks below show Cls
  // keeps every setting while clearing the drawing and the current point.
  pic->Line(0, 0, 100, 50, std::nullopt, Box::BF);
  pic->SetCurrentX(33);
  pic->Cls();
  EXPECT_EQ(pic->Pen(), (PenState{RGB(1, 1, 1), 3, vbDot, vbXorPen, vbCross, RGB(2, 2, 2)}));
  EXPECT_EQ(pic->FontName(), "楷体_GB2312");
  EXPECT_EQ(pic->FontSize(), 14);
  EXPECT_EQ(pic->ScaleWidth(), 100);
  EXPECT_EQ(pic->CurrentX(), 0);
  EXPECT_EQ(pic->CurrentY(), 0);
  EXPECT_EQ(At(5, 5), RGB(255, 255, 0));  // the background picture stays
  EXPECT_EQ(At(50, 50), kWhite);
  EXPECT_EQ(CountPixels(kWhite), 200 * 100 - 20 * 10);
  EXPECT_EQ(pic->draw_log.back().kind, DrawKind::Cls);
}

TEST_F(PictureTest, AutoRedrawKeepsTheDrawingInTheImage) {
  pic->Line(0, 750, 3000, 750);
  EXPECT_EQ(pic->Image().pixelColor(100, 50), QColor(0, 0, 0));
  // Without AutoRedraw the drawing shows but the kept image stays as it was;
  // Cls wipes what is shown back to the kept image.
  pic->SetAutoRedraw(false);
  // With AutoRedraw off, this vertical line shows but is not written to the kept image.
  pic->Line(1500, 0, 1500, 1500);
  EXPECT_EQ(At(100, 10), kBlack);
  EXPECT_EQ(pic->Image().pixelColor(100, 10), QColor(255, 255, 255));
  // Cls without AutoRedraw shows the kept image again: the vertical line goes, and the horizontal
  // line drawn earlier with AutoRedraw on stays at (50, 50).
  pic->Cls();
  EXPECT_EQ(At(100, 10), kWhite);
  EXPECT_EQ(At(50, 50), kBlack);
  // Cls with AutoRedraw clears the kept image.
  pic->SetAutoRedraw(true);
  pic->Cls();
  EXPECT_EQ(CountPixels(kWhite), 200 * 100);
  // A new back colour erases as well.
  pic->Line(0, 750, 3000, 750);
  pic->SetBackColor(RGB(9, 9, 9));
  EXPECT_EQ(CountPixels(RGB(9, 9, 9)), 200 * 100);
}

TEST_F(PictureTest, DrawingOnAPictureWithoutSizeDrawsNothingAndNeverInfinities) {
  // A zero-width picture has no pixels; calls are still recorded (three entries) but paint
  // nothing, and Print must not push CurrentY to an infinite value.
  pic->Move(0, 0, 0, 1500);
  EXPECT_EQ(pic->ScaleWidth(), 0);
  pic->Line(0, 0, 100, 100);
  pic->Circle(10, 10, 5);
  pic->Print("x");
  EXPECT_EQ(pic->draw_log.size(), 3u);
  EXPECT_TRUE(std::isfinite(pic->CurrentY()));
  // A user scale over no pixels: sizes in it cannot be measured.
  pic->Scale(0, 0, 500, 100);
  EXPECT_EQ(ErrorNumber([&] { pic->TextWidth("x"); }), 11);
  EXPECT_EQ(ErrorNumber([&] { pic->Print("x", false); }), 11);
  // An empty image cannot be saved, so SavePng reports false.
  EXPECT_FALSE(pic->SavePng(QString::fromStdString((std::filesystem::temp_directory_path() / "none.png").string())));
}

TEST_F(PictureTest, SavesWhatIsShownAsPng) {
  pic->Circle(1500, 750, 600, RGB(200, 0, 100));
  const auto path = std::filesystem::path(::testing::TempDir()) / "picture_test.png";
  ASSERT_TRUE(pic->SavePng(QString::fromStdString(path.string())));
  QImage loaded(QString::fromStdString(path.string()));
  // The saved file, converted to the shown image's format, must match pixel for pixel.
  EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32), pic->Displayed());
}

TEST_F(PictureTest, MouseEventsComeInScaleUnits) {
  pic->SetBorderStyle(1);
  // The drawing area is 196 x 96 inside the border; 98 x 48 units makes 2 pixels a unit.
  pic->Scale(0, 0, 98, 48);  // 2 pixels a unit over the 196 x 96 drawing area
  std::vector<std::tuple<std::string, int, int, double, double>> got;
  pic->MouseDown = [&](int b, int s, double x, double y) { got.emplace_back("down", b, s, x, y); };
  pic->MouseUp = [&](int b, int s, double x, double y) { got.emplace_back("up", b, s, x, y); };
  pic->MouseMove = [&](int b, int s, double x, double y) { got.emplace_back("move", b, s, x, y); };
  int clicks = 0;
  pic->Click = [&] { ++clicks; };
  // Widget point (22, 12) is area pixel (20, 10), which is (10, 5) in units.
  const QPointF at(2 + 20, 2 + 10);
  QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
  QApplication::sendEvent(pic.get(), &press);
  // The move reports the buttons held (right, 2) rather than the event's own button, and 4 more
  // pixels are 2 units, so x is 12.
  QMouseEvent move(QEvent::MouseMove, at + QPointF(4, 0), at, Qt::NoButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(pic.get(), &move);
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::RightButton, Qt::NoButton, Qt::ControlModifier);
  QApplication::sendEvent(pic.get(), &release);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], std::make_tuple(std::string("down"), 2, 1, 10.0, 5.0));
  EXPECT_EQ(got[1], std::make_tuple(std::string("move"), 2, 0, 12.0, 5.0));
  EXPECT_EQ(got[2], std::make_tuple(std::string("up"), 2, 2, 10.0, 5.0));
  // A press followed by a release on the box gives one Click.
  EXPECT_EQ(clicks, 1);
}

TEST_F(PictureTest, KeysReachTheFocusedBoxAndAnErrorInAHandlerIsShown) {
  // Services collects the message boxes the platform would show; the error raised by the handler
  // is expected to appear there as a single box.
  testing::Services services;
  std::vector<std::pair<int, int>> downs;
  std::vector<int> presses;
  pic->KeyDown = [&](int& code, int shift) { downs.emplace_back(code, shift); };
  pic->KeyPress = [&](int& ascii) {
    presses.push_back(ascii);
    if (ascii == 'x') throw RuntimeError(5, "x");
  };
  QTest::keyClick(pic.get(), Qt::Key_Escape);
  QTest::keyClick(pic.get(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(pic.get(), Qt::Key_X);
  ASSERT_FALSE(downs.empty());
  EXPECT_EQ(downs[0], std::make_pair(27, 0));
  // Holding Ctrl first sends a KeyDown of its own, so the Ctrl+A entry (65 with shift 2) is
  // searched for rather than read at a fixed index.
  EXPECT_NE(std::find(downs.begin(), downs.end(), std::make_pair(65, 2)), downs.end());  // after Ctrl itself
  EXPECT_EQ(presses, (std::vector<int>{27, 1, 'x'}));  // Ctrl+A is character 1
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].title, "运行错误");
  // SetFocus on a hidden box must return without effect.
  pic->hide();
  pic->SetFocus();  // hidden: nothing happens
}

TEST_F(PictureTest, ChildPicturesArePlacedInTheContainersScale) {
  pic->SetBorderStyle(1);
  pic->Scale(0, 0, 98, 48);
  auto* child = new PictureBox(pic.get());
  // In the container's user scale of 2 pixels a unit, (10, 5, 20, 10) becomes 20, 10, 40 and 20
  // pixels, shifted by the container's 2-pixel border; Width still reads 20 container units.
  child->Move(10, 5, 20, 10);
  EXPECT_EQ(child->geometry(), QRect(2 + 20, 2 + 10, 40, 20));
  EXPECT_EQ(child->Width(), 20);
  // In twips the child sits inside the border as well.
  pic->Scale();
  // In twips, 150, 300, 600 and 450 divide by 15 to 10, 20, 40 and 30 pixels, again inside the
  // border.
  child->Move(150, 300, 600, 450);
  EXPECT_EQ(child->geometry(), QRect(2 + 10, 2 + 20, 40, 30));
  EXPECT_EQ(child->Width(), 600);
  child->ZOrder(1);
  child->ZOrder(0);
}

// The regions a widget is asked to paint.
class PaintRecorder : public QObject {
 public:
  // Returning false from the filter lets the widget still handle each paint event; only its region
  // is collected.
  explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  // The number of pixels painted.
  qint64 Area() const {
    qint64 n = 0;
    // QRegion's rectangles do not overlap, so summing their areas counts each pixel once.
    for (const QRect& r : painted) n += qint64(r.width()) * r.height();
    return n;
  }
  QRegion painted;
};

// A large bordered picture in a shown window.
class PictureRepaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApp();
    window = std::make_unique<QWidget>();
    window->resize(1000, 720);
    big = new PictureBox(window.get());
    // 300, 450, 14400 and 10200 twips are 20, 30, 960 and 680 pixels; the 2-pixel border leaves
    // 956 x 676 at (22, 32) in the window.
    big->Move(15 * 20, 15 * 30, 15 * 960, 15 * 680);  // drawing area 956 x 676 at (22, 32)
    big->SetBackColor(kWhite);
    big->Scale(0, 0, 956, 676);  // one unit a pixel
    window->show();
    // Comparisons with the screen need the window really mapped, hence the wait of up to 60
    // seconds before any drawing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 60000));
    QCoreApplication::processEvents();
  }
  // What the window system shows of the drawing area.
  QImage OnScreen() const {
    // The grab is taken in window coordinates, skipping the box's border, so it matches the
    // drawing area pixel for pixel.
    return window->windowHandle()
        ->screen()
        ->grabWindow(window->winId(), big->x() + 2, big->y() + 2, 956, 676)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  std::unique_ptr<QWidget> window;
  PictureBox* big = nullptr;
};

TEST_F(PictureRepaintTest, OneLineRepaintsOnlyAroundIt) {
  PaintRecorder recorder(*big);
  big->Line(100, 200, 160, 230, kBlack);
  QCoreApplication::processEvents();
  ASSERT_FALSE(recorder.painted.isEmpty());
  // The line's pixels, in the box's coordinates, and a few pixels around them.
  const QRect line(2 + 100, 2 + 200, 61, 31);
  EXPECT_TRUE(recorder.painted.contains(line.topLeft()));
  EXPECT_TRUE(recorder.painted.contains(line.bottomRight()));
  EXPECT_TRUE(line.adjusted(-8, -8, 8, 8).contains(recorder.painted.boundingRect()))
      << recorder.painted.boundingRect().x() << "," << recorder.painted.boundingRect().y() << " "
      << recorder.painted.boundingRect().width() << "x" << recorder.painted.boundingRect().height();
  // The bound is the line's box grown by 8 pixels each way: 77 x 47, compared with about 650,000
  // pixels for a full repaint.
  EXPECT_LT(recorder.Area(), 77 * 47) << "of " << 960 * 680;

  // Text, a point and a circle: each only its own place.
  for (const auto& draw : std::vector<std::function<QRect()>>{
           [&] {
             big->SetCurrentX(500), big->SetCurrentY(100);
             big->Print("第 20杆");
             return QRect(2 + 500, 2 + 100, static_cast<int>(big->TextWidth("第 20杆")) + 1,
                          static_cast<int>(big->TextHeight("第 20杆")) + 1);
           },
           [&] {
             big->PSet(700, 600, kBlack);
             return QRect(2 + 700, 2 + 600, 1, 1);
           },
           [&] {
             big->SetDrawWidth(3);
             big->Circle(300, 500, 40, kBlack);
             big->SetDrawWidth(1);
             // The circle of radius 40 at (300, 500) spans 260..340 both ways, 81 pixels; the
             // 3-pixel pen stays within the 8-pixel margin.
             return QRect(2 + 260, 2 + 460, 81, 81);
           }}) {
    recorder.painted = QRegion();
    const QRect drawn = draw();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.painted.contains(drawn.center()));
    EXPECT_TRUE(drawn.adjusted(-8, -8, 8, 8).contains(recorder.painted.boundingRect()));
  }

  // A region the window system exposes is painted from the image, and the
  // whole drawing area after a clearing.
  recorder.painted = QRegion();
  // A region exposed from outside is repainted exactly, no more.
  big->update(QRect(400, 300, 50, 40));
  QCoreApplication::processEvents();
  EXPECT_EQ(recorder.painted, QRegion(400, 300, 50, 40));
  recorder.painted = QRegion();
  big->Cls();
  QCoreApplication::processEvents();
  // Cls repaints the whole drawing area, the widget minus its 2-pixel border.
  EXPECT_EQ(recorder.painted, QRegion(big->rect().adjusted(2, 2, -2, -2)));
}

// Painted piece by piece, the window shows what the box holds, at every step
// of an animation and across a switch of AutoRedraw.
TEST_F(PictureRepaintTest, TheWindowShowsTheDrawingAtEveryStep) {
  // With AutoRedraw off, each step draws only on the shown image, so every eighth step the screen
  // grab must still match what the box shows.
  big->SetAutoRedraw(false);
  for (int j = 0; j <= 40; ++j) {
    big->Line(20 + 20 * j, 600, 20 + 20 * j, 600 - 12 * j - (j % 3) * 30, RGB(255, 0, 0));
    if (j < 40) big->Line(20 + 20 * j, 600 - 12 * j, 40 + 20 * j, 588 - 12 * j, RGB(255, 0, 0));
    if (j % 10 == 0) {
      big->SetCurrentX(20 + 20 * j), big->SetCurrentY(620);
      big->Print(std::to_string(j));
    }
    QCoreApplication::processEvents();
    if (j % 8 == 0) {
      ASSERT_EQ(OnScreen(), big->Displayed().convertToFormat(QImage::Format_RGB32)) << "step " << j;
    }
  }
  // Back to the kept image, which holds none of it.
  big->SetAutoRedraw(true);
  big->Line(5, 5, 30, 5, kBlack);
  QCoreApplication::processEvents();
  // (500, 400) lies on the bar of j = 24, drawn from y 600 up to 312; it reads white because
  // drawing with AutoRedraw back on shows the kept image, which holds none of the animation.
  EXPECT_EQ(big->Point(500, 400), kWhite);
  EXPECT_EQ(OnScreen(), big->Displayed().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace platform
