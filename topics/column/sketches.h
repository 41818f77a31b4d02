// The column and section sketches of the work forms, element by element. They
// are schematic: every place and size is a fixed fraction of the picture's
// width W and height H (twips); only the texts carry the entered values.
#pragma once

#include <string>

#include "platform/qt/picture.h"

namespace column::sketch {

using platform::PictureBox;

// Support types A to D as the support list's rows 0 to 3, with their length
// coefficients.
inline constexpr int kSupportTypes = 4;
inline constexpr double kLengthCoefficient[kSupportTypes] = {2, 1, 0.7, 0.5};

// Base symbol, column line and top symbols of a support type (0 to 3).
void SupportElements(PictureBox& pic, int type);
// The length text beside the column and the length dimension.
void LengthText(PictureBox& pic, const std::string& text);
void LengthDimension(PictureBox& pic);

// Section codes of the critical-force form.
inline constexpr int kRectangle = 1;
inline constexpr int kCircle = 2;
inline constexpr int kTube = 3;
inline constexpr int kTriangle = 4;

// The bare section: its shape and centre lines (codes 1 to 4; others nothing).
void SectionShape(PictureBox& pic, int section);
// The first size (rectangle width, diameter, outer diameter, side): its text
// below the section and its dimension line.
void FirstSize(PictureBox& pic, int section, const std::string& text);
// The second size (rectangle height, tube inner diameter): its text right of
// the section and its dimension line. Nothing for circle and triangle.
void SecondSize(PictureBox& pic, int section, const std::string& text);

// A stored length (m) as a redraw writes it: the plain number text of the
// value in mm followed by "mm" (" 50mm").
std::string MillimetreText(float metres);

}  // namespace column::sketch
