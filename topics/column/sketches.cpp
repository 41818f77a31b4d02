/*
 * Draws the column form's sketches as calls to the kit drawing functions. Every position and size
 * is worked out on each call from the picture's current width and height, read through WH. The
 * support, length, shape and size functions do not depend on each other: each adds to whatever the
 * picture already holds, so the caller chooses the order and when to clear. The rectangle, circle
 * and tube outlines and the centre lines share the point 7W/16, H/2, and the size dimensions are
 * laid out around that point.
 */
#include "topics/column/sketches.h"

#include "platform/numtext.h"
#include "topics/kit/draw_func.h"

namespace column::sketch {

namespace df = kit::draw_func;

namespace {

// Symbol colour: supports and section outlines.
constexpr float kSymR = 70, kSymG = 22, kSymB = 224;
// Text colour: size texts and dimension lines.
constexpr std::int16_t kTextR = 255, kTextG = 0, kTextB = 0;
// Font size of every text these sketches print.
constexpr std::int16_t kSize = 12;

// Reads the picture's width and height once, as floats, so that the fractions below are computed
// in float.
struct WH {
  float W, H;
  explicit WH(const PictureBox& pic) : W(static_cast<float>(pic.Width())), H(static_cast<float>(pic.Height())) {}
};

// On a 10752 by 9792 picture the rectangle, circle and tube are centred at 4704, 4896; the
// triangle is placed at 9H/16 instead. A code outside 1 to 4 matches no case and draws nothing.
void Symbols(PictureBox& pic, int section, float line_width) {
  const WH p(pic);
  const float W = p.W, H = p.H;
  switch (section) {
    case kRectangle:
      df::DrawRect(pic, 7 * W / 16, H / 2, W / 8, H / 8, line_width, 70, 22, 224);
      break;
    case kCircle:
      df::DrawCircle(pic, 7 * W / 16, H / 2, W / 16, line_width, 70, 22, 224);
      break;
    case kTube:
      df::DrawTube(pic, 7 * W / 16, H / 2, W / 16, W / 28, line_width, 70, 22, 224);
      break;
    case kTriangle:
      df::DrawTriangle(pic, 7 * W / 16, 9 * H / 16, W / 8, line_width, 70, 22, 224);
      break;
  }
}

}  // namespace

// Type 1 gets a pin at the base and every other value gets a fixed base. Types 1 and 2 get two
// rollers at the top, turned 0 and 180; type 3 gets one slide turned 270. Type 0, or any other
// value, gets nothing at the top.
void SupportElements(PictureBox& pic, int type) {
  const WH p(pic);
  const float W = p.W, H = p.H;
  const float x = W / 6, base = 3 * H / 4, top = H / 4;
  if (type == 1)
    df::DrawPin(pic, x, base, 90, 400, kSymR, kSymG, kSymB);
  else
    df::DrawFixed(pic, x, base, 90, 400, kSymR, kSymG, kSymB);
  // The column line runs from the base up to H/4. It is the only call in this colour, and the
  // sketch test finds it by that colour.
  df::DrawLine(pic, x, base, x, top, 2, 244, 133, 17);
  if (type == 1 || type == 2) {
    df::DrawRoller(pic, x, top, 0, 400, kSymR, kSymG, kSymB);
    df::DrawRoller(pic, x, top, 180, 400, kSymR, kSymG, kSymB);
  } else if (type == 3) {
    df::DrawSlide(pic, x, top, 270, 400, kSymR, kSymG, kSymB);
  }
}

void LengthText(PictureBox& pic, const std::string& text) {
  const WH p(pic);
  df::DrawText(pic, 17 * p.W / 72, 15 * p.H / 32, text, kSize, kTextR, kTextG, kTextB);
}

void LengthDimension(PictureBox& pic) {
  const WH p(pic);
  const float W = p.W, H = p.H;
  // The dimension at x = 8W/36 runs from H/4 to 3H/4, the same span as the column line.
  df::DrawDimension(pic, 8 * W / 36, H / 4, 8 * W / 36, 3 * H / 4, 1, kTextR, kTextG, kTextB, 0, W / 17, 200);
}

void SectionShape(PictureBox& pic, int section) {
  if (section < kRectangle || section > kTriangle) return;
  const WH p(pic);
  Symbols(pic, section, 2);
  // The centre lines go through the same centre as the rectangle, circle and tube outlines.
  df::DrawAxes(pic, 7 * p.W / 16, p.H / 2, 0, 0, 0, p.W / 6, p.H / 5);
}

void FirstSize(PictureBox& pic, int section, const std::string& text) {
  if (section < kRectangle || section > kTriangle) return;
  const WH p(pic);
  const float W = p.W, H = p.H;
  df::DrawText(pic, 13 * W / 32, 19 * H / 32, text, kSize, kTextR, kTextG, kTextB);
  // The dimension runs from 3W/8 to W/2 at 10H/16, a W/8 span centred on 7W/16. At W = 10752 the
  // offset is 1344 for circle and tube and 672 for rectangle and triangle.
  const float before = (section == kCircle || section == kTube) ? W / 8 : W / 16;
  df::DrawDimension(pic, W / 2, 10 * H / 16, 3 * W / 8, 10 * H / 16, 1, kTextR, kTextG, kTextB, 90, before, 200);
}

void SecondSize(PictureBox& pic, int section, const std::string& text) {
  if (section != kRectangle && section != kTube) return;
  const WH p(pic);
  const float W = p.W, H = p.H;
  df::DrawText(pic, 9 * W / 16, 62 * H / 128, text, kSize, kTextR, kTextG, kTextB);
  // The rectangle's dimension spans 7H/16 to 9H/16, which is H/8 centred on H/2. The tube's spans
  // H/2 ± H/28 and uses the larger offset W/8.
  if (section == kRectangle)
    df::DrawDimension(pic, 9 * W / 16, 7 * H / 16, 9 * W / 16, 9 * H / 16, 1, kTextR, kTextG, kTextB, 0, W / 16,
                      200);
  else
    df::DrawDimension(pic, 9 * W / 16, H / 2 - H / 28, 9 * W / 16, H / 2 + H / 28, 1, kTextR, kTextG, kTextB, 0,
                      W / 8, 200);
}

// Metres are scaled by 1000 before formatting: 0.05 becomes 50, so " 50mm", and 0.0005 gives "
// .5mm", with no leading zero.
std::string MillimetreText(float metres) { return platform::Str(metres * 1000.0f) + "mm"; }

}  // namespace column::sketch
