// The frame the work forms share: a full-screen form with the drawing area
// pic2 in the middle, the panel buttons and the calculate square in the left
// margin, the file, back and help buttons in a row below, the support-type
// and section lists with their length and size panels, and the toggle,
// backdrop and focus conventions of the panels.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/form.h"
#include "platform/qt/picture.h"
#include "topics/kit/work_frame.h"

namespace column {

class mat_form;

class WorkForm : public kit::WorkFrame {
 public:
  WorkForm();

  // Design sizes (twips).
  static constexpr double kMarginButtonWidth = 1815;
  static constexpr double kButtonHeight = 555;
  static constexpr double kRowButtonWidth = 1455;
  static constexpr double kListWidth = 1332;
  static constexpr double kListHeight = 870;  // four rows
  static constexpr double kFrame1Width = 1692, kFrame1Height = 855;
  static constexpr double kFrame2Width = 2292, kFrame2Height = 1332;

  platform::Label* back_lab;  // the panel backdrop
  platform::Label* sig_lab1;
  platform::Label* sig_lab2;
  platform::Label* sig_lab3;
  platform::Label* sig_lab4;
  platform::CommandButton* typ_com;  // the margin column
  platform::CommandButton* sep_com;
  platform::CommandButton* mat_com;
  platform::ListBox* List1;  // support types
  platform::ListBox* List2;  // sections
  platform::Frame* Frame1;   // length panel
  platform::TextBox* l_text;
  platform::Label* Label1;   // "mm"
  platform::Frame* Frame2;   // size panel
  platform::TextBox* b_text;
  platform::Label* Label3;   // upper box's name
  platform::Label* Label2;   // "mm"
  platform::TextBox* w_text;
  platform::Label* Label4;   // lower box's name
  platform::Label* Label5;   // "mm"

  // Panel states: 1 closed, 2 open.
  std::int16_t typ_i = 1;
  std::int16_t sep_i = 1;
  std::int16_t mat_i = 1;
  std::int16_t open_i = 1;
  // Frame2's height as laid out.
  std::int16_t frame2_h = 0;

  // Disable / enable the panel buttons and the calculate button.
  void Ena_Fal() { EnableButtons(false); }
  void Ena_Tru() { EnableButtons(true); }
  // Hides every panel and list and the backdrop, then Ena_Tru.
  virtual void HidePanels();
  void HideSigma();

  void typ_com_Click();
  void sep_com_Click();
  void mat_com_Click();
  void back_com_Click();
  void help_com_Click();
  void l_text_GotFocus();
  void l_text_KeyPress(int& KeyAscii);
  void b_text_GotFocus();
  void w_text_GotFocus();

  // Results on view belong to the problem they were computed for: every
  // change of the load, section, length, supports or material drops them,
  // as does a failed calculation: the σ labels and what the form shows or
  // keeps besides (ResultsGone).
  void DropResults();
  // After the material dialog stored a material: the results dropped, and
  // the picture redrawn without them where they were painted.
  void MaterialChanged();

  // The sketches of what is entered: AllDraw draws the column if the length
  // is entered, then the section if it is (and what a form adds); none
  // clears pic2.
  virtual void AllDraw();
  void ColumnDraw();
  virtual void SectionDraw() = 0;

  // Toggle button names.
  static constexpr const char* kTypName = "压杆类型";
  static constexpr const char* kSepName = "截面类型";
  static constexpr const char* kMatName = "材料参数";

 protected:
  static constexpr int kEsc = 27;
  static constexpr int kEnter = 13;
  static constexpr const char* kCalcFailed = "计算错误，确认数据是否正确。";
  static constexpr const char* kNoData = "请输入全部数据！";

  // The shared part of the load: the entry flags cleared, full screen, pic2,
  // the button row, the margin column, the lists and frames, the panel
  // states, the σ colours.
  void FrameLoad();
  // Places `panel`'s backdrop, shows both and gives `first` the focus.
  void ShowPanel(platform::Frame& panel, platform::TextBox& first);
  // What the material button does to the dialog before showing it: the
  // critical-force form hides the Nst line (the default); the check and
  // design forms call AllowableStressLines.
  virtual void PrepareMatForm(mat_form& dialog);

  // Ena_Fal and Ena_Tru: the check and design forms' load button too.
  virtual void EnableButtons(bool enabled);
  // Sets or clears every entry flag of the problem (the check and design
  // forms' load too).
  virtual void SetEntered(bool entered);
  // Whether every value of the problem was entered in this form: typed,
  // picked or opened from a file since the form loaded or its problem was
  // closed (every entry flag set, the check and design forms' load too).
  virtual bool AllEntered() const;
  // The calculation's and the save's refusal of a problem not entered whole
  // in this form, or not `accepted` as its file: "请输入全部数据！"; true
  // when refused.
  bool RefuseUnentered(bool accepted = true) const;
  // After Enter took the length (Frame1 and List1 are hidden): every panel
  // closes (the default), or the check and design forms' buttons come back.
  virtual void CloseLengthPanel();

  // The results as the calculation paints them on the picture; ResultsPainted
  // after they were.
  void ResultsPainted() { results_painted_ = true; }
  // What the form adds to DropResults: the critical force, the verdict or
  // the designed sizes.
  virtual void ResultsGone() = 0;

  // How a typed number is stored: mm as m, kN as N, or as typed.
  enum class Stored { Metres, Newtons, AsTyped };
  // The value typed into `box` as it is stored (single), or nothing when the
  // box refuses it: a stored value not above zero (also a number that
  // vanishes in the single) with `refusal`, a number too large for the
  // problem (it or its stored copy beyond single precision) with "数值太大！",
  // both in a box of `buttons` and `title`. A refused box gets the focus
  // back with its whole text selected.
  static std::optional<float> TakeEntry(platform::TextBox& box, Stored unit, const char* refusal, int buttons,
                                        const char* title);

  // The section list: KeepSection, at a click, keeps the section as it was
  // for Esc and clears SectionEntered; the section is entered again once
  // every size of the new one was accepted in its panel (or at once where
  // the form needs none).
  void KeepSection();

  // The size boxes. SizeKey takes Esc (the panel cancelled) and Enter
  // (KeyAscii 0, true). The sizes are typed in mm; one that is not positive
  // is refused with `refusal`. FirstOfTwo takes the upper box's size as Dim1
  // and OnlySize as Dim2 (Dim1 0, the section entered); SecondOfTwo takes the
  // lower box's as Dim2 and is true when it closed the panel. A section of
  // two sizes counts them in `count` and closes at the second, else the
  // focus goes to the other box; it is entered once both boxes took a size.
  bool SizeKey(int& KeyAscii);
  void FirstOfTwo(int section, const char* refusal, std::int16_t& count);
  void OnlySize(int section, const char* refusal);
  bool SecondOfTwo(int section, const char* refusal, std::int16_t& count);
  // Whether the upper or the lower box took a size since the section was
  // chosen.
  bool FirstSizeTaken() const { return first_taken_; }
  bool SecondSizeTaken() const { return second_taken_; }
  // Esc in a size box: the section as it was at the list click (type,
  // sizes, entered or not) comes back, redrawn, and the panels close.
  virtual void CancelSizePanel();
  // After the last size of the section was accepted.
  void CloseSizePanel();
  // The size panel beside List2's `row` for its section (row + 1), the
  // upper box named `first`, the lower one `second` or hidden (nullptr).
  void ShowSizePanel(int row, const char* first, const char* second);

  // The problem-file dialogs for `ext` files ("sd1") in the program's folder.
  static std::string OpenDialog(platform::CommonDialog& dialog, const std::string& ext);
  static std::string SaveDialog(platform::CommonDialog& dialog, const std::string& ext);
  // open_com: the problem just read taken as entered and drawn whole, the
  // button then closing it; or closed: the flags cleared, the drawing
  // emptied, the values kept. Both replace the problem (ProblemReplaced).
  void ShowOpenedProblem();
  void CloseOpenedProblem();
  // The problem on screen replaced the one being entered: every panel and
  // list of that one closes (the check form's picker too), so no Esc brings
  // back what a list click kept of it; a panel opens again only through a
  // click that keeps the problem on screen.
  virtual void ProblemReplaced();

 private:
  // typ_com and sep_com: the list opens alone, or closes with its panel.
  void ToggleList(platform::CommandButton& button, std::int16_t& state, const char* name, platform::ListBox& list,
                  platform::Frame& panel);

  // The section at the last list click (its type is the problem's
  // SectionTypeKept), and which of the two size boxes took a size since.
  struct SectionCopy {
    float dim1 = 0, dim2 = 0;
    bool entered = false;
  };
  SectionCopy section_kept_;
  bool first_taken_ = false, second_taken_ = false;
  bool results_painted_ = false;
};

}  // namespace column
