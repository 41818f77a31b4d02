// The known data of a work form: one text line per accepted data group,
// printed on the drawing area beside the shaft sketch under its heading, and
// the procedures that print them, draw the sketch with its sizes line
// (roledraw), the fillet mark with its fillet line (halfcircledraw) and every
// group at once (AllDraw). They only print: none clears the picture or looks
// at what was entered.
#pragma once

#include <optional>
#include <string>

#include "platform/qt/picture.h"
#include "topics/fatigue/task.h"

namespace fatigue::known_data {

using platform::PictureBox;

// The values the lines show, as entered (mm, MPa, kN·m).
struct Values {
  float bigrad = 0, smallrad = 0, circleradius = 0;  // D, d, r
  float safenumb = 0;                                // required safety factor n
  float longlim = 0;    // endurance limit (torsional in the torsion form, bending in the others)
  float Tlonglim = 0;   // torsional endurance limit of the bending-and-torsion form
  float stresslim = 0;  // ultimate strength
  float qufulim = 0;    // yield strength
  std::string surface_name;
  float MMIN = 0, MMAX = 0, TMIN = 0, TMAX = 0;
};

enum class Line { Sizes, Fillet, Safety, Material1, Material2, Surface, Moment, Torque };

// The line's text, numbers in the drawing area's number text (" 50", "-1.5").
std::string Text(Task task, Line line, const Values& v);
// The line's row k: it is printed at (2.3W/5, kH/6). None when the form has
// no such line.
std::optional<double> Row(Task task, Line line);
// Prints one line: size 12, colour (200, 0, 200), in the picture's font.
void Print(PictureBox& pic, Task task, Line line, const Values& v);

// The printing procedures of a form; those a form does not have print nothing.
void ShowSizes(PictureBox& pic, Task task, const Values& v);  // with the fillet mark and line in wd_form
void ShowFillet(PictureBox& pic, Task task, const Values& v);
void ShowSafety(PictureBox& pic, Task task, const Values& v);
void ShowMaterial(PictureBox& pic, Task task, const Values& v);
void ShowSurface(PictureBox& pic, Task task, const Values& v);
void ShowMoment(PictureBox& pic, Task task, const Values& v);
void ShowTorque(PictureBox& pic, Task task, const Values& v);

// The whole shaft sketch, then ShowSizes.
void roledraw(PictureBox& pic, Task task, const Values& v);
// The fillet mark, then ShowFillet (bending and torsion forms).
void halfcircledraw(PictureBox& pic, Task task, const Values& v);
// Every group of the form, in the form's order.
void AllDraw(PictureBox& pic, Task task, const Values& v);

}  // namespace fatigue::known_data
