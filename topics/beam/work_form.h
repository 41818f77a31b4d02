// The work form of the beam program. The kit's work frame carries pic2, the
// margin column (typ_com, len_com, load_com, task_com, sec_com, sig_com and,
// once a calculation stands, rep_com), cal_com and the bottom row; this form
// adds the problem it holds, its panels and lists, the load record panel and
// table, the report view and the painting of the results.
//
// Panels: a margin button opens its list or panel and closes it again; while
// one is open the other margin buttons and cal_com are disabled. Enter in a
// box judges the box by the core's rule (beam_rules.h): a refusal shows its
// message in a "数据错误" box and the box gets the focus back with its text
// selected. A panel of several boxes (lengths, section, allowed stresses)
// takes its values together at the Enter of its last box (or its 确定) and
// closes; Esc, or its button, closes it with nothing taken. Every change of
// the problem drops the results shown and redraws pic2.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/controls.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/picture.h"
#include "topics/beam/beam_calc.h"
#include "topics/beam/beam_problem.h"
#include "topics/beam/beam_rules.h"
#include "topics/kit/work_frame.h"

namespace beam {

class LoadPanel;
class LoadTable;

class BeamWorkForm : public kit::WorkFrame {
 public:
  BeamWorkForm();
  ~BeamWorkForm() override;

  // The margin column.
  platform::CommandButton* typ_com;   // 梁的类型
  platform::CommandButton* len_com;   // 梁段长度
  platform::CommandButton* load_com;  // 载荷
  platform::CommandButton* task_com;  // 计算类型
  platform::CommandButton* sec_com;   // 截面
  platform::CommandButton* sig_com;   // 许用应力
  platform::CommandButton* rep_com;   // 计算书, shown with a calculation's results

  // The panel backdrop inside pic2.
  platform::Label* back_lab;
  // The beam types and the tasks, under their buttons.
  platform::ListBox* typ_list;
  platform::ListBox* task_list;
  // Segment lengths: a row per segment.
  platform::Frame* len_frame;
  std::array<platform::Label*, 3> len_lab;
  std::array<platform::TextBox*, 3> len_text;
  std::array<platform::Label*, 3> len_unit;
  // The section: its kind, its sizes (or ratios), the I-beam, kind 7's b.
  platform::Frame* sec_frame;
  platform::ComboBox* kind_combo;
  std::array<platform::Label*, 4> size_lab;
  std::array<platform::TextBox*, 4> size_text;
  std::array<platform::Label*, 4> size_unit;
  platform::Label* tee_lab;  // b = B − a
  platform::ComboBox* ibeam_combo;
  platform::Label* sec_note;  // what the design finds when it asks for nothing
  platform::CommandButton* sec_ok;
  // Allowed stresses.
  platform::Frame* sig_frame;
  platform::Label* ten_lab;
  platform::TextBox* ten_text;
  platform::Label* ten_unit;
  platform::Label* com_lab;
  platform::TextBox* com_text;
  platform::Label* com_unit;
  // The solver's report, over pic2.
  platform::RichTextBox* rep_text;
  // The loads.
  std::unique_ptr<LoadPanel> Loads;
  std::unique_ptr<LoadTable> Table;
  // The open and save dialog: a save after an open offers the file opened.
  platform::CommonDialog ComDlg1;

  // The problem, and the results of its last calculation while they stand.
  BeamProblem problem;
  std::optional<BeamResults> results;
  // The solver library's file name (a test may name a missing one).
  std::string kr261_file = kBeamLibrary;

  // PanelToggle states.
  std::int16_t typ_i = 1, len_i = 1, load_i = 1, task_i = 1, sec_i = 1, sig_i = 1, rep_i = 1;

  void Form_Load();
  void Form_KeyDown(int& KeyCode, int Shift);

  void typ_com_Click();
  void typ_list_Click();
  void len_com_Click();
  void len_text_KeyPress(int i, int& KeyAscii);
  void task_com_Click();
  void task_list_Click();
  void sec_com_Click();
  void kind_combo_Click();
  void size_text_KeyPress(int i, int& KeyAscii);
  void sec_ok_Click();
  void sig_com_Click();
  void ten_text_KeyPress(int& KeyAscii);
  void com_text_KeyPress(int& KeyAscii);
  void rep_com_Click();
  void cal_com_Click();
  void open_com_Click();
  void sav_com_Click();
  void back_com_Click();
  void help_com_Click();

  // The problem as it now stands: the results dropped (rep_com and the
  // report hidden) and pic2 redrawn; a shown load table drawn again.
  void ProblemChanged();
  // pic2 from the problem, and the results over it when they stand.
  void AllDraw();
  // Every panel, list, table and the report closed, their toggles closed,
  // the margin buttons and cal_com enabled.
  void HidePanels();
  // The problem on screen was replaced (an accepted 打开): every panel of
  // the one before closes as its Esc closes it, so that nothing typed there
  // reaches the problem now held.
  void ProblemReplaced();
  // Disables the margin buttons and cal_com but `open` (Ena_Fal), or enables
  // them all (Ena_Tru).
  void Ena_Fal(platform::CommandButton* open);
  void Ena_Tru();
  // Shows a box's refusal ("数据错误") and gives the box the focus back with
  // its text selected; false when there was none.
  static bool Refused(const Refusal& refusal, platform::TextBox& box);

  static constexpr const char* kTypName = "梁的类型";
  static constexpr const char* kLenName = "梁段长度";
  static constexpr const char* kLoadName = "载荷";
  static constexpr const char* kTaskName = "计算类型";
  static constexpr const char* kSecName = "截面";
  static constexpr const char* kSigName = "许用应力";
  static constexpr const char* kRepName = "计算书";
  static constexpr const char* kDataError = "数据错误";
  // The report view: the answer's lines, this heading, the solver's report.
  static constexpr const char* kReportHeading = "—————— 求解库 KR261 的计算书 KR261.DAT ——————";
  // Problem files: the open refusal (with the cause on a line of its own),
  // and the save refusal's lead, naming the file before the cause.
  static constexpr const char* kOpenFailed = "不能打开文件，确认路径及文件名是否正确!";
  static constexpr const char* kSaveFailed = "不能保存文件";

 private:
  void BuildPanels();
  void WireEntry();
  // A list or panel opened under / beside its button: the toggle open,
  // the other buttons disabled, the backdrop behind a panel.
  void OpenToggle(platform::CommandButton& button, std::int16_t& state, const char* name);
  // A list's button: the list opened under it on `row`, or closed.
  void ToggleList(platform::CommandButton& button, std::int16_t& state, const char* name, platform::ListBox& list,
                  int row);
  void ShowPanel(platform::Frame& panel, platform::TextBox* first);
  // A panel closed with nothing more taken.
  void ClosePanel(platform::CommandButton& button, std::int16_t& state, const char* name);

  // The length panel's rows for the problem's type.
  void ShowLengths();
  // The section panel for a kind: its boxes named (sizes or, for the
  // design, ratios), the I-beam list, the note.
  void LayoutSection(int kind);
  int SectionBoxes() const;
  // The boxes of a panel of several (lengths, section, allowed stresses),
  // each with the box of the problem it fills, and the problem they change
  // (the section's with the kind chosen in its panel).
  struct BoxGroup {
    BeamProblem base;
    std::vector<std::pair<platform::TextBox*, Box>> boxes;
  };
  BoxGroup LengthGroup() const;
  BoxGroup SectionGroup() const;
  BoxGroup StressGroup() const;
  // Every box of the group judged in order on its problem; the problem taken
  // when all pass. False after a refusal.
  bool TakeGroup(BoxGroup g);
  // Enter in box i of a group: the box judged with the boxes before it as
  // they would stand; the next box gets the focus, or after the last the
  // whole group is taken and its panel closes.
  void GroupEnter(const BoxGroup& g, size_t i, platform::CommandButton& button, std::int16_t& state,
                  const char* name);
  // A key in allowed-stress box i (0 [σ+], 1 [σ−]).
  void StressKey(int i, int& KeyAscii);
  // The kind chosen in kind_combo (the problem's while none is).
  int ChosenKind() const;
  // The problem whose section the drawing shows: while the section panel is
  // open, with the kind chosen there (its sizes not yet entered).
  BeamProblem SectionShown() const;
  // Kind 7's b as the section panel's boxes give it.
  void ShowTee();

  // Steps of 求解 and the painting of its results.
  void PaintResults();
  void ShowReport();
};

}  // namespace beam
