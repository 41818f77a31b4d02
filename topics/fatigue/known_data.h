// The known data of a work form: one text line per accepted data group,
// printed on the drawing area beside the shaft sketch under its heading, and
// the procedures that print them, draw the sketch with its sizes line
// (roledraw), the fillet mark with its fillet line (halfcircledraw) and every
// group at once (AllDraw). They only print: none clears the picture or looks
// at what was entered.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/qt/picture.h"
#include "topics/fatigue/problem.h"
#include "topics/fatigue/task.h"

namespace fatigue::known_data {

using platform::PictureBox;

// The values come from the problem as entered (mm, MPa, kN·m).
enum class Line { Sizes, Fillet, Safety, Material1, Material2, Surface, Moment, Torque };

// The line's labelled values, one or two ("D: 50 mm", "  d: 40 mm"), and the
// line's text, their join; numbers in the drawing area's number text
// (" 50", "-1.5").
std::vector<std::string> Parts(Task task, Line line, const ShaftProblem& v);
std::string Text(Task task, Line line, const ShaftProblem& v);
// The line's row k: it is printed at (2.3W/5, kH/6). None when the form has
// no such line.
std::optional<double> Row(Task task, Line line);
// Prints one line: colour (200, 0, 200), in the picture's font, size 12 or
// the largest below it (down to 8) at which the line ends inside the picture;
// a line that does not fit at 8 goes as its two values on two lines, each
// without its leading blanks, at the size where both fit above the next row.
void Print(PictureBox& pic, Task task, Line line, const ShaftProblem& v);

// The printing procedures of a form; those a form does not have print nothing.
void ShowSizes(PictureBox& pic, Task task, const ShaftProblem& v);  // with the fillet mark and line in wd_form
void ShowFillet(PictureBox& pic, Task task, const ShaftProblem& v);
void ShowSafety(PictureBox& pic, Task task, const ShaftProblem& v);
void ShowMaterial(PictureBox& pic, Task task, const ShaftProblem& v);
void ShowSurface(PictureBox& pic, Task task, const ShaftProblem& v);
void ShowMoment(PictureBox& pic, Task task, const ShaftProblem& v);
void ShowTorque(PictureBox& pic, Task task, const ShaftProblem& v);

// The whole shaft sketch, then ShowSizes.
void roledraw(PictureBox& pic, Task task, const ShaftProblem& v);
// The fillet mark, then ShowFillet (bending and torsion forms).
void halfcircledraw(PictureBox& pic, Task task, const ShaftProblem& v);
// Every group of the form, in the form's order.
void AllDraw(PictureBox& pic, Task task, const ShaftProblem& v);

}  // namespace fatigue::known_data
