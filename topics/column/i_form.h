// The I-beam picker of the check form: one row of the I-beam table at a time
// (size name, minimum radius of gyration, area) with a navigator, and
// "确定(&v)" that takes the row shown as the check form's section.
#pragma once

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/tables.h"

namespace column {

class I_form : public platform::Form {
 public:
  I_form();

  platform::Label* Label1;  // "工字钢型号"
  platform::TextBox* Text1;  // No_I
  platform::Label* Label2;  // "最小惯性半径："
  platform::TextBox* Text2;  // I_min
  platform::Label* Label6;  // "cm"
  platform::Label* Label3;  // "截面积"
  platform::TextBox* Text3;  // area_i
  platform::Label* Label7;  // "cm**2"
  platform::TextBox* Text4;  // index, hidden
  platform::DataControl* Data1;
  platform::CommandButton* v_com;

  void Form_Load();
  void v_com_Click();

  static constexpr double kWidth = 4305, kHeight = 2705;
};

}  // namespace column
