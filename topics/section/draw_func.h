// Drawing primitives of the cross-section program on a picture box. Each one
// sets the picture's 500-unit sketch scale (0, 0)-(500, 500·H/W), maps
// horizontal values by the width W and vertical ones by the height H, sets
// its pen and draws; angles in degrees, counter-clockwise as seen, 0 to the
// right. The arrowhead, line and text are the kit's.
#pragma once

#include <cstdint>

#include "platform/qt/picture.h"
#include "topics/kit/draw_func.h"

namespace section::draw_func {

using kit::draw_func::DrawArrowHead;
using kit::draw_func::DrawLine;
using kit::draw_func::DrawText;
using platform::PictureBox;

// Outline of the box centred at (x, y), w across and h down.
void DrawBox(PictureBox& pic, float x, float y, float w, float h, float pen_width, const std::int16_t& red,
             const std::int16_t& green, const std::int16_t& blue);

// Rolled I-beam centred at (x, y), web upright: height h (mapped by H),
// flange width b, web thickness t, the flange toe radius (not drawn) and the
// root fillet r.
void DrawISection(PictureBox& pic, float x, float y, float h, float b, float t, float radius1, float r,
                  const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue);

// Arc of radius rho (mapped by W) about (x, y) from `start` to `end` degrees.
void DrawArc(PictureBox& pic, float x, float y, float rho, float start, float end, float pen_width,
             const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue);

// Isosceles triangle from its base midpoint (x, y): base b, height h on it
// (mapped by H), the base turned by phi; phi 0 puts the apex above.
void DrawIsoTriangle(PictureBox& pic, float x, float y, float b, float h, float phi, float pen_width,
                     const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue);

// Rolled channel opening along phi, (x, y) the middle of the web's back:
// height h (mapped by H), flange width b, web thickness t1, flange thickness
// t2, fillet r.
void DrawChannel(PictureBox& pic, float x, float y, float h, float b, float t1, float t2, float r, float phi,
                 const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue);

// Rolled angle with its outer corner at (x, y), legs l1 (mapped by H) and l2
// along phi + 90 and phi, leg thickness t, fillet r; for phi 0 the legs point
// up and right.
void DrawAngleSection(PictureBox& pic, float x, float y, float l1, float l2, float t, float r, float phi,
                      const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue);

}  // namespace section::draw_func
