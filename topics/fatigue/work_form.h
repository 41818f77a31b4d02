// The one design of the three work forms (FatigueWorkForm): bending
// (ljl_form), torsion (tu_form), bending and torsion (wd_form). The kit's
// work frame carries pic2, the margin column (typ_com, ral_com, mat_com,
// saf_com, ben_com and in wd_form tu_com), cal_com and the bottom row; this
// form adds the input panels, the result symbols, the problem it holds, the
// calculation and the stress chart. What differs by task stands in one table
// of settings (FormSettings).
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/controls.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/picture.h"
#include "topics/fatigue/known_data.h"
#include "topics/fatigue/problem.h"
#include "topics/fatigue/problem_rules.h"
#include "topics/kit/work_frame.h"

namespace fatigue {

// What differs between the three forms.
struct FormSettings {
  Task task;
  // The solver and its exchange files.
  const char* library;   // "KR91.DLL"
  const char* routine;   // "_KR91@0"
  const char* input_file;
  const char* results_file;
  // The solver's report and results as it names them when it writes them.
  const char* solver_files[2];
  int group;             // results items per group: 4, 5 or 7, the last the working factor to its last digit
  const char* problem_ext;  // "sd1"
  // Captions and tooltips of the margin column that differ.
  const char* ral_name;  // 圆角半径 / 安全因数
  const char* ral_tip;
  const char* mat_tip;
  const char* saf_tip;
  const char* ben_name;  // 交变弯矩 / 交变扭矩
  const char* ben_tip;
  bool cal_tip;
  // Result symbols: caption ("s" σ, "t" τ) of sig_lab1..4.
  std::array<const char*, 4> sig_caption;
  // The chart pauses after each point.
  bool chart_pauses;
};

extern const FormSettings kBendingSettings;
extern const FormSettings kTorsionSettings;
extern const FormSettings kBothSettings;

class FatigueWorkForm : public kit::WorkFrame {
 public:
  explicit FatigueWorkForm(const FormSettings& settings);

  // The settings in use (tests may point it at a copy).
  const FormSettings* settings;
  Task task() const { return settings->task; }

  // The margin column.
  platform::CommandButton* typ_com;
  platform::CommandButton* ral_com;
  platform::CommandButton* mat_com;
  platform::CommandButton* saf_com;
  platform::CommandButton* ben_com;
  platform::CommandButton* tu_com = nullptr;  // wd_form

  // Size panel.
  platform::PictureBox* pl_pic1;
  platform::Label* pl_lab1;
  platform::Label* pl_lab3;
  platform::TextBox* pl_text2;  // d
  platform::Label* pl_lab4;
  platform::Label* pl_lab2;
  platform::TextBox* pl_text1;  // D
  platform::Label* pl_lab5;
  platform::Label* pl_Label23 = nullptr;  // wd_form: the fillet radius in the size panel
  platform::TextBox* pl_text12 = nullptr;
  platform::Label* pl_Label24 = nullptr;
  // Fillet radius (safety factor in wd_form).
  platform::Frame* pl_Frame1;
  platform::TextBox* pl_text3;
  platform::Label* pl_Lab6 = nullptr;
  // Material panel: rows of a label, a box and a unit.
  platform::PictureBox* pl_pic2;
  platform::Label* pl_lab7;
  std::array<platform::Label*, 4> material_lab;  // pl_Lab8, pl_Lab9, pl_lab10, pl_lab11
  platform::TextBox* pl_text4;
  platform::TextBox* pl_text5;
  platform::TextBox* pl_text6;
  platform::TextBox* pl_text7;
  std::array<platform::Label*, 4> material_unit;  // pl_lab23 (wd_form, else nullptr), pl_lab12..14
  // Moments (torques in tu_form).
  platform::Frame* pl_Frame2;
  platform::Label* pl_lab15;
  platform::Label* pl_lab16;
  platform::TextBox* pl_text8;  // minimum
  platform::TextBox* pl_text9;  // maximum
  platform::Label* pl_lab17;
  platform::Label* pl_lab18;
  // Torques of wd_form.
  platform::Frame* pl_Frame3 = nullptr;
  platform::Label* pl_Lab19 = nullptr;
  platform::Label* pl_Lab20 = nullptr;
  platform::TextBox* pl_Text10 = nullptr;  // minimum
  platform::TextBox* pl_Text11 = nullptr;  // maximum
  platform::Label* pl_Lab21 = nullptr;
  platform::Label* pl_Lab22 = nullptr;
  // Surface list.
  platform::ListBox* pl_List1;
  // The hidden status text.
  platform::TextBox* sta_text;
  // The open and save dialog.
  platform::CommonDialog ComDlg1;

  // Result symbols inside pic2 (Symbol font): sig_lab1..4, and in wd_form
  // sig_Lab5..8 (index 4..7).
  std::vector<platform::Label*> sig_lab;

  // The problem.
  ShaftProblem problem;
  EnteredFlags entered;
  ShaftResults results;
  std::string PaintText;
  std::string LastSavePath;
  std::string LastOpenPath;

  // PanelToggle states.
  std::int16_t open_i = 1, typ_i = 1, saf_i = 1, mat_i = 1, ral_i = 1, ben_i = 1, tu_i = 1;

  void Form_Load();
  void HideSigma();
  // Hides every input panel and the surface list; the data buttons enabled.
  void HidePanels();
  // The problem on screen replaced the one being entered (an accepted 打开,
  // or 关闭): every panel and the list of that one close, as their own Esc
  // closes them, so that nothing typed or chosen there and not entered can
  // reach the problem now held: the panels hidden, the data buttons enabled
  // and their toggles closed, tu_com shown again (the list covers it), and a
  // focus left inside a panel given to that panel's button. A panel opens
  // again only afresh, through its button.
  void ProblemReplaced();
  void Ena_Fal() { EnableDataButtons(false); }
  void Ena_Tru() { EnableDataButtons(true); }
  void back_com_Click();
  void help_com_Click();

  // Data buttons: each opens its input panel and closes it on a second click;
  // all but typ_com need the shaft sizes first.
  void typ_com_Click();
  void ral_com_Click();
  void mat_com_Click();
  void saf_com_Click();
  void ben_com_Click();
  void tu_com_Click();

  // The shaft sketch and the known data on pic2 (known_data.h), from the
  // problem the form holds.
  void roledraw();
  void halfcircledraw();
  void ShowSizes();
  void ShowFillet();
  void ShowSafety();
  void ShowMaterial();
  void ShowSurface();
  void ShowMoment();
  void ShowTorque();
  void AllDraw();
  // Types the text of sta_text on the form's own surface (the status line).
  void msg_sta();
  static constexpr const char* kCheckData = "请检查阶梯轴已知条件!!";

  // Entry (entry.cpp): Enter in a first box tests it and moves on; Enter in
  // a group's last box (or a choice in the surface list) tests the whole
  // group and stores it; Esc closes the panels. A refusal shows in err_input
  // and the box keeps the focus with its text selected.
  void pl_text2_KeyPress(int& KeyAscii);
  void pl_text1_KeyPress(int& KeyAscii);
  void pl_text12_KeyPress(int& KeyAscii);
  void pl_text3_KeyPress(int& KeyAscii);
  void pl_text4_KeyPress(int& KeyAscii);
  void pl_text5_KeyPress(int& KeyAscii);
  void pl_text6_KeyPress(int& KeyAscii);
  void pl_text7_KeyPress(int& KeyAscii);
  void pl_text8_KeyPress(int& KeyAscii);
  void pl_text9_KeyPress(int& KeyAscii);
  void pl_Text10_KeyPress(int& KeyAscii);
  void pl_Text11_KeyPress(int& KeyAscii);
  void pl_List1_Click();
  void pl_list1_KeyPress(int& KeyAscii);
  // Clears pic2 and draws every group entered, in the form's order.
  void RedrawEntered();

  // Saved problems (saved_problems.cpp): open_com opens a problem file
  // (state 1) or closes the problem (state 2), both replacing the problem
  // (ProblemReplaced); a cancelled or refused open changes nothing, an open
  // panel included. sav_com saves when every group is in. OpenData is false
  // (nothing changed) for a file refused.
  void open_com_Click();
  void sav_com_Click();
  bool OpenData();
  void SaveData() const;

  // Calculation (the input file, the solver, the results painted, the chart).
  void cal_com_Click();
  // The stress chart after the verdict.
  void StressChart();

  static constexpr const char* kCalcFailed = "计算错误,请确认输入数据是否正确!";
  static constexpr const char* kAllData = "请输入所有数据！";

 private:
  void WireEntry();
  // A box's number in single precision, checked against the too-large rule
  // (with the scales of its other copies); on a refusal the message shows and
  // `keeper` gets the focus back.
  std::optional<float> Typed(platform::TextBox& box, std::initializer_list<double> scales, platform::TextBox& keeper);
  // A size (mm), strength (MPa) or factor typed, checked as Typed does and
  // kept as the problem file will hold it (problem_rules.h).
  std::optional<Kept> TypedSize(platform::TextBox& box, platform::TextBox& keeper);
  std::optional<Kept> TypedStrength(platform::TextBox& box, platform::TextBox& keeper);
  std::optional<Kept> TypedFactor(platform::TextBox& box, platform::TextBox& keeper);
  std::optional<Kept> TypedKept(platform::TextBox& box, std::initializer_list<double> scales, Kept (*keep)(float),
                                platform::TextBox& keeper);
  // `refusal` shown, when there is one; true when there was none.
  bool Passes(const char* refusal, platform::TextBox& keeper);
  bool Refuse(const char* message, platform::TextBox& keeper);
  // Enter in a first box: checked, then the next box gets the focus.
  void PassOn(platform::TextBox& next);
  // Closing a panel by Esc or by acceptance.
  void ClosePanel(platform::CommandButton& button, std::int16_t& state, const std::string& name);
  void AcceptSizes(platform::TextBox& keeper);
  void AcceptLoads(bool torque, platform::TextBox& min_box, platform::TextBox& max_box);
  void AcceptMaterial();
  // The status hint when every group is in; true when it was painted.
  bool HintWhenComplete();
  void EnableDataButtons(bool enabled);
  void WireDataButtons();
  void ToggleDataPanel(platform::CommandButton* button);
  void BuildPanels();
  // Steps of the calculation.
  void WriteInput() const;
  void PaintHeading();
  void ShowSymbols();
  void ReadResults();
  void PaintResults();
};

// Whether every point of the task's stress chart for these loads is a finite
// single on a drawing area `height` twips high (the chart divides one load by
// another).
bool ChartDrawable(Task task, const ShaftProblem& p, float height);

}  // namespace fatigue
