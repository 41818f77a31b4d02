// dvq11: the column stability program.
#include "platform/qt/application.h"
#include "topics/column/forms.h"
#include "topics/column/kr40_form.h"

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, [] { column::forms::kr40_form.Show(); });
}
