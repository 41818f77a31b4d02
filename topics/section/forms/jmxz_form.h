// The work form of the cross-section program: the figure picture pic2, the
// size button, the framed column of element buttons, the solve square, the
// file, back and help row; the three element panels; the rolled-shape list;
// the typed status line and the hints of the bottom row.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/form.h"
#include "platform/qt/picture.h"
#include "topics/section/section_core.h"

namespace section {

class jmxz_form : public platform::Form {
 public:
  jmxz_form();

  // Design sizes (twips).
  static constexpr double kButtonWidth = 1455, kButtonHeight = 495;
  static constexpr double kRowButtonWidth = 1575;

  platform::PictureBox* pic2;
  platform::Label* back_lab;  // the panels' grey shadow, inside pic2
  platform::RichTextBox* sta_text;
  platform::Label* title_lab;
  platform::Label* title2_lab;
  // The etched frame round the element column (lines 2 pixels wide).
  platform::Label* Line1;
  platform::Label* Line2;
  platform::Label* Line3;
  platform::Label* Line4;
  platform::Label* Line1a;
  platform::Label* Line2a;
  platform::Label* Line3a;
  platform::Label* Line4a;

  platform::CommandButton* lw_com;
  platform::CommandButton* rect_com;
  platform::CommandButton* circ_com;
  platform::CommandButton* tri_com;
  platform::CommandButton* sty_com;
  platform::CommandButton* cal_com;
  platform::CommandButton* open_com;
  platform::CommandButton* sav_com;
  platform::CommandButton* back_com;
  platform::CommandButton* help_com;
  platform::ListBox* steel_list;

  // Rectangle panel.
  platform::Frame* Frame2;
  platform::TextBox* w_text;
  platform::TextBox* h_text;
  platform::Frame* Frame1;
  platform::TextBox* x_text;
  platform::TextBox* y_text;
  platform::Frame* Frame5;
  platform::OptionButton* typ_rect_opt1;
  platform::OptionButton* typ_rect_opt2;
  platform::CommandButton* acc_com;
  // Semicircle panel.
  platform::Frame* Frame3;
  platform::TextBox* d_text;
  platform::ComboBox* circ_typ_combo;
  platform::Frame* Frame4;
  platform::TextBox* x2_text;
  platform::TextBox* y2_text;
  platform::Frame* Frame6;
  platform::OptionButton* typ_circ_opt1;
  platform::OptionButton* typ_circ_opt2;
  platform::CommandButton* acc2_com;
  // Triangle panel.
  platform::Frame* Frame_tri;
  platform::TextBox* width_tri;
  platform::TextBox* height_tri;
  platform::TextBox* alfa_tri;
  platform::Frame* Frame9;
  platform::TextBox* x_tri;
  platform::TextBox* y_tri;
  platform::Frame* Frame8;
  platform::OptionButton* tri_opt1;
  platform::OptionButton* tri_opt2;
  platform::CommandButton* acc3_com;

  platform::CommonDialog ComDlg1;

  // 500 / width of pic2: twips into pic2's sketch units.
  float chaScal = 0;
  // Twips of pic2 per mm of the figure, across and up.
  float cha_width = 0;
  float cha_height = 0;
  std::int16_t HintCount = 0;
  std::int16_t OpenState = 1;
  std::int16_t SizeEntered = 0;
  // Whether pic2 shows the frame of a figure size, typed in the size dialog
  // or opened from a file: what a save takes. False on a fresh load.
  bool FigureShown = false;

  void Form_Load();
  void Form_MouseMove(int button, int shift, double x, double y);

  void Vis_Fal();
  void Ena_Fal() { EnableButtons(false); }
  void Ena_Tru() { EnableButtons(true); }
  // Paints the text of sta_text on the form.
  void msg_sta();

  void lw_com_Click();
  // Esc in the size dialog: SizeEntered as before the size button, the six
  // buttons enabled.
  void SizeCancelled();
  void rect_com_Click();
  void circ_com_Click();
  void tri_com_Click();
  void sty_com_Click();
  void steel_list_Click();
  void steel_list_KeyPress(int& KeyAscii);
  void back_com_Click();
  void help_com_Click();
  // A hint button's MouseMove: the hint once per visit of the bare form.
  void Hint_MouseMove(platform::CommandButton& button, const char* hint, double x, double y);

  void acc_com_Click();
  void acc2_com_Click();
  void acc3_com_Click();
  void cal_com_Click();
  // Problem files: open or close by OpenState, and save (refused, asking for
  // no file, while pic2 shows no figure size). An accepted open and a close
  // replace the problem (ProblemReplaced); a cancelled or refused open leaves
  // everything as it was, an open panel with its text included.
  void open_com_Click();
  void sav_com_Click();

  // The coordinate frame with the given end labels (the sizes as typed or
  // as stored); sets DrawRegion, cha_width, cha_height and FigureShown.
  void FrameDraw(platform::PictureBox& target, const std::string& width_label, const std::string& height_label);
  void CoordDraw(platform::PictureBox& target);
  void RectListDraw(platform::PictureBox& target);
  void SemiUDListDraw(platform::PictureBox& target);
  void SemiLRListDraw(platform::PictureBox& target);
  void TriListDraw(platform::PictureBox& target);
  void SteelListDraw(platform::PictureBox& target);
  // One rolled shape at its stored anchor and drawing sizes, in red.
  void SteelDraw(platform::PictureBox& target, const SteelElement& s);
  void AllDraw(platform::PictureBox& target);
  void ResultsOut(platform::PictureBox& target);
  void axes_out(platform::PictureBox& target);
  void Jingju_out(platform::PictureBox& target);
  void GXju_out(platform::PictureBox& target);

  // Hints of the bottom row.
  static constexpr const char* kBackHint = "返回组合截面问题分析的主界面！！";
  static constexpr const char* kHelpHint = "帮助！！";
  static constexpr const char* kOpenHint = "打开已有的求解题目文件，并初始化已知条件！！";
  static constexpr const char* kSaveHint = "保存求解的问题，将已知条件和结果以及图形分别保存！！";
  static constexpr const char* kFirstStatus = "请选择组合图形的组合元素！!";
  static constexpr const char* kSolveStatus = "请检查求解结果!!";
  static constexpr const char* kSizeFirst = "请先输入尺寸条件!";

 private:
  void EnableButtons(bool enabled);
  // A box of `boxes` (in order) holding a number too large for its field:
  // told, the box refocused with its text selected; true then.
  static bool RefuseTooLarge(std::initializer_list<platform::TextBox*> boxes);
  // A refused element: the message, then the focus back in the box the
  // message names (the first key found in it), else in `first`.
  static void Refuse(const std::string& message,
                     std::initializer_list<std::pair<const char*, platform::TextBox*>> keys, platform::TextBox& first);
  // The problem on screen replaced the one being entered: every panel, list
  // and picker of that one closes as its own Esc closes it, storing nothing
  // of what was typed there (the boxes of a panel keep their text, as after
  // Esc; the modeless angle picker is unloaded), and the element buttons are
  // enabled, each still asking SizeEntered. The modal pickers and the size
  // dialog are never open here.
  void ProblemReplaced();
  // The modeless angle picker closed, storing nothing, and the form idle.
  void CloseAnglePicker();
  // An element button: its panel beside it over the grey shadow, the focus
  // in its first box.
  void OpenPanel(platform::CommandButton& button, platform::Frame& panel, platform::TextBox& first);
  // Enter in a box moves to `next`; Esc cancels the panel.
  void PanelKey(platform::TextBox& box, platform::ControlBase& next, bool rect_order);
  void CancelPanel(bool rect_order);
  // A point of the figure (mm) on the target (twips).
  float FigX(const platform::PictureBox& target, float x) const;
  float FigY(const platform::PictureBox& target, float y) const;
  // SizeEntered before the size button was pressed.
  std::int16_t size_entered_before_ = 0;
};

}  // namespace section
