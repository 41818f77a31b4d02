// dvq1: the cross-section program.
#include "platform/qt/application.h"
#include "topics/section/forms/forms.h"
#include "topics/section/forms/kr312_form.h"

int main(int argc, char** argv) {
  // main returns RunProgram's result as the exit code; the callback passed in only shows
  // kr312_form.
  return platform::RunProgram(argc, argv, [] { section::forms::kr312_form.Show(); });
}
