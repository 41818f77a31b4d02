// The frame the work forms share: a full-screen form with the drawing area
// pic2 in the middle, the panel buttons and the calculate square in the left
// margin, the file, back and help buttons in a row below, the support-type
// and section lists with their length and size panels, and the toggle,
// backdrop and focus conventions of the panels.
#pragma once

#include <cstdint>
#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/picture.h"

namespace column {

class mat_form;

class WorkForm : public platform::Form {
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

  platform::PictureBox* pic2;
  platform::Label* back_lab;  // the panel backdrop
  platform::Label* sig_lab1;
  platform::Label* sig_lab2;
  platform::Label* sig_lab3;
  platform::Label* sig_lab4;
  platform::CommandButton* typ_com;
  platform::CommandButton* sep_com;
  platform::CommandButton* mat_com;
  platform::CommandButton* cal_com;
  platform::CommandButton* open_com;
  platform::CommandButton* sav_com;
  platform::CommandButton* back_com;
  platform::CommandButton* help_com;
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
  virtual void Ena_Fal();
  virtual void Ena_Tru();
  // Hides every panel and list and the backdrop, then Ena_Tru.
  virtual void HidePanels();
  void HideSigma();

  void typ_com_Click();
  void sep_com_Click();
  void mat_com_Click();
  void back_com_Click();
  void help_com_Click();
  void l_text_GotFocus();
  void b_text_GotFocus();
  void w_text_GotFocus();

  // Toggle button names.
  static constexpr const char* kTypName = "压杆类型";
  static constexpr const char* kSepName = "截面类型";
  static constexpr const char* kMatName = "材料参数";

 protected:
  // The shared part of the load: full screen, pic2, the button row, the
  // margin column, the lists and frames, the panel states, the σ colours.
  void FrameLoad();
  // Places `panel`'s backdrop, shows both and gives `first` the focus.
  void ShowPanel(platform::Frame& panel, platform::TextBox& first);
  // What the material button does to the dialog before showing it: the
  // critical-force form hides the Nst line (the default); the check and
  // design forms call AllowableStressLines.
  virtual void PrepareMatForm(mat_form& dialog);

 private:
  platform::CommandButton* Button(const std::string& caption, double width);
};

}  // namespace column
