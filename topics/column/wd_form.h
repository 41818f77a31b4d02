// The stability check form: support type and length, a rectangle, circle or
// rolled I-beam section, material with [σ] and Nst, the axial load; KR81 in
// check mode, the check result panel and the flashing verdict; .sd2 problem
// files.
#pragma once

#include <cstdint>

#include "platform/qt/controls.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/timer.h"
#include "topics/column/load_form.h"

namespace column {

class wd_form : public LoadWorkForm {
 public:
  wd_form();

  platform::CommonDialog ComDlg2;
  platform::Label* warn_lab;   // the verdict
  platform::Label* warn_lab2;  // its flashing copy in front
  platform::TimerControl* warn_time;

  // Sizes accepted since the rectangle was chosen.
  std::int16_t rect_n = 0;
  // VerdictFlash ticks since the last check.
  std::int16_t warn_n = 0;

  static constexpr const char* kStable = "该压杆结构稳定！";
  static constexpr const char* kUnstable = "该压杆结构不稳定！";

  void Form_Load();
  void List2_Click();
  void b_text_KeyPress(int& KeyAscii);
  void w_text_KeyPress(int& KeyAscii);
  void cal_com_Click();
  void warn_time_Timer();
  void open_com_Click();
  void sav_com_Click();
  void back_com_Click();

  void SectionDraw() override;

 protected:
  void PlaceLoadPanel() override;
  // The verdict goes with the results.
  void ResultsGone() override;
  // The picker closes with the panels.
  void ProblemReplaced() override;
  // A rectangle's two sizes, a circle's diameter, an I-beam of the table.
  bool SizesComputable(std::int16_t section) const override;
  bool SectionAccepted(const ProblemRecord& r) const override;
};

}  // namespace column
