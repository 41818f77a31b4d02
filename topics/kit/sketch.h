// The 500-unit sketch scale shared by the draw_func primitives.
#pragma once

#include <cstdint>

#include "platform/qt/color.h"
#include "platform/qt/picture.h"

namespace kit::draw_func::sketch {

// a / b in single precision; b = 0 raises RuntimeError 11 (6 for 0 / 0) and an
// infinite result RuntimeError 6, as the old run-time did.
float Div(float a, float b);

// 16-bit conversion of a single: halves to even, RuntimeError 6 beyond range.
std::int16_t CInt(float v);

platform::Color ColorOf(float red, float green, float blue);
platform::Color ColorOf(std::int16_t red, std::int16_t green, std::int16_t blue);

// Degrees to radians with π = 3.1415926, rounded to single precision.
float Radians(float degrees);

// The picture's width and height in twips, read at the call, and the mapping
// of twips onto the sketch scale.
struct Sketch {
  float W;
  float H;
  float X(float x) const { return Div(500.0f * x, W); }
  float Y(float y) const { return Div(500.0f * y, H); }
  float S(float s) const { return Div(500.0f * s, W); }
};

// Sets the sketch scale (0, 0)-(500, 500·H/W) on the picture.
Sketch SetScale(platform::PictureBox& pic);

// Scale, then the pen: draw width, fore colour and copy pen.
Sketch SetUp(platform::PictureBox& pic, float draw_width, platform::Color color);

}  // namespace kit::draw_func::sketch
