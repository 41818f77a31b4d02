// What the check and design forms add to the shared work-form frame: the
// axial-load panel and its arrow on the column, the support list and length
// box that redraw the load with the rest, the panel buttons that include the
// load button, KR81, and the one-line problem files of both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

  void HidePanels() override;

  void List1_Click();
  void List1_DblClick();
  void load_com_Click();
  void load_text_GotFocus();
  void load_text_KeyPress(int& KeyAscii);

  // The column, the section and the load, each if it is entered.
  void AllDraw() override;
  void LoadDraw();
  // The bare rolled I-section with its centre lines.
  void IBeamShape();

 protected:
  // A check or design problem as its file holds it (the I-beam's name in a
  // check file only; Dim1 may be empty in a design file), and where it was.
  struct ProblemRecord {
    std::string path;
    float calc_mode = 0;
    std::optional<double> section_type;
    std::optional<float> dim1;
    float dim2 = 0;
    std::optional<double> stress_limit, length_coefficient;
    float column_length = 0, axial_load = 0;
    std::optional<double> a, b, e, sigma_s;
    float nst = 0;
    std::string beam_name;
  };

  // The shared load: the frame, the panel states and load_com under mat_com.
  void LoadFrameLoad();
  // Where the load panel opens (before it is shown).
  virtual void PlaceLoadPanel() = 0;
  // The refusal of an incomplete problem, or of one whose Nst is below 1
  // (from a file, or left by the critical-force task): true when refused,
  // before anything is computed or drawn.
  bool RefuseIncomplete();
  // The material dialog asks for the allowable stress and Nst.
  void PrepareMatForm(mat_form& dialog) override;
  // load_com goes with the other buttons.
  void EnableButtons(bool enabled) override;
  // LoadEntered goes with the other flags.
  void SetEntered(bool entered) override;
  bool AllEntered() const override;
  // The buttons come back and the backdrop goes; the other panels stay.
  void CloseLengthPanel() override;
  // The buttons come back before the panels close.
  void CancelSizePanel() override;
  // The load panel closes with the others.
  void ProblemReplaced() override;
  // The list's three sections.
  static constexpr int kSections = 3;

  // Whether KR81 can take the problem's coefficient, length, load and
  // sizes (SizesComputable) for `section`: all above zero. A calculation
  // refuses any other as failed.
  bool Computable(std::int16_t section) const;
  virtual bool SizesComputable(std::int16_t section) const = 0;
  // KR81 on the problem, in its mode, for `section`; the results go into
  // the problem.
  static void RunKR81(std::int16_t section);

  // Whether the entries would have made every value of `r`, a problem of
  // `mode`: what opening a file takes, and what a save writes.
  // SectionAccepted judges the sizes (and name) of its section, 1 to 3.
  bool Accepted(const ProblemRecord& r, float mode) const;
  virtual bool SectionAccepted(const ProblemRecord& r) const = 0;
  // open_com's dialog for `ext` files and the whole record read, with the
  // I-beam's name when `beam_name`; nothing when the dialog was cancelled or
  // the file is not one problem of `mode` that the entries accept (which is
  // said).
  std::optional<ProblemRecord> ReadProblem(platform::CommonDialog& dialog, const std::string& ext, float mode,
                                           bool beam_name) const;
  // The record into the problem (LastOpenPath too), all but the sizes and
  // the name.
  static void TakeProblem(const ProblemRecord& r);
  // The problem as its file holds it, with the sizes given.
  static ProblemRecord Current(std::optional<float> dim1, float dim2);
  // sav_com: `r` written to a file the dialog names, with the name when
  // `beam_name`; a problem of `mode` that the calculation does not take as
  // entered, or that would not open again, is refused before the dialog.
  void SaveProblem(const ProblemRecord& r, platform::CommonDialog& dialog, const std::string& ext, float mode,
                   bool beam_name) const;

 private:
  // The load arrow with its label.
  void DrawLoad(const std::string& label);
};

}  // namespace column
