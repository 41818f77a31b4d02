// The title and menu form the program starts on and every work form returns
// to: the suite's title menu with the three tasks of the column program.
#pragma once

#include "platform/qt/controls.h"
#include "topics/kit/title_menu.h"

namespace column {

class kr40_form : public kit::TitleMenuForm {
 public:
  kr40_form();

  // The captions' labels by their names.
  platform::Label& Label2;
  platform::Label& Label2_b;
  platform::Label& Label3;
  platform::Label& label3_b;
  platform::Label& Label4;
  platform::Label& label4_b;

  // 临界力计算, 稳定校核, 截面设计.
  void Label2_b_Click();
  void label3_b_Click();
  void label4_b_Click();

 protected:
  void ProgramLoad() override;
  QImage TitlePicture(int width, int height) const override;
};

}  // namespace column
