// dvq0: the launcher, the suite's start menu.
#include "launcher/forms.h"
#include "launcher/start.h"
#include "platform/qt/application.h"

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, [] { launcher::forms::start.Show(); });
}
