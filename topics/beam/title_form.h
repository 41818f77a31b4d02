// The title form the program starts on and the work form returns to: the
// suite's title menu with the beam program's title and its one task.
#pragma once

#include "platform/qt/controls.h"
#include "topics/kit/title_menu.h"

namespace beam {

class title_form : public kit::TitleMenuForm {
 public:
  title_form();

  // The task caption's labels.
  platform::Label& Label2;
  platform::Label& Label2_b;

  // 静定梁的正应力强度: opens the work form.
  void Label2_b_Click();
};

}  // namespace beam
