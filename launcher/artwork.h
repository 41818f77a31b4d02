// The launcher's pictures, drawn in code.
#pragma once

#include <QImage>

namespace launcher::artwork {

// The menu's background: deep blue, lighter towards the title, a faint grid.
QImage MenuBackground(int width, int height);
// The face of a topic button: a raised teal plate.
QImage TopicFace(int width, int height);
// The face of the quit button: a raised dark red plate.
QImage QuitFace(int width, int height);

}  // namespace launcher::artwork
