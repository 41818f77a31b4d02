// What the check and design forms add to the shared work-form frame: the
// axial-load panel and its arrow on the column, the support list and length
// box that redraw the load with the rest, and the panel buttons that include
// the load button.
#pragma once

#include <cstdint>

#include "platform/qt/controls.h"
#include "topics/column/work_form.h"

namespace column {

class LoadWorkForm : public WorkForm {
 public:
  LoadWorkForm();

  static constexpr double kFrame3Width = 1692, kFrame3Height = 852;
  static constexpr const char* kLoadName = "压杆载荷";

  platform::CommandButton* load_com;
  platform::Frame* Frame3;  // load panel
  platform::TextBox* load_text;
  platform::Label* Label6;  // "kN"

  // Load panel state: 1 closed, 2 open.
  std::int16_t load_i = 1;

  void Ena_Fal() override;
  void Ena_Tru() override;
  void HidePanels() override;

  void List1_Click();
  void List1_DblClick();
  void l_text_KeyPress(int& KeyAscii);
  void load_com_Click();
  void load_text_GotFocus();
  void load_text_KeyPress(int& KeyAscii);

  // The column, the section and the load, each if it is entered; never
  // clears pic2.
  void AllDraw();
  void ColumnDraw();
  virtual void SectionDraw() = 0;
  void LoadDraw();
  // The bare rolled I-section with its centre lines.
  void IBeamShape();

 protected:
  // The shared load: the frame, the cleared entry flags (LoadEntered too),
  // the panel states and load_com under mat_com.
  void LoadFrameLoad();
  // Where the load panel opens (before it is shown).
  virtual void PlaceLoadPanel() = 0;
  // The refusal of an incomplete problem: true when something is missing.
  bool RefuseIncomplete();
  // The material dialog asks for the allowable stress and Nst.
  void PrepareMatForm(mat_form& dialog) override;

 private:
  // The load arrow with its label.
  void DrawLoad(const std::string& label);
};

}  // namespace column
