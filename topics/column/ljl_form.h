// The critical-force work form: support type and length, section and sizes,
// material, and the sketches of the column and its section.
#pragma once

#include <cstdint>

#include "platform/qt/dialogs.h"
#include "topics/column/module3.h"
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
  // The list's four sections.
  static constexpr int kSections = 4;

  // Whether KR40 can take the problem's length and section: a positive
  // length and coefficient, a known section with positive sizes, a tube's
  // inner diameter below its outer one.
  static bool Computable();
  // Whether the entries would have made every value of `p` that a file holds
  // (the results aside): what opening a file takes, and what a save writes.
  static bool Accepted(const ColumnProblem& p);
  // The outer-diameter box refuses a size not above an inner one taken
  // first; true when it did.
  bool OuterRefused();
};

}  // namespace column
