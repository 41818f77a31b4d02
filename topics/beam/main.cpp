// dvq2: the beam strength program.
#include "platform/qt/application.h"
#include "topics/beam/forms.h"
#include "topics/beam/title_form.h"

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, [] { beam::forms::title_form.Show(); });
}
