// The title form the program starts on and every work form returns to: the
// suite's title menu with the three tasks of the shaft fatigue program, its
// captions placed from the first one.
#pragma once

#include "platform/qt/controls.h"
#include "topics/kit/title_menu.h"

namespace fatigue {

class kr40_form : public kit::TitleMenuForm {
 public:
  kr40_form();

  // The captions' labels by their names.
  platform::Label& Label2;
  platform::Label& Label2_b;
  platform::Label& Label8;
  platform::Label& Label8_b;
  platform::Label& Label3;
  platform::Label& label3_b;

  // 弯曲, 扭转, 弯曲与扭转.
  void Label2_b_Click();
  void Label8_b_Click();
  void label3_b_Click();

 protected:
  void ProgramLoad() override;
};

}  // namespace fatigue
