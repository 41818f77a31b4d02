/*
 * Tests the support symbols DrawFixed, DrawPin, DrawRoller and DrawSlide. Each test draws onto a
 * fresh 8400 by 7650 PictureBox whose draw_log records the primitives drawn. Expected coordinates
 * are scaled by 500 / W in x and 500 / H in y, so every check works in a 500-unit space on both
 * axes. S, the symbol size in that space, is 500 · size / W. The tests check the count and order
 * of log entries, the thick base and thin 45° hatching, which side of the anchor each angle puts
 * the symbol on, and the pen and fill state the drawing leaves behind.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/qt/testing.h"
#include "topics/kit/draw_func.h"

namespace kit::draw_func {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;

// Picture size in twips; the scale factor 500 / W turns a 400-twip symbol into S ≈ 23.81.
constexpr float W = 8400, H = 7650;
// Absolute tolerance for coordinates in the scaled 500-unit space.
constexpr double kTol = 1e-3;
// The colour each test passes as its 70, 22, 224 arguments; thin lines and the final ForeColor
// must equal it.
const platform::Color kSymbol = RGB(70, 22, 224);

class SupportsTest : public ::testing::Test {
 protected:
  // Each test gets a new picture, so draw state and log entries from an earlier test cannot leak
  // in.
  void SetUp() override {
    platform::testing::EnsureApp();
    pic = std::make_unique<PictureBox>();
    pic->Move(0, 0, W, H);
    pic->SetAutoRedraw(true);
  }
  // Filters the log by kind; the pointers point into draw_log and stay valid only until the log is
  // cleared or the picture replaced.
  std::vector<const DrawCall*> Calls(DrawKind kind) const {
    std::vector<const DrawCall*> out;
    for (const DrawCall& c : pic->draw_log)
      if (c.kind == kind) out.push_back(&c);
    return out;
  }

  std::unique_ptr<PictureBox> pic;
};

TEST_F(SupportsTest, FixedAt90HasACentredBaseAndHatchingBelowAt45Degrees) {
  const float x = W / 6, y = 3 * H / 4;
  // Set to 5 before drawing so the checks below show the symbol picks its own widths, 2 for the
  // base and 1 for hatching, and leaves 1 behind.
  pic->SetDrawWidth(5);
  DrawFixed(*pic, x, y, 90, 400, 70, 22, 224);
  // Anchor and size in the scaled space: X = 500·1400/8400 ≈ 83.33, Y = 500·5737.5/7650 = 375, S ≈
  // 23.81.
  const double X = 500.0 * x / W, Y = 500.0 * y / H, S = 500.0 * 400 / W;
  ASSERT_NEAR(S, 23.81, 0.01);
  const auto& log = pic->draw_log;
  // m = round(95.24) \ 3 = 31: stations 0, 3, ..., 30, all drawn.
  ASSERT_EQ(log.size(), 1u + 11u);
  // At 90 the base is horizontal and centred on the anchor, from X − S/2 to X + S/2 at height Y.
  EXPECT_EQ(log[0].pen.draw_width, 2);
  EXPECT_NEAR(log[0].x1, X - S / 2, kTol);
  EXPECT_NEAR(log[0].x2, X + S / 2, kTol);
  EXPECT_NEAR(log[0].y1, Y, kTol);
  EXPECT_NEAR(log[0].y2, Y, kTol);
  // Each hatch station i starts on the base at p0x + i; third ≈ 7.94 is how far below the base a
  // hatch line may reach.
  const double p0x = X - S / 2, third = S / 3;
  for (int k = 0; k < 11; ++k) {
    const DrawCall& c = log[1 + k];
    const int i = 3 * k;
    SCOPED_TRACE(i);
    EXPECT_EQ(c.pen.draw_width, 1);
    EXPECT_EQ(c.color, kSymbol);
    // The three branches clip each 45° line to a strip S wide and S/3 deep: short lines from the
    // base start, full-depth ones, then ones starting on the strip's right edge.
    if (i < third) {  // 0, 3, 6
      EXPECT_NEAR(c.x1, p0x + i, kTol);
      EXPECT_NEAR(c.y1, Y, kTol);
      EXPECT_NEAR(c.x2, p0x, kTol);
      EXPECT_NEAR(c.y2, Y + i, kTol);
    } else if (i < S) {  // 9 to 21
      EXPECT_NEAR(c.x1, p0x + i, kTol);
      EXPECT_NEAR(c.y1, Y, kTol);
      EXPECT_NEAR(c.x2, p0x + i - third, kTol);
      EXPECT_NEAR(c.y2, Y + third, kTol);
    } else {  // 24, 27, 30
      EXPECT_NEAR(c.x1, p0x + S, kTol);
      EXPECT_NEAR(c.y1, Y + i - S, kTol);
      EXPECT_NEAR(c.x2, p0x + i - third, kTol);
      EXPECT_NEAR(c.y2, Y + third, kTol);
    }
    EXPECT_NEAR((c.x2 - c.x1) + (c.y2 - c.y1), 0, kTol);  // along u − t: 45°
    EXPECT_GE(std::min(c.y1, c.y2), Y - kTol);             // below the base
  }
  // Station 0 is a point but is still logged, which is why the count includes it.
  EXPECT_NEAR(log[1].x1, log[1].x2, kTol);  // station 0 has no length
  EXPECT_NEAR(log[1].y1, log[1].y2, kTol);
  // The drawing leaves width 1, copy-pen mode and the symbol colour on the picture, so later
  // drawing inherits them.
  EXPECT_EQ(pic->DrawWidth(), 1);
  EXPECT_EQ(pic->DrawMode(), platform::vbCopyPen);
  EXPECT_EQ(pic->ForeColor(), kSymbol);

  // At 270 the hatching lies above.
  pic->ClearDrawLog();
  // Same anchor turned to 270: every hatch line must end at or above the base height Y.
  DrawFixed(*pic, x, y, 270, 400, 70, 22, 224);
  for (size_t k = 1; k < pic->draw_log.size(); ++k) {
    EXPECT_LE(std::max(pic->draw_log[k].y1, pic->draw_log[k].y2), Y + kTol);
  }
}

TEST_F(SupportsTest, LastStationDrawsNothingWhenItIsAMultipleOf3NotBelowS) {
  // Size 151.2 twips: S = 9, m = 36 \ 3 = 12; stations 0, 3, 6, 9 and 12 (nothing).
  DrawFixed(*pic, W / 2, H / 2, 90, 151.2f, 0, 0, 0);
  // One base plus four hatch lines; station 0 still counts although it has no length, while
  // station 12 adds no entry.
  EXPECT_EQ(pic->draw_log.size(), 1u + 4u);
}

TEST_F(SupportsTest, PinHasLegsBaseAndHatching) {
  // Pin at 90: two legs from the apex at the anchor down to Y + w, with w = 2S/3 ≈ 15.87, then the
  // base and hatching shifted down by w.
  DrawPin(*pic, W / 6, 3 * H / 4, 90, 400, 70, 22, 224);
  const double X = 500.0 / 6, Y = 500.0 * 3 / 4, S = 500.0 * 400 / W, w = 2 * S / 3;
  const auto& log = pic->draw_log;
  // Two legs, one base and the same 11 hatch stations as the fixed support.
  ASSERT_EQ(log.size(), 2u + 1u + 11u);
  EXPECT_NEAR(log[0].x2, X + w / 2, kTol);
  EXPECT_NEAR(log[0].y2, Y + w, kTol);
  EXPECT_NEAR(log[1].x2, X - w / 2, kTol);
  EXPECT_NEAR(log[1].y2, Y + w, kTol);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(log[i].x1, X, kTol);
    EXPECT_NEAR(log[i].y1, Y, kTol);
  }
  EXPECT_EQ(log[2].pen.draw_width, 2);
  EXPECT_NEAR(log[2].x1, X - S / 2, kTol);
  EXPECT_NEAR(log[2].x2, X + S / 2, kTol);
  EXPECT_NEAR(log[2].y1, Y + w, kTol);
  EXPECT_NEAR(log[3].x1, X - S / 2, kTol);  // hatching starts at the base start
  EXPECT_NEAR(log[3].y1, Y + w, kTol);
}

TEST_F(SupportsTest, RollersAt0And180FaceRightAndLeft) {
  const float x = W / 6, y = H / 4;
  // w = 2S/3 is the distance from the apex to the base line along the symbol's axis.
  const double X = 500.0 / 6, Y = 500.0 / 4, S = 500.0 * 400 / W, w = 2 * S / 3;
  DrawRoller(*pic, x, y, 0, 400, 70, 22, 224);
  const size_t first = pic->draw_log.size();
  DrawRoller(*pic, x, y, 180, 400, 70, 22, 224);
  // Per roller: three thin lines (two legs and the cross line), one wheel, one base and 11 hatch
  // lines.
  ASSERT_EQ(first, 3u + 1u + 1u + 11u);
  ASSERT_EQ(pic->draw_log.size(), 2 * first);
  // Entries before first belong to the roller at 0 and must lie right of X; the rest belong to the
  // one at 180 and must lie left of it.
  for (size_t k = 0; k < pic->draw_log.size(); ++k) {
    const DrawCall& c = pic->draw_log[k];
    const double side = k < first ? 1 : -1;
    // x1 is checked for every kind because a circle logs its centre there; x2 is checked only for
    // lines.
    EXPECT_GE(side * (c.x1 - X), -kTol) << k;
    if (c.kind == DrawKind::Line) {
      EXPECT_GE(side * (c.x2 - X), -kTol) << k;
    }
  }
  // Along the axis from the apex: cross line at S/3, wheel from 11S/30 to
  // 19S/30, base line at 2S/3.
  const auto& log = pic->draw_log;
  EXPECT_NEAR(log[2].x1, X + S / 3, kTol);
  EXPECT_NEAR(log[2].x2, X + S / 3, kTol);
  EXPECT_NEAR(log[2].y1, Y + S / 3, kTol);  // t points up at 0°
  EXPECT_NEAR(log[2].y2, Y - S / 3, kTol);
  EXPECT_EQ(log[2].pen.draw_width, 1);
  ASSERT_EQ(log[3].kind, DrawKind::Circle);
  // The wheel's centre is X + S/2 and its radius 4S/30 ≈ 3.17, which puts its edges at 11S/30 and
  // 19S/30.
  EXPECT_NEAR(log[3].x1 - log[3].radius, X + 11 * S / 30, kTol);
  EXPECT_NEAR(log[3].x1 + log[3].radius, X + 19 * S / 30, kTol);
  EXPECT_NEAR(log[3].y1, Y, kTol);
  EXPECT_NEAR(log[4].x1, X + w, kTol);
  EXPECT_EQ(log[4].pen.draw_width, 2);
  EXPECT_NEAR(log[first + 3].x1, X - S / 2, kTol);  // the left roller's wheel
}

TEST_F(SupportsTest, SlideAt270HasABoxAboveAndWallsHatchedOutwards) {
  const float x = W / 6, y = H / 4, d = 400;
  // d = 400 gives S ≈ 23.81, so the box spans ±7.94 about X and reaches 19.05 up from Y.
  const double X = 500.0 / 6, Y = 500.0 / 4, S = 500.0 * d / W;
  DrawSlide(*pic, x, y, 270, d, 70, 22, 224);
  const auto boxes = Calls(DrawKind::Box);
  const auto wheels = Calls(DrawKind::Circle);
  ASSERT_EQ(boxes.size(), 1u);
  ASSERT_EQ(wheels.size(), 4u);
  const DrawCall& box = *boxes[0];
  EXPECT_NEAR(std::min(box.x1, box.x2), X - S / 3, kTol);
  EXPECT_NEAR(std::max(box.x1, box.x2), X + S / 3, kTol);
  EXPECT_NEAR(std::max(box.y1, box.y2), Y, kTol);
  EXPECT_NEAR(std::min(box.y1, box.y2), Y - 0.8 * S, kTol);
  // Wheel centres in log order: the right column, then the left, each nearer the anchor first;
  // radius S/15 ≈ 1.59.
  const double wheel_at[4][2] = {{X + 2 * S / 5, Y - 4 * S / 15},
                                 {X + 2 * S / 5, Y - 8 * S / 15},
                                 {X - 2 * S / 5, Y - 4 * S / 15},
                                 {X - 2 * S / 5, Y - 8 * S / 15}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(wheels[i]->x1, wheel_at[i][0], kTol) << i;
    EXPECT_NEAR(wheels[i]->y1, wheel_at[i][1], kTol) << i;
    EXPECT_NEAR(wheels[i]->radius, S / 15, kTol) << i;
  }
  // The walls: vertical thick base lines 4d/9 + 20 twips out, hatching away from the box.
  std::vector<const DrawCall*> bases;
  for (const DrawCall* c : Calls(DrawKind::Line))
    if (c->pen.draw_width == 2) bases.push_back(c);
  ASSERT_EQ(bases.size(), 2u);
  // Wall offset in scaled units: 4·400/9 + 20 ≈ 197.78 twips, so off ≈ 11.77.
  const double off = 500.0 * (4 * d / 9 + 20) / W;
  EXPECT_NEAR(bases[0]->x1, X + off, kTol);
  EXPECT_NEAR(bases[0]->x2, X + off, kTol);
  EXPECT_NEAR(bases[1]->x1, X - off, kTol);
  EXPECT_NEAR((bases[0]->y1 + bases[0]->y2) / 2, 500.0 * (y - 0.4 * d) / H, kTol);
  // Walks the log in order: thin lines between the first and second wall bases belong to the right
  // wall, and all others are held to the left side.
  bool right_wall = false;
  for (const DrawCall& c : pic->draw_log) {
    if (&c == bases[0]) right_wall = true;
    if (&c == bases[1]) right_wall = false;
    if (c.kind != DrawKind::Line || c.pen.draw_width != 1) continue;
    if (right_wall) {
      EXPECT_GE(std::min(c.x1, c.x2), X + off - kTol);
    } else {
      EXPECT_LE(std::max(c.x1, c.x2), X - off + kTol);
    }
  }
}

TEST_F(SupportsTest, WheelsTakeTheFillLeftByTheLastRectCircleOrTube) {
  // Each case leaves a fill style behind through a different earlier call; the wheels and the
  // slide's box must use whatever that was.
  struct Case {
    const char* before;
    std::function<void()> draw;
    int fill_style;
  } cases[] = {
      {"nothing", [] {}, platform::vbFSTransparent},
      {"rect", [&] { DrawRect(*pic, 100, 100, 100, 100, 1, 1, 2, 3); }, platform::vbUpwardDiagonal},
      {"circle", [&] { DrawCircle(*pic, 100, 100, 100, 1, 1, 2, 3); }, platform::vbUpwardDiagonal},
      {"tube", [&] { DrawTube(*pic, 100, 100, 100, 50, 1, 1, 2, 3); }, platform::vbFSTransparent},
  };
  for (const Case& c : cases) {
    // A fresh picture per case, so one case's fill style cannot carry into the next.
    pic = std::make_unique<PictureBox>();
    pic->Move(0, 0, W, H);
    c.draw();
    // Clearing after the setup drawing leaves only the roller's and slide's entries to count.
    pic->ClearDrawLog();
    DrawRoller(*pic, W / 6, H / 4, 0, 400, 70, 22, 224);
    DrawSlide(*pic, W / 6, H / 4, 270, 400, 70, 22, 224);
    const auto filled = Calls(DrawKind::Circle);
    // One roller wheel plus four slide wheels.
    ASSERT_EQ(filled.size(), 5u);
    for (const DrawCall* w : filled) EXPECT_EQ(w->pen.fill_style, c.fill_style) << c.before;
    EXPECT_EQ(Calls(DrawKind::Box).at(0)->pen.fill_style, c.fill_style) << c.before;
  }
}

}  // namespace
}  // namespace kit::draw_func
