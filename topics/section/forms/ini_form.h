// The figure-size dialog: the largest width and height of the composite
// figure. OK tests both, then draws the coordinate frame on the work form's
// picture, sets the scales every later drawing uses and enables the work
// buttons; Esc goes back to the work form as it was.
#pragma once

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace section {

class ini_form : public platform::Form {
 public:
  ini_form();

  platform::Label* ini_lab1;
  platform::Label* ini_lab2;
  platform::Label* Label1;
  platform::TextBox* width_text;
  platform::Label* Label3;
  platform::Label* Label2;
  platform::TextBox* height_text;
  platform::Label* Label4;
  platform::CommandButton* ver_com;

  void Form_Load();
  void width_text_KeyPress(int& KeyAscii);
  void height_text_KeyPress(int& KeyAscii);
  void ver_com_Click();

 private:
  void Cancel();
};

}  // namespace section
