/*
 * Shaft sketch primitives drawn on a PictureBox through the kit's sketch scale. Each one calls
 * Prelude, which sets the scale, pen width, colour and copy pen and returns a Sketch; the
 * positions and sizes given in twips are then mapped by its X, Y and S before drawing.
 * DrawDimensionLine builds on the kit's arrowhead and line instead.
 */
#include "topics/fatigue/draw_func.h"

#include <cmath>

#include "topics/kit/sketch.h"

namespace fatigue::draw_func {

namespace sketch = kit::draw_func::sketch;

namespace {

// Scale, pen width, colour and copy pen.
sketch::Sketch Prelude(PictureBox& pic, float pen, std::int16_t red, std::int16_t green, std::int16_t blue) {
  return sketch::SetUp(pic, pen, sketch::ColorOf(red, green, blue));
}

}  // namespace

void DrawOpenBox(PictureBox& pic, float x, float y, float width, float height, float pen, std::int16_t red,
                 std::int16_t green, std::int16_t blue) {
  const sketch::Sketch k = Prelude(pic, pen, red, green, blue);
  pic.SetFillStyle(platform::vbFSTransparent);
  // With the 8400 by 7650 picture of the tests, X(4200) is 250 and Y(1530) / 2 is 50, so the edges
  // run at y 200 and 300.
  const float X = k.X(x), Y = k.Y(y), a = k.S(width) / 2, b = k.Y(height) / 2;
  pic.Line(X - a, Y + b, X + a, Y + b);
  pic.Line(X - a, Y - b, X + a, Y - b);
  // Only the bottom, top and right edges are drawn; nothing is drawn at X - a.
  pic.Line(X + a, Y - b, X + a, Y + b);
}

void DrawHatchedCircle(PictureBox& pic, float x, float y, float radius, float pen, std::int16_t red,
                       std::int16_t green, std::int16_t blue) {
  const sketch::Sketch k = Prelude(pic, pen, red, green, blue);
  // The hatch style and colour are set before Circle so that it fills with them, and they stay on
  // pic afterwards.
  pic.SetFillStyle(platform::vbDownwardDiagonal);
  pic.SetFillColor(platform::RGB(0, 0, 255));
  pic.Circle(k.X(x), k.Y(y), k.S(radius));
}

void DrawArc(PictureBox& pic, float x, float y, float radius, float start, float end, float pen,
             std::int16_t red, std::int16_t green, std::int16_t blue) {
  const sketch::Sketch k = Prelude(pic, pen, red, green, blue);
  // With std::nullopt as the colour, the arc is drawn in the pen colour from Prelude; the fill
  // settings are left as they are.
  pic.Circle(k.X(x), k.Y(y), k.S(radius), std::nullopt, start, end);
}

void DrawDimensionLine(PictureBox& pic, float x1, float y1, float x2, float y2, float angle, const float& before,
                       const float& after) {
  const float blue[3] = {0, 0, 255}, red[3] = {255, 0, 0};
  // The two heads are turned half a turn apart, one at each end.
  DrawArrowHead(pic, x1, y1, angle + 90, 150, blue[0], blue[1], blue[2]);
  DrawArrowHead(pic, x2, y2, angle + 270, 150, blue[0], blue[1], blue[2]);
  DrawLine(pic, x1, y1, x2, y2, 1, blue[0], blue[1], blue[2]);
  const float a = sketch::Radians(angle);
  const double c = std::cos(static_cast<double>(a)), s = std::sin(static_cast<double>(a));
  // With angle 270, cos is 0 and sin is -1, so each extension line is vertical and runs from y +
  // before to y - after, that is, `before` down and `after` up.
  DrawLine(pic, static_cast<float>(x1 - before * c), static_cast<float>(y1 - before * s),
           static_cast<float>(x1 + after * c), static_cast<float>(y1 + after * s), 1, red[0], red[1], red[2]);
  DrawLine(pic, static_cast<float>(x2 - before * c), static_cast<float>(y2 - before * s),
           static_cast<float>(x2 + after * c), static_cast<float>(y2 + after * s), 1, red[0], red[1], red[2]);
}

}  // namespace fatigue::draw_func
