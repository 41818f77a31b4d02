// The sketch primitives of the shaft fatigue program: the kit's arrowhead,
// line, text and centre lines, and four of its own for the shaft sketch, on
// the kit's 500-unit sketch scale (positions and sizes in twips of the
// picture; x mapped by the width W, y by the height H, radii and widths by W).
// Each leaves its scale, pen and fill settings on the picture.
#pragma once

#include <cstdint>

#include "platform/qt/picture.h"
#include "topics/kit/draw_func.h"

namespace fatigue::draw_func {

using kit::draw_func::DrawArrowHead;
using kit::draw_func::DrawAxes;
using kit::draw_func::DrawLine;
using kit::draw_func::DrawText;
using platform::PictureBox;

// Top, bottom and right edge of the box centred at (x, y); the left edge
// stays open. The height is mapped like a y position. Fill transparent.
void DrawOpenBox(PictureBox& pic, float x, float y, float width, float height, float pen, std::int16_t red,
                 std::int16_t green, std::int16_t blue);

// Full circle outlined in the colour and hatched downward-diagonally (upper
// left to lower right) in blue.
void DrawHatchedCircle(PictureBox& pic, float x, float y, float radius, float pen, std::int16_t red,
                       std::int16_t green, std::int16_t blue);

// Arc from `start` counter-clockwise to `end` (radians); the fill settings
// stay as they are.
void DrawArc(PictureBox& pic, float x, float y, float radius, float start, float end, float pen,
             std::int16_t red, std::int16_t green, std::int16_t blue);

// Dimension line from (x1, y1) to (x2, y2) through the kit's arrowhead and
// line: blue heads (size 150) and line, and a red extension line through each
// end along the angle (degrees, 0 right, 90 down), `before` back and `after`
// forward; all 1 pixel wide.
void DrawDimensionLine(PictureBox& pic, float x1, float y1, float x2, float y2, float angle, const float& before,
                       const float& after);

}  // namespace fatigue::draw_func
