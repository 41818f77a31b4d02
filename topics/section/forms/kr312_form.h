// The title form dvq1 starts on and the work form returns to: the suite's
// title menu with the one task of the program.
#pragma once

#include "platform/qt/controls.h"
#include "topics/kit/title_menu.h"

namespace section {

class kr312_form : public kit::TitleMenuForm {
 public:
  kr312_form();

  platform::Label& Label4;
  platform::Label& label4_b;

  // 确定组合截面: the work form.
  void label4_b_Click();

  // The entry's place in Pic1: three times Pic1's top plus four entry
  // heights down, a third of the entry's width left of Pic1's middle.
  static kit::MenuPlace EntryPlace(const kit::TitleMenuForm& form, int i);

 protected:
  void ProgramLoad() override;
};

}  // namespace section
