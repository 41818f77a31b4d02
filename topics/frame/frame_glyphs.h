// The glyphs of the frame picture. Positions and lengths are twips of the
// picture; angles degrees (π = 3.141592654). The arrowhead, arrows and the
// moment arc draw in twips; the support glyphs and texts in the 500-unit
// scale (0, 0)-(500, 500·H/W), mapping x and y alike by the width W. Each sets
// the pen it needs and leaves the picture as stated:
//   DrawArrowHead, supports, DrawLoadArrow: twips, pen width 1;
//   DrawForceArrow: twips, width 2; DrawMomentArc: twips, width 5;
//   DrawText: the 500-unit scale stays, with its font size and colour.
// Screen angles θ turn clockwise on the screen (0 right, 90 down); upward
// angles α counter-clockwise (0 right, 90 up).
#pragma once

#include <cstdint>
#include <string>

#include "platform/qt/picture.h"

namespace frame {

// ScreenUnit, twips: the head length of a member-load arrow.
extern std::int16_t ScreenUnit;

namespace Draw_Function {

using platform::PictureBox;

// Tip (x, y), the head's axis at screen angle θ from the tip into the head.
void DrawArrowHead(PictureBox& pic, double x, double y, double angle, double length, const double& red,
                   const double& green, const double& blue);
// Supports at an anchor, the axis at screen angle θ from the anchor to the
// ground, size S in twips.
void DrawFixed(PictureBox& pic, double x, double y, double angle, double size, const double& red,
               const double& green, const double& blue);
void DrawRoller(PictureBox& pic, double x, double y, double angle, double size, const double& red,
                const double& green, const double& blue);
// A member-load arrow with its tip on (x, y), pointing at upward angle α,
// `length` from tip to tail.
void DrawLoadArrow(PictureBox& pic, double x, double y, double angle, double length, double red, double green,
                   double blue);
// A nodal force arrow from (x, y) pointing at upward angle α.
void DrawForceArrow(PictureBox& pic, double x, double y, double angle, double length, double red, double green,
                    double blue);
// A nodal moment arc of radius 300 around (x, y): mode exactly 90 clockwise,
// any other counter-clockwise; the head is size/2 long.
void DrawMomentArc(PictureBox& pic, double x, double y, double mode, double size, double red, double green,
                   double blue);
// Text with its top-left corner at (x, y), both mapped by the width.
void DrawText(PictureBox& pic, double x, double y, const std::string& text, const std::int16_t& size,
              const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue);

}  // namespace Draw_Function

namespace Con_SubPro {

void DrawPin(platform::PictureBox& pic, double x, double y, double angle, double size, const double& red,
             const double& green, const double& blue);
// The animation's pause: until the clock has moved a thousandth of a second.
void ShortWait();

}  // namespace Con_SubPro
}  // namespace frame
