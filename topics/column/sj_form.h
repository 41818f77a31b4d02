// The section design form: support type and length, a rectangle of given
// height/width ratio, a solid circle or a rolled I-beam, material with [σ]
// and Nst, the axial load; KR81 in design mode, the design result panel and
// the designed sizes flashing on the sketch (DesignReveal); .sd3 problem
// files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/qt/dialogs.h"
#include "platform/qt/timer.h"
#include "topics/column/load_form.h"

namespace column {

class SJ_form : public LoadWorkForm {
 public:
  SJ_form();

  static constexpr double kFrame2Width = 1932, kFrame2Height = 972;

  platform::CommonDialog ComDlg3;
  platform::TimerControl* draw_time;

  // The sizes as entered (Dim1 = 0 and the ratio), kept for the problem file
  // and for every design because the design overwrites Dim1 and Dim2. Empty
  // and 0 until a ratio is accepted; they outlive the form.
  static std::optional<float> file_dim1;
  static float file_dim2;

  // DesignReveal: ticks since the design started, the tick's red component
  // and text, and the section the design found.
  std::int16_t draw_n = 0;
  std::int16_t draw_red = 0;
  std::string draw_str;
  struct Designed {
    double section = 0;
    float dim1 = 0;
    float dim2 = 0;
  };
  Designed designed;

  static constexpr const char* kNoBeam = "无合适的工字钢";

  void Form_Load();
  void List2_Click();
  void w_text_KeyPress(int& KeyAscii);
  void cal_com_Click();
  void draw_time_Timer();
  void open_com_Click();
  void sav_com_Click();

  // The bare section: shape and centre lines, never sizes.
  void SectionDraw() override;

 protected:
  void PlaceLoadPanel() override;
  // The designed sizes stop flashing with the results.
  void ResultsGone() override;
  // A rectangle's ratio as entered; a circle or I-beam needs no size.
  bool SizesComputable(std::int16_t section) const override;
  bool SectionAccepted(const ProblemRecord& r) const override;
};

}  // namespace column
