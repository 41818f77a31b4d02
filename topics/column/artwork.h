// The background pictures of the program's forms.
#pragma once

#include <QImage>

namespace column::artwork {

// The title picture: the suite's sky with a faint buckled column.
QImage TitlePicture(int width, int height);
// The work forms' background behind their buttons (dark grey, brushed).
QImage WorkBackground(int width, int height);
// The drawing area's paper: light blue-grey with a faint grid.
QImage SketchPaper(int width, int height);

}  // namespace column::artwork
