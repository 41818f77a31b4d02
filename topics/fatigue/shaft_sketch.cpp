/*
 * Builds the shaft sketch as a fixed table of drawing steps and plays any range of them onto a
 * picture. Small helpers turn each piece into a Step whose places are Lin terms, linear in the
 * picture's width and height, and only resolved to twips when drawn. Draw looks up each 1-based
 * step, resolves its Lin values against the picture's current size and passes them to the matching
 * draw_func routine. The last step hands control back to the caller, and DrawFilletMark draws
 * apart from the table from its own computed point.
 */
#include "topics/fatigue/shaft_sketch.h"

#include "topics/fatigue/draw_func.h"

namespace fatigue::shaft_sketch {

namespace df = fatigue::draw_func;

namespace {

// W and H are unit terms, so 19 * W / 70 + H / 72 means 19/70 of the width plus 1/72 of the
// height; on an 8400 × 7650 picture that resolves to 2280 + 106.25 = 2386.25 twips.
constexpr Lin W{1, 0, 0}, H{0, 1, 0};
constexpr Lin kZero{};
// A fixed 1 twip that does not scale with the picture; the Axes step uses it as its downward
// length.
constexpr Lin One{0, 0, 1};

struct Rgb {
  std::int16_t r, g, b;
};
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255};

// Angles arrive as doubles and are narrowed to the Step's float fields; text and size keep their
// defaults.
constexpr Step Arc(Lin x, Lin y, Lin r, double start, double end, float pen, Rgb c) {
  return {Op::Arc, x, y, kZero, kZero, r, static_cast<float>(start), static_cast<float>(end), pen, c.r, c.g, c.b};
}
constexpr Step Line(Lin x, Lin y, Lin x2, Lin y2, float pen, Rgb c) {
  return {Op::Line, x, y, x2, y2, kZero, 0, 0, pen, c.r, c.g, c.b};
}
// A hatch stroke from P = (x, y) to P + (dx, dy).
constexpr Step Stroke(Lin x, Lin y, Lin dx, Lin dy) { return Line(x, y, x + dx, y + dy, 1, kBlue); }
constexpr Step OpenBox(Lin x, Lin y, Lin width, Lin height, float pen, Rgb c) {
  return {Op::OpenBox, x, y, width, height, kZero, 0, 0, pen, c.r, c.g, c.b};
}
constexpr Step HatchedCircle(Lin x, Lin y, Lin r, float pen, Rgb c) {
  return {Op::HatchedCircle, x, y, kZero, kZero, r, 0, 0, pen, c.r, c.g, c.b};
}
// Angle 270, nothing before or after: a horizontal dimension line.
constexpr Step Dimension(Lin x, Lin y, Lin x2, Lin y2) {
  return {Op::DimensionLine, x, y, x2, y2, kZero, 0, 0, 1, 0, 0, 255};
}
constexpr Step Axes(Lin x, Lin y, Lin across, Lin down, Rgb c) {
  return {Op::Axes, x, y, across, down, kZero, 0, 0, 1, c.r, c.g, c.b};
}
constexpr Step Text(Lin x, Lin y, const char* text, std::int16_t size, Rgb c) {
  // Step keeps only the pointer, so text must outlive the table, as string literals and kHeading
  // do.
  return {Op::Text, x, y, kZero, kZero, kZero, 0, 0, 1, c.r, c.g, c.b, text, size};
}

// The form's sizes line.
constexpr Step ShowSizes() { return {Op::ShowSizes, kZero, kZero, kZero, kZero, kZero}; }

// Shared by the heading and its shadow, so both print the same string.
constexpr const char* kHeading = "已知条件:";

}  // namespace

// Tests address entries by position (step n is index n − 1), so inserting or removing one
// renumbers every later step. Aggregate initialisation of a kSteps array rejects more than 35
// entries.
const Step kRoledrawSteps[kSteps] = {
    // Fillets and the edges of the small part.
    Arc(H / 72 + 19 * W / 70, 26 * H / 180, H / 72, 3.1415925, 9.4247778 / 2, 2, kRed),
    Arc(H / 72 + 19 * W / 70, 46 * H / 180, H / 72, 15.707963 / 10, 3.1415925, 2, kRed),
    Line(H / 72 + 19 * W / 70, 19 * H / 120, 222 * W / 560, 19 * H / 120, 2, kRed),
    Line(H / 72 + 19 * W / 70, 29 * H / 120, 222 * W / 560, 29 * H / 120, 2, kRed),
    // Right break curve.
    Arc(222 * W / 560 + 2.5 * H / 120, 21.5 * H / 120, 7.25 * H / 240, 9.4247778 / 4, 16.02212226 / 4, 1, kRed),
    Arc(222 * W / 560 - 2.5 * H / 120, 21.5 * H / 120, 7.25 * H / 240, 0, 3.45575186 / 4, 1, kRed),
    Arc(222 * W / 560 - 2.5 * H / 120, 21.5 * H / 120, 7.25 * H / 240, 21.67698894 / 4, 25.1327408 / 4, 1, kRed),
    Arc(222 * W / 560 - 2.5 * H / 120, 26.5 * H / 120, 7.25 * H / 240, 0, 3.45575186 / 4, 1, kRed),
    Arc(222 * W / 560 - 2.5 * H / 120, 26.5 * H / 120, 7.25 * H / 240, 21.67698894 / 4, 25.1327408 / 4, 1, kRed),
    // Big part, open on the left.
    OpenBox(W / 5, H / 5, W / 7, H / 9, 2, {255, 12, 12}),
    // Left break curve.
    Arc(9 * W / 70 + 4.2 * H / 90, 15.5 * H / 90, 10.1 * H / 180, 15.707963 / 6, 22.30530746 / 6, 1, kRed),
    Arc(9 * W / 70 + 4.2 * H / 90, 20.5 * H / 90, 10.1 * H / 180, 15.707963 / 6, 22.30530746 / 6, 1, kRed),
    Arc(9 * W / 70 - 4.2 * H / 90, 20.5 * H / 90, 10.1 * H / 180, 0, 3.45575186 / 6, 1, kRed),
    Arc(9 * W / 70 - 4.2 * H / 90, 20.5 * H / 90, 10.1 * H / 180, 34.24335934 / 6, 25.1327408 / 4, 1, kRed),
    // Hatch strokes inside the break curves.
    Stroke(222 * W / 560 + 2.2 * H / 480, 21.5 * H / 120 - 7.1 * H / 480, kZero - 8 * W / 560, 3 * H / 120),
    Stroke(222 * W / 560 + 3.1 * H / 480, 21.5 * H / 120 + 1.01 * H / 480, kZero - 6 * W / 560, 2 * H / 120),
    Stroke(9.2 * W / 70, 18.8 * H / 90, kZero - 6 * W / 560, 2 * H / 120),
    Stroke(9.5 * W / 70, 19.6 * H / 90, kZero - 7.8 * W / 560, 2.2 * H / 120),
    Stroke(9.5 * W / 70, 21.1 * H / 90, kZero - 7.4 * W / 560, 2.2 * H / 120),
    // Centre line of the shaft.
    Axes(W / 4, H / 5, 2 * W / 5, One, kBlue),
    // Cross-sections, their dimension lines and extension lines.
    HatchedCircle(W / 5, 16 * H / 45, H / 18, 2, kRed),
    HatchedCircle(5 * W / 14, 16 * H / 45, H / 24, 2, kRed),
    Dimension(53 * W / 360, 4.2 * H / 9, 91 * W / 360, 4.2 * H / 9),
    Line(W / 5 - H / 18, 16 * H / 45, W / 5 - H / 18, 4.5 * H / 9, 1, kBlue),
    Line(W / 5 + H / 18, 16 * H / 45, W / 5 + H / 18, 4.5 * H / 9, 1, kBlue),
    Dimension(5 * W / 14 - H / 24, 4.2 * H / 9, 5 * W / 14 + H / 24, 4.2 * H / 9),
    Line(5 * W / 14 - H / 24, 16 * H / 45, 5 * W / 14 - H / 24, 4.5 * H / 9, 1, kBlue),
    Line(5 * W / 14 + H / 24, 16 * H / 45, 5 * W / 14 + H / 24, 4.5 * H / 9, 1, kBlue),
    Text(0.95 * W / 5, 3.93 * H / 9, "D", 14, {209, 112, 45}),
    Text(4.9 * W / 14, 3.93 * H / 9, "d", 14, {209, 112, 45}),
    // Heading over its shadow, and its double underline.
    Text(2.4 * W / 5 - 10, H / 12 - 10, kHeading, 15, {0, 0, 0}),
    Text(2.4 * W / 5, H / 12, kHeading, 15, {253, 237, 0}),
    Line(2.4 * W / 5, 1.65 * H / 12 - 10, 4.5 * W / 5, 1.65 * H / 12 - 10, 2, {0, 0, 0}),
    Line(2.4 * W / 5, 1.65 * H / 12, 4.5 * W / 5, 1.65 * H / 12, 2, {0, 0, 20}),
    ShowSizes(),
};

// Each step is independent, so a caller can draw the sketch piecewise, e.g. steps 1 to 34 and then
// 35 alone.
void Draw(PictureBox& pic, int first, int last, const std::function<void()>& show_sizes) {
  // A last beyond kSteps is clamped to 35, and a first greater than last draws nothing.
  for (int n = first; n <= last && n <= kSteps; ++n) {
    const Step& s = kRoledrawSteps[n - 1];
    // Read anew for every step, as the form may be laid out between calls.
    const float Wd = static_cast<float>(pic.Width()), Ht = static_cast<float>(pic.Height());
    // Resolves a Lin at the current size, e.g. W / 5 on an 8400-twip-wide picture gives 1680.
    auto at = [&](const Lin& l) { return l.At(Wd, Ht); };
    const float red = s.red, green = s.green, blue = s.blue;
    switch (s.op) {
      case Op::Arc:
        df::DrawArc(pic, at(s.x), at(s.y), at(s.r), s.start, s.end, s.pen, s.red, s.green, s.blue);
        break;
      case Op::Line:
        df::DrawLine(pic, at(s.x), at(s.y), at(s.x2), at(s.y2), s.pen, red, green, blue);
        break;
      case Op::OpenBox:
        // For an open box, x2 and y2 hold the width and height, not a second corner.
        df::DrawOpenBox(pic, at(s.x), at(s.y), at(s.x2), at(s.y2), s.pen, s.red, s.green, s.blue);
        break;
      case Op::HatchedCircle:
        df::DrawHatchedCircle(pic, at(s.x), at(s.y), at(s.r), s.pen, s.red, s.green, s.blue);
        break;
      case Op::DimensionLine: {
        const float none = 0;
        df::DrawDimensionLine(pic, at(s.x), at(s.y), at(s.x2), at(s.y2), 270, none, none);
        break;
      }
      case Op::Axes:
        // DrawAxes takes the colour before the two lengths, unlike the other routines.
        df::DrawAxes(pic, at(s.x), at(s.y), s.red, s.green, s.blue, at(s.x2), at(s.y2));
        break;
      case Op::Text:
        df::DrawText(pic, at(s.x), at(s.y), s.text, s.size, s.red, s.green, s.blue);
        break;
      case Op::ShowSizes:
        // An empty std::function is skipped, so with the default argument step 35 draws nothing.
        if (show_sizes) show_sizes();
        break;
    }
  }
}

void DrawFilletMark(PictureBox& pic) {
  const double Wd = pic.Width(), Ht = pic.Height();
  // P lies 0.5W/70 left of and 1.5H/180 below the centre of the upper fillet arc of step 1.
  const double px = Ht / 72 + 18.5 * Wd / 70, py = 27.5 * Ht / 180;
  auto f = [](double v) { return static_cast<float>(v); };
  df::DrawArrowHead(pic, f(px), f(py), 315, 100, 0, 1, 255);
  // Both offsets scale with the width, so the leader rises at 45° in twips whatever the aspect; at
  // width 8400 it runs 252 twips across and 252 up.
  df::DrawLine(pic, f(px), f(py), f(px + 1.5 * Wd / 50), f(py - 1.5 * Wd / 50), 1, 0, 0, 255);
  // The letter shares P's x but sits higher, at 20H/180 against P's 27.5H/180.
  df::DrawText(pic, f(px), f(20 * Ht / 180), "r", 15, 255, 0, 255);
}

}  // namespace fatigue::shaft_sketch
