// Sketch primitives on a picture box. Positions and sizes are twips of the
// picture; each primitive sets the picture's scale to 500 units across
// (0, 0)-(500, 500·H/W) and maps x by the width W, y by the height H and sizes
// by the width. Angles are degrees, 0 right and 90 down. The pen, fill and
// font settings a primitive makes stay on the picture.
#pragma once

#include <cstdint>
#include <string>

#include <QString>

#include "platform/qt/picture.h"

namespace kit::draw_func {

using platform::PictureBox;

// Barbed, filled arrowhead with its tip at (x, y), its tail along the angle.
void DrawArrowHead(PictureBox& pic, float x, float y, float angle, float size, const float& red,
                   const float& green, const float& blue);
void DrawLine(PictureBox& pic, float x1, float y1, float x2, float y2, float width, const float& red,
              const float& green, const float& blue);
// Box centred at (x, y), hatched upward-diagonally in its own colour; the
// height is mapped like a y position.
void DrawRect(PictureBox& pic, float x, float y, float width, float height, float line_width,
              const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue);
// Circle hatched upward-diagonally in the picture's fill colour.
void DrawCircle(PictureBox& pic, float x, float y, float radius, float line_width, const std::int16_t& red,
                const std::int16_t& green, const std::int16_t& blue);
void DrawTube(PictureBox& pic, float x, float y, float outer, float inner, float line_width,
              const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue);
// Dimension line with arrowheads at both ends and an extension line through
// each end, along the angle: `before` back from the end, `after` forward.
void DrawDimension(PictureBox& pic, float x1, float y1, float x2, float y2, float width, const std::int16_t& red,
                   const std::int16_t& green, const std::int16_t& blue, float angle, const float& before,
                   const float& after);
// Text with its top-left corner at (x, y) in the picture's font at `size` points.
void DrawText(PictureBox& pic, float x, float y, QString text, const std::int16_t& size, const std::int16_t& red,
              const std::int16_t& green, const std::int16_t& blue);
void DrawText(PictureBox& pic, float x, float y, const std::string& text, const std::int16_t& size,
              const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue);
void DrawText(PictureBox& pic, float x, float y, const char* text, const std::int16_t& size,
              const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue);
// Equilateral triangle standing on its base, centred at (x, y).
void DrawTriangle(PictureBox& pic, float x, float y, float side, float line_width, const std::int16_t& red,
                  const std::int16_t& green, const std::int16_t& blue);
// Outline of a rolled I-section centred at (x, y), web vertical.
void DrawISection(PictureBox& pic, float x, float y, float h, float b, float d, float r1, float r,
                  const float& red, const float& green, const float& blue);
// Dash-dot centre lines crossing at (x, y); both lengths are mapped by the width.
void DrawAxes(PictureBox& pic, float x, float y, const std::int16_t& red, const std::int16_t& green,
              const std::int16_t& blue, float horizontal, float vertical);

// Support symbols at a member end (x, y), turned by the angle (the direction
// from the member end into the support), scaled by the size.
void DrawFixed(PictureBox& pic, float x, float y, float angle, float size, const float& red, const float& green,
               const float& blue);
void DrawPin(PictureBox& pic, float x, float y, float angle, float size, const float& red, const float& green,
             const float& blue);
void DrawRoller(PictureBox& pic, float x, float y, float angle, float size, const float& red, const float& green,
                const float& blue);
void DrawSlide(PictureBox& pic, float x, float y, float angle, float size, const float& red, const float& green,
               const float& blue);

}  // namespace kit::draw_func
