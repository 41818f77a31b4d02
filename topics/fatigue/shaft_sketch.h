// The shaft sketch of the work forms as a table of drawing steps: a side view
// of the stepped shaft with its fillets and break curves, the two hatched
// cross-sections with their dimension lines, and the heading "已知条件:".
// Every place and size is a fixed fraction of the picture's width W and height
// H (twips); the entered sizes never change it. The last step prints the
// form's sizes line, which the caller supplies.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/qt/picture.h"

namespace fatigue::shaft_sketch {

using platform::PictureBox;

// A length a·W + b·H + c of the picture, in twips.
struct Lin {
  double w = 0, h = 0, c = 0;
  float At(float W, float H) const { return static_cast<float>(w * W + h * H + c); }
};
constexpr Lin operator+(Lin a, Lin b) { return {a.w + b.w, a.h + b.h, a.c + b.c}; }
constexpr Lin operator-(Lin a, Lin b) { return {a.w - b.w, a.h - b.h, a.c - b.c}; }
constexpr Lin operator-(Lin a, double c) { return {a.w, a.h, a.c - c}; }
constexpr Lin operator*(double k, Lin a) { return {k * a.w, k * a.h, k * a.c}; }
constexpr Lin operator/(Lin a, double k) { return {a.w / k, a.h / k, a.c / k}; }

enum class Op { Arc, Line, OpenBox, HatchedCircle, DimensionLine, Axes, Text, ShowSizes };

// One step. Arc, circle: centre (x, y) and radius r; line, dimension line:
// from (x, y) to (x2, y2); open box: centre (x, y), width x2, height y2;
// centre lines: centre (x, y), lengths x2 across and y2 down; text: its top
// left corner (x, y).
struct Step {
  Op op;
  Lin x, y, x2, y2, r;
  float start = 0, end = 0;  // arc, radians
  float pen = 1;
  std::int16_t red = 0, green = 0, blue = 0;
  const char* text = nullptr;
  std::int16_t size = 0;
};

inline constexpr int kSteps = 35;
// The steps in drawing order (step n at index n − 1).
extern const Step kRoledrawSteps[kSteps];

// Draws steps `first` to `last` (1-based); step 35 calls `show_sizes`.
void Draw(PictureBox& pic, int first, int last, const std::function<void()>& show_sizes = {});

// The fillet mark: an arrowhead onto the upper fillet, its leader line and
// the letter "r".
void DrawFilletMark(PictureBox& pic);

}  // namespace fatigue::shaft_sketch
