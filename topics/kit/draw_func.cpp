#include "topics/kit/draw_func.h"

#include <cmath>

#include "platform/runtime_error.h"
#include "topics/kit/glyphs.h"
#include "topics/kit/sketch.h"

namespace kit::draw_func {

using platform::Box;
using platform::Color;
using platform::RuntimeError;

namespace sketch {

float Div(float a, float b) {
  if (b == 0) {
    if (a == 0 || std::isnan(a)) throw RuntimeError(6, "溢出");
    throw RuntimeError(11, "除数为零");
  }
  const float q = a / b;
  if (!std::isfinite(q)) throw RuntimeError(6, "溢出");
  return q;
}

std::int16_t CInt(float v) {
  const double n = std::nearbyint(static_cast<double>(v));
  if (!(n >= -32768 && n <= 32767)) throw RuntimeError(6, "溢出");
  return static_cast<std::int16_t>(n);
}

Color ColorOf(float red, float green, float blue) { return platform::RGB(CInt(red), CInt(green), CInt(blue)); }

Color ColorOf(std::int16_t red, std::int16_t green, std::int16_t blue) { return platform::RGB(red, green, blue); }

float Radians(float degrees) { return static_cast<float>(degrees * 3.1415926 / 180); }

Sketch SetScale(platform::PictureBox& pic) {
  const Sketch k{static_cast<float>(pic.Width()), static_cast<float>(pic.Height())};
  pic.Scale(0, 0, 500, Div(k.H * 500.0f, k.W));
  return k;
}

Sketch SetUp(platform::PictureBox& pic, float draw_width, Color color) {
  const Sketch k = SetScale(pic);
  pic.SetDrawWidth(draw_width);
  pic.SetForeColor(color);
  pic.SetDrawMode(platform::vbCopyPen);
  return k;
}

}  // namespace sketch

using sketch::ColorOf;
using sketch::Radians;
using sketch::SetUp;
using sketch::Sketch;

void DrawArrowHead(PictureBox& pic, float x, float y, float angle, float size, const float& red,
                   const float& green, const float& blue) {
  const Color c = ColorOf(red, green, blue);
  const Sketch k = SetUp(pic, 1, c);
  const float X = k.X(x), Y = k.Y(y), S = k.S(size);
  const float th = Radians(angle);
  glyphs::BarbedArrowHead<float>(pic, X, Y, std::cos(th), std::sin(th), S);
}

void DrawLine(PictureBox& pic, float x1, float y1, float x2, float y2, float width, const float& red,
              const float& green, const float& blue) {
  const Sketch k = SetUp(pic, width, ColorOf(red, green, blue));
  pic.Line(k.X(x1), k.Y(y1), k.X(x2), k.Y(y2));
}

void DrawRect(PictureBox& pic, float x, float y, float width, float height, float line_width,
              const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue) {
  const Color c = ColorOf(red, green, blue);
  const Sketch k = SetUp(pic, line_width, c);
  pic.SetFillStyle(platform::vbUpwardDiagonal);
  pic.SetFillColor(c);
  const float X = k.X(x), Y = k.Y(y), Sw = k.S(width), Sh = k.Y(height);
  pic.Line(X - Sw / 2, Y - Sh / 2, X + Sw / 2, Y + Sh / 2, std::nullopt, Box::B);
}

void DrawCircle(PictureBox& pic, float x, float y, float radius, float line_width, const std::int16_t& red,
                const std::int16_t& green, const std::int16_t& blue) {
  const Sketch k = SetUp(pic, line_width, ColorOf(red, green, blue));
  pic.SetFillStyle(platform::vbUpwardDiagonal);
  pic.Circle(k.X(x), k.Y(y), k.S(radius));
}

void DrawTube(PictureBox& pic, float x, float y, float outer, float inner, float line_width,
              const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue) {
  const Sketch k = SetUp(pic, line_width, ColorOf(red, green, blue));
  pic.SetFillStyle(platform::vbFSTransparent);
  const float X = k.X(x), Y = k.Y(y);
  pic.Circle(X, Y, k.S(outer));
  pic.Circle(X, Y, k.S(inner));
}

void DrawDimension(PictureBox& pic, float x1, float y1, float x2, float y2, float width, const std::int16_t& red,
                   const std::int16_t& green, const std::int16_t& blue, float angle, const float& before,
                   const float& after) {
  const float r = red, g = green, b = blue;
  DrawArrowHead(pic, x1, y1, angle + 90, 150, r, g, b);
  DrawArrowHead(pic, x2, y2, angle + 270, 150, r, g, b);
  DrawLine(pic, x1, y1, x2, y2, width, r, g, b);
  const float th = Radians(angle);
  const double c = std::cos(th), s = std::sin(th);
  for (const auto& [px, py] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    DrawLine(pic, static_cast<float>(px - before * c), static_cast<float>(py - before * s),
             static_cast<float>(px + after * c), static_cast<float>(py + after * s), width, r, g, b);
  }
}

void DrawText(PictureBox& pic, float x, float y, QString text, const std::int16_t& size, const std::int16_t& red,
              const std::int16_t& green, const std::int16_t& blue) {
  const Color c = ColorOf(red, green, blue);
  const Sketch k = sketch::SetScale(pic);
  const float X = k.X(x), Y = k.Y(y);
  pic.SetFontSize(size);
  pic.SetForeColor(c);
  pic.SetCurrentX(X);
  pic.SetCurrentY(Y);
  pic.Print(text);
}

void DrawText(PictureBox& pic, float x, float y, const std::string& text, const std::int16_t& size,
              const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue) {
  DrawText(pic, x, y, QString::fromStdString(text), size, red, green, blue);
}

void DrawText(PictureBox& pic, float x, float y, const char* text, const std::int16_t& size,
              const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue) {
  DrawText(pic, x, y, QString::fromUtf8(text), size, red, green, blue);
}

void DrawTriangle(PictureBox& pic, float x, float y, float side, float line_width, const std::int16_t& red,
                  const std::int16_t& green, const std::int16_t& blue) {
  const Sketch k = SetUp(pic, line_width, ColorOf(red, green, blue));
  const float X = k.X(x), Y = k.Y(y), A = k.S(side);
  pic.Line(X - A / 2, Y, X + A / 2, Y);
  pic.LineTo(X, static_cast<float>(Y - A * std::sqrt(3.0) / 2));
  pic.LineTo(X - A / 2, Y);
}

void DrawISection(PictureBox& pic, float x, float y, float h, float b, float d, float r1, float r,
                  const float& red, const float& green, const float& blue) {
  const Color c = ColorOf(red, green, blue);
  const Sketch k = SetUp(pic, 1, c);
  const float X = k.X(x), Y = k.Y(y);
  h = k.S(h), b = k.S(b), d = k.S(d), r1 = k.S(r1), r = k.S(r);
  const float alpha = static_cast<float>(std::atan(4.0));
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  const float T = static_cast<float>(b / 2 - r1 + r1 * ca);
  const float L = static_cast<float>(h / 2 - r1 * sa);
  const float C = d / 2;
  const float E = static_cast<float>(h / 2 - b / 8 - (r / ca - r) / 4);
  const float F = C + r;
  const float G = static_cast<float>(C + r - r * ca);
  const float K = static_cast<float>(E + r * sa);
  constexpr float kPi = 3.1415926f, kTwoPi = 6.2831852f;

  pic.Line(X - T, Y - L, X + T, Y - L, c);
  pic.Line(X - T, Y + L, X + T, Y + L, c);

  pic.Line(X - T, Y - L, X - G, Y - K, c);
  pic.Line(X - T, Y + L, X - G, Y + K, c);
  pic.Line(X + T, Y - L, X + G, Y - K, c);
  pic.Line(X + T, Y + L, X + G, Y + K, c);

  pic.Circle(X - F, Y - E, r, c, 0.0, alpha);
  pic.Circle(X - F, Y + E, r, c, kTwoPi - alpha, kTwoPi);
  pic.Circle(X + F, Y - E, r, c, kPi - alpha, kPi);
  pic.Circle(X + F, Y + E, r, c, kPi, kPi + alpha);

  pic.Line(X - C, Y - E, X - C, Y + E, c);
  pic.Line(X + C, Y - E, X + C, Y + E, c);
}

void DrawAxes(PictureBox& pic, float x, float y, const std::int16_t& red, const std::int16_t& green,
              const std::int16_t& blue, float horizontal, float vertical) {
  const Color c = ColorOf(red, green, blue);
  const Sketch k = SetUp(pic, 1, c);
  const float X = k.X(x), Y = k.Y(y), Lh = k.S(horizontal), Lv = k.S(vertical);
  pic.SetDrawStyle(platform::vbDashDot);
  pic.Line(X - Lh / 2, Y, X + Lh / 2, Y, c);
  pic.Line(X, Y - Lv / 2, X, Y + Lv / 2, c);
  pic.SetDrawStyle(platform::vbSolid);
}

}  // namespace kit::draw_func
