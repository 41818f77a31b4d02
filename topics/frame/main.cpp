// dvq10: the plane frame program.
#include "platform/qt/application.h"
#include "topics/frame/forms.h"
#include "topics/frame/kr40_form.h"

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, [] { frame::forms::kr40_form.Show(); });
}
