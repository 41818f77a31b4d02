// The typed status line of the work forms (msg_sta): a short hint painted on
// a surface one character at a time, bold, underlined, 10 pt, in one colour
// drawn from the run-time's unseeded random generator. Each character goes to
// x0 + round(k·w + 0.001·W), k its place on the line and w the width of the
// character before it; a line breaks when that place passes the wrap edge, the
// next line starting two text heights lower. The last character of the text
// is never painted.
#pragma once

#include <functional>
#include <string>

#include <QString>

#include "platform/qt/picture.h"

namespace kit {

// Where the status line stands, in the surface's units (twips for a form).
struct StatusPlace {
  double W = 0;     // width the 0.001·W step is taken of
  double x0 = 0;    // start of every line
  double y0 = 0;    // top of the first line
  double wrap = 0;  // a line breaks when the next place is beyond this
};

// The place on a work form W x H: from (21W/24, 2H/10), breaking past 0.95·W.
StatusPlace FormStatusPlace(double W, double H);

// Width and height of one character; empty members measure on the surface.
struct StatusMetrics {
  std::function<double(const QString&)> width;
  std::function<double(const QString&)> height;
};

// Clears the surface's drawing, sets its font to 10 pt bold underlined (the
// face stays), takes three random numbers for the colour and types the text.
void msg_sta(platform::DrawSurface& surface, const std::string& text, const StatusPlace& place,
             const StatusMetrics& metrics = {});

}  // namespace kit
