// The critical-force work form: support type and length, section and sizes,
// material, and the sketches of the column and its section.
#pragma once

#include <cstdint>

#include "platform/qt/dialogs.h"
#include "topics/column/work_form.h"

namespace column {

class ljl_form : public WorkForm {
 public:
  ljl_form();

  platform::CommonDialog Comdlg1;

  // Sizes accepted since the rectangle or the tube was chosen.
  std::int16_t rect_n = 0;
  std::int16_t tube_n = 0;

  void Form_Load();
  void List1_Click();
  void List1_KeyPress(int& KeyAscii);
  void List2_Click();
  void b_text_KeyPress(int& KeyAscii);
  void w_text_KeyPress(int& KeyAscii);
  void cal_com_Click();
  void open_com_Click();
  void sav_com_Click();

  void SectionDraw() override;

  // The problem as a .sd1 file at LastSavePath / from LastOpenPath, without a
  // dialog, flags or drawing. A file that cannot be read whole changes
  // nothing.
  void SaveData();
  void OpenData();

 protected:
  // The critical force and slenderness go back to those of a problem without
  // a result, so that a save does not write them beside another problem.
  void ResultsGone() override;

 private:
  // Whether KR40 can take the problem's length and section: a positive
  // length and coefficient, a known section with positive sizes, a tube's
  // inner diameter below its outer one.
  static bool Computable();
};

}  // namespace column
