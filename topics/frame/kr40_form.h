// The title form the program starts on and the editor returns to: the
// suite's title menu with the frame program's title and its one visible task,
// placed in the second row by the two hidden captions before it.
#pragma once

#include "platform/qt/controls.h"
#include "topics/kit/title_menu.h"

namespace frame {

class kr40_form : public kit::TitleMenuForm {
 public:
  kr40_form();

  // The captions' labels by their names: trusses and continuous beams
  // (hidden), rigid frames.
  platform::Label& Label2;
  platform::Label& Label2_b;
  platform::Label& Label3;
  platform::Label& label3_b;
  platform::Label& Label4;
  platform::Label& label4_b;

  // 刚架结构分析: opens the editor.
  void label4_b_Click();
};

}  // namespace frame
