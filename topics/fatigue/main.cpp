// dvq12: the shaft fatigue program.
#include "platform/qt/application.h"
#include "topics/fatigue/forms.h"
#include "topics/fatigue/kr40_form.h"

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, [] { fatigue::forms::kr40_form.Show(); });
}
