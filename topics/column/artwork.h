// The background pictures of the program's forms.
#pragma once

#include <QImage>

namespace column::artwork {

// The title picture: the suite's sky with a faint buckled column.
QImage TitlePicture(int width, int height);

}  // namespace column::artwork
