/*
 * Implements the beam work form, where each margin button toggles its own panel (the type list,
 * the lengths frame, the load panel, the task list, the section frame, the stresses frame, the
 * report text). Boxes are checked on a copy of `problem` and only committed whole, through
 * TakeGroup or the list handlers, into ProblemChanged. ProblemChanged drops the results, hides the
 * report button, repaints pic2 through AllDraw and refreshes the load table. Each panel's open
 * state lives in its `*_i` field; while one panel is open, only its own button stays enabled and
 * 求解 is disabled, until HidePanels closes them all.
 */
#include "topics/beam/work_form.h"

#include <initializer_list>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "topics/beam/beam_rules.h"
#include "topics/beam/entry_row.h"
#include "topics/beam/forms.h"
#include "topics/beam/load_panel.h"
#include "topics/beam/load_table.h"
#include "topics/beam/sketches.h"
#include "topics/beam/title_form.h"
#include "topics/kit/panels.h"
#include "topics/kit/record_panel.h"
#include "topics/kit/sketch.h"

namespace beam {

using platform::CommandButton;
using platform::FontSpec;
using platform::Label;
using platform::RGB;
using platform::TextBox;
namespace rp = kit::record_panel;

namespace {

// Sizes handed to kit::WorkFrame for its margin buttons and rows; kListWidth also places the drop
// lists in Form_Load, so that a list's right edge ends 180 past its button's right edge.
constexpr double kMarginWidth = 1815, kMarginHeight = 495;
constexpr double kRowWidth = 1572, kRowHeight = 492;
// A list is kListRow per item plus 60 tall; with three items, 290 · 3 + 60 = 930.
constexpr double kListWidth = 2200, kListRow = 290;
// KeyPress handlers compare character codes with these and Form_KeyDown compares its key code with
// kEsc; both keys come as 13 and 27.
constexpr int kEnter = 13;
constexpr int kEsc = 27;

const FontSpec kMarginFont{"宋体", 10.5, true};
const FontSpec kFrameFont{"宋体", 10.5, true};

// Every panel starts hidden at the form's origin; Form_Load moves it over pic2 and ShowPanel
// reveals it.
platform::Frame* Panel(QWidget* form, const char* caption, double width, double height) {
  auto* frame = new platform::Frame(form);
  frame->SetCaption(caption);
  frame->SetFont(kFrameFont);
  frame->SetBackColor(RGB(224, 232, 240));
  frame->Move(0, 0, width, height);
  frame->SetVisible(false);
  return frame;
}

}  // namespace

// The seven captions fix the order of margin_com, which the named aliases below rely on: index 0
// is the type, and index 6 is the report.
BeamWorkForm::BeamWorkForm()
    : kit::WorkFrame({kMarginWidth, kMarginHeight, kRowWidth, kRowHeight},
                     {kit::ToggleCaption(kTypName, kit::kPanelClosed), kit::ToggleCaption(kLenName, kit::kPanelClosed),
                      kit::ToggleCaption(kLoadName, kit::kPanelClosed),
                      kit::ToggleCaption(kTaskName, kit::kPanelClosed), kit::ToggleCaption(kSecName, kit::kPanelClosed),
                      kit::ToggleCaption(kSigName, kit::kPanelClosed),
                      kit::ToggleCaption(kRepName, kit::kPanelClosed)}) {
  SetCaption("梁的弯曲强度");
  typ_com = margin_com[0];
  len_com = margin_com[1];
  load_com = margin_com[2];
  task_com = margin_com[3];
  sec_com = margin_com[4];
  sig_com = margin_com[5];
  rep_com = margin_com[6];
  for (CommandButton* b : margin_com) b->SetFont(kMarginFont);
  typ_com->SetToolTipText("悬臂梁、简支梁或外伸梁");
  len_com->SetToolTipText("各梁段的长度（m）");
  load_com->SetToolTipText("各梁段上的集中力、分布载荷和集中力偶");
  task_com->SetToolTipText("强度校核、截面设计或许可载荷");
  sec_com->SetToolTipText("截面形状及尺寸");
  sig_com->SetToolTipText("材料的许用拉应力和许用压应力（MPa）");
  rep_com->SetToolTipText("求解库写出的计算书");
  // Hidden until a calculation has given results; ProblemChanged hides it again whenever the
  // problem changes.
  rep_com->SetVisible(false);
  cal_com->SetCaption("求解");
  cal_com->SetToolTipText("计算弯矩并画出弯矩图");
  pic2->SetFont({"宋体", 10.5});

  // The grey backdrop that ShowPanel lays on pic2 behind an open panel; HidePanels hides it with
  // the panels.
  back_lab = new Label(pic2);
  back_lab->SetBackColor(RGB(128, 128, 128));
  back_lab->SetCaption(" ");
  back_lab->SetVisible(false);

  // BuildPanels must come first, because WireEntry hooks handlers onto the boxes and lists that it
  // creates.
  BuildPanels();
  Loads = std::make_unique<LoadPanel>(*this);
  Table = std::make_unique<LoadTable>(*this);
  WireEntry();
  ComDlg1.SetCancelError(true);

  Load = [this] { Form_Load(); };
  KeyDown = [this](int& k, int s) { Form_KeyDown(k, s); };
  typ_com->Click = [this] { typ_com_Click(); };
  typ_list->Click = [this] { typ_list_Click(); };
  len_com->Click = [this] { len_com_Click(); };
  task_com->Click = [this] { task_com_Click(); };
  task_list->Click = [this] { task_list_Click(); };
  sec_com->Click = [this] { sec_com_Click(); };
  kind_combo->Click = [this] { kind_combo_Click(); };
  sec_ok->Click = [this] { sec_ok_Click(); };
  sig_com->Click = [this] { sig_com_Click(); };
  rep_com->Click = [this] { rep_com_Click(); };
  cal_com->Click = [this] { cal_com_Click(); };
  open_com->Click = [this] { open_com_Click(); };
  sav_com->Click = [this] { sav_com_Click(); };
  back_com->Click = [this] { back_com_Click(); };
  help_com->Click = [this] { help_com_Click(); };
}

BeamWorkForm::~BeamWorkForm() = default;

// The lists take their rows in order, so row r of the type list is type r + 1, and row r of the
// task list is task kCheck + r.
void BeamWorkForm::BuildPanels() {
  std::vector<std::string> types, tasks;
  for (int t = 1; t <= kBeamTypes; ++t) types.push_back(TypeName(t));
  for (int t = kCheck; t <= kAllowedLoad; ++t) tasks.push_back(TaskName(t));
  typ_list = kit::MarginList(this, types, kListWidth, kListRow * kBeamTypes + 60);
  task_list = kit::MarginList(this, tasks, kListWidth, kListRow * kAllowedLoad + 60);

  len_frame = Panel(this, kLenName, 3600, 1800);
  // Three length rows, 440 apart from 360. ShowLengths shows only as many as the type has segments
  // and resizes the frame to fit.
  for (int i = 0; i < 3; ++i) {
    const EntryRow r = MakeEntryRow(len_frame, 360 + 440 * i, 1500);
    len_lab[i] = r.name;
    len_text[i] = r.box;
    len_unit[i] = r.unit;
  }

  // Below the kind list sit four size rows at 840, 1280, 1720 and 2160, then tee_lab at 2640.
  // ibeam_combo and sec_note lie over the first rows' place, and LayoutSection shows them only for
  // kinds that use them.
  sec_frame = Panel(this, kSecName, 4000, 3900);
  kind_combo = rp::List(sec_frame, {}, 240, 360, 3520, 330, 10.5, platform::vbComboDropdownList);
  for (int k = 1; k <= kSectionKinds; ++k) kind_combo->AddItem(KindName(k));
  for (int i = 0; i < 4; ++i) {
    const EntryRow r = MakeEntryRow(sec_frame, 840 + 440 * i, 1500);
    size_lab[i] = r.name;
    size_text[i] = r.box;
    size_unit[i] = r.unit;
  }
  tee_lab = rp::Caption(sec_frame, "", 240, 2640, 3520, 270, 10.5);
  ibeam_combo = rp::List(sec_frame, {}, 240, 840, 3520, 330, 10.5, platform::vbComboDropdownList);
  // Row r of this list is I-beam row r + 1, which is what SectionGroup stores as ibeam_row.
  for (int row = 1; row <= IBeamRows(); ++row)
    ibeam_combo->AddItem(IBeamName(row) + "    Wx = " + platform::ShortestText(static_cast<float>(IBeamWx(row))) + " cm³");
  sec_note = rp::Caption(sec_frame, "", 240, 900, 3520, 900, 10.5);
  sec_note->SetWordWrap(true);
  sec_ok = rp::Button(sec_frame, "确定", 2860, 3360, 900, 360);

  sig_frame = Panel(this, kSigName, 4000, 1400);
  const EntryRow ten = MakeEntryRow(sig_frame, 360, 2000);
  ten_lab = ten.name;
  ten_text = ten.box;
  ten_unit = ten.unit;
  const EntryRow com = MakeEntryRow(sig_frame, 800, 2000);
  com_lab = com.name;
  com_text = com.box;
  com_unit = com.unit;
  ten_lab->SetCaption("许用拉应力 [σ+] =");
  com_lab->SetCaption("许用压应力 [σ−] =");
  ten_unit->SetCaption(kStressUnit);
  com_unit->SetCaption(kStressUnit);

  // The report is read-only and unwrapped; Form_Load fits it inside pic2 with a 120 margin on each
  // side.
  rep_text = new platform::RichTextBox(this);
  rep_text->SetFont({"Courier New", 10});
  rep_text->setReadOnly(true);
  rep_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  rep_text->SetVisible(false);
}

void BeamWorkForm::WireEntry() {
  for (int i = 0; i < 3; ++i) len_text[i]->KeyPress = [this, i](int& k) { len_text_KeyPress(i, k); };
  for (int i = 0; i < 4; ++i) size_text[i]->KeyPress = [this, i](int& k) { size_text_KeyPress(i, k); };
  ten_text->KeyPress = [this](int& k) { ten_text_KeyPress(k); };
  com_text->KeyPress = [this](int& k) { com_text_KeyPress(k); };
  // Every entry box selects its text when it takes the focus, so typing replaces the value shown.
  for (TextBox* box : {len_text[0], len_text[1], len_text[2], size_text[0], size_text[1], size_text[2], size_text[3],
                       ten_text, com_text})
    box->GotFocus = [box] { kit::SelectOnFocus(*box); };
  // Any change in a size box recomputes the tee's derived width that is shown beneath the rows.
  for (TextBox* box : {size_text[0], size_text[1], size_text[2], size_text[3]}) box->Change = [this] { ShowTee(); };
  // Builds a handler that closes the given panel. It holds the button and state by reference; both
  // are members of this form.
  const auto esc = [this](platform::CommandButton& button, std::int16_t& state, const char* name) {
    return [this, &button, &state, name] { ClosePanel(button, state, name); };
  };
  // Each list gets only a closing handler, except the I-beam list, whose other handler takes the
  // section as 确定 does.
  rp::OnKeys(*typ_list, nullptr, esc(*typ_com, typ_i, kTypName));
  rp::OnKeys(*task_list, nullptr, esc(*task_com, task_i, kTaskName));
  rp::OnKeys(*kind_combo, nullptr, esc(*sec_com, sec_i, kSecName));
  rp::OnKeys(*ibeam_combo, [this] { sec_ok_Click(); }, esc(*sec_com, sec_i, kSecName));
  rp::OnKeys(*sec_ok, nullptr, esc(*sec_com, sec_i, kSecName));
  rp::OnKeys(*rep_text, nullptr, esc(*rep_com, rep_i, kRepName));
}

// Lays out the frame first, because the placements below are taken from the buttons' and pic2's
// sizes.
void BeamWorkForm::Form_Load() {
  LayOutFrame();
  ComDlg1.SetInitDir(platform::AppPath());
  for (const auto& [button, list] : {std::pair{typ_com, typ_list}, std::pair{task_com, task_list}})
    list->Move(button->Left() + button->Width() - kListWidth + 180, button->Top() + button->Height());
  // The frames open 3% across and 40% down pic2; with pic2 at left 0 and width 10000, the left
  // edge is 300.
  const double left = pic2->Left() + 0.03 * pic2->Width(), top = pic2->Top() + 0.40 * pic2->Height();
  for (platform::Frame* f : {len_frame, sec_frame, sig_frame}) f->Move(left, top);
  rep_text->Move(pic2->Left() + 120, pic2->Top() + 120, pic2->Width() - 240, pic2->Height() - 240);
  // Every panel starts closed, and the form opens on the example beam with no results.
  typ_i = len_i = load_i = task_i = sec_i = sig_i = rep_i = kit::kPanelClosed;
  problem = ExampleBeam();
  results.reset();
  AllDraw();
}

void BeamWorkForm::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode != kEsc) return;
  // Esc on the form itself (a button of a panel has the focus): the open
  // panel closes.
  if (typ_i == kit::kPanelOpen) ClosePanel(*typ_com, typ_i, kTypName);
  if (len_i == kit::kPanelOpen) ClosePanel(*len_com, len_i, kLenName);
  if (task_i == kit::kPanelOpen) ClosePanel(*task_com, task_i, kTaskName);
  if (sec_i == kit::kPanelOpen) ClosePanel(*sec_com, sec_i, kSecName);
  if (sig_i == kit::kPanelOpen) ClosePanel(*sig_com, sig_i, kSigName);
  if (rep_i == kit::kPanelOpen) ClosePanel(*rep_com, rep_i, kRepName);
  // The load panel closes through its own Escape rather than through ClosePanel.
  if (load_i == kit::kPanelOpen) Loads->Escape();
}

// --- panels --------------------------------------------------------------------

void BeamWorkForm::Ena_Fal(CommandButton* open) {
  // Only the button of the open panel stays enabled, so that it can close its panel; 求解 is
  // disabled while any panel is open.
  for (CommandButton* b : margin_com) b->SetEnabled(b == open);
  cal_com->SetEnabled(false);
}

void BeamWorkForm::Ena_Tru() {
  for (CommandButton* b : margin_com) b->SetEnabled(true);
  cal_com->SetEnabled(true);
}

void BeamWorkForm::OpenToggle(CommandButton& button, std::int16_t& state, const char* name) {
  kit::SetToggle(button, state, kit::kPanelOpen, name);
  Ena_Fal(&button);
}

// A second press closes the list; otherwise the current type's or task's row is selected, and the
// list is raised and focused.
void BeamWorkForm::ToggleList(CommandButton& button, std::int16_t& state, const char* name, platform::ListBox& list,
                              int row) {
  if (state == kit::kPanelOpen) {
    ClosePanel(button, state, name);
    return;
  }
  OpenToggle(button, state, name);
  // The row is set while the list is still hidden, so typ_list_Click and task_list_Click, which
  // return on a hidden list, take no action on it.
  list.SetListIndex(row);
  list.SetVisible(true);
  list.SetEnabled(true);
  list.ZOrder(0);
  list.SetFocus();
}

void BeamWorkForm::ShowPanel(platform::Frame& panel, TextBox* first) {
  // The backdrop is placed against this panel on pic2 before the panel is raised above it. When
  // first is null, the caller sets the focus itself.
  kit::PanelBackdrop(*back_lab, panel, *pic2);
  back_lab->SetVisible(true);
  panel.SetVisible(true);
  panel.SetEnabled(true);
  panel.ZOrder(0);
  if (first) first->SetFocus();
}

void BeamWorkForm::ClosePanel(CommandButton& button, std::int16_t& state, const char* name) {
  // This must be read before HidePanels hides the section frame. A kind chosen but not taken has
  // been drawn as a preview, so pic2 is repainted from `problem` once the frame is gone.
  const bool previewed = sec_frame->Visible() && ChosenKind() != problem.kind;
  HidePanels();
  if (previewed) AllDraw();
  kit::SetToggle(button, state, kit::kPanelClosed, name);
  // The report button can be hidden, and only a visible button takes the focus.
  if (button.Visible()) button.SetFocus();
}

// Hides every panel, sets every toggle caption to closed and re-enables all buttons, whichever
// panel was open.
void BeamWorkForm::HidePanels() {
  for (platform::ControlBase* c : std::initializer_list<platform::ControlBase*>{
           typ_list, task_list, len_frame, sec_frame, sig_frame, back_lab, rep_text})
    c->SetVisible(false);
  Table->Hide();
  Loads->Hide();
  kit::SetToggle(*typ_com, typ_i, kit::kPanelClosed, kTypName);
  kit::SetToggle(*len_com, len_i, kit::kPanelClosed, kLenName);
  kit::SetToggle(*load_com, load_i, kit::kPanelClosed, kLoadName);
  kit::SetToggle(*task_com, task_i, kit::kPanelClosed, kTaskName);
  kit::SetToggle(*sec_com, sec_i, kit::kPanelClosed, kSecName);
  kit::SetToggle(*sig_com, sig_i, kit::kPanelClosed, kSigName);
  kit::SetToggle(*rep_com, rep_i, kit::kPanelClosed, kRepName);
  Ena_Tru();
}

void BeamWorkForm::ProblemReplaced() {
  // A focus inside a panel goes to the form: nothing typed there is kept.
  for (platform::ControlBase* c : std::initializer_list<platform::ControlBase*>{len_frame, sec_frame, sig_frame})
    if (c->Widget()->isAncestorOf(QApplication::focusWidget())) setFocus();
  // The load panel is reset before the panels are hidden.
  Loads->Reset();
  HidePanels();
}

bool BeamWorkForm::Refused(const Refusal& refusal, TextBox& box) {
  // An empty refusal accepts the text. Otherwise the message is shown, the box takes the focus
  // back, and the caller stops.
  if (!refusal) return false;
  platform::MsgBox(*refusal, platform::vbExclamation, kDataError);
  kit::RefocusRefused(box);
  return true;
}

void BeamWorkForm::ProblemChanged() {
  // Any change voids the results. The report button is hidden and an open report is closed, since
  // it described the old problem.
  results.reset();
  rep_com->SetVisible(false);
  if (rep_i == kit::kPanelOpen) ClosePanel(*rep_com, rep_i, kRepName);
  AllDraw();
  Table->Refresh();
}

// Paints pic2 from `problem`, never from the boxes. Only the section follows the kind list,
// through SectionShown, while the section panel previews another kind. With results, PaintResults
// takes the place of the section and the known data.
void BeamWorkForm::AllDraw() {
  pic2->Cls();
  const sketch::BeamScale scale = sketch::ScaleOf(*pic2, problem);
  sketch::DrawHeading(*pic2, problem);
  sketch::DrawBeam(*pic2, problem, scale, Loads->Lit());
  if (results) {
    PaintResults();
  } else {
    sketch::DrawSection(*pic2, SectionShown());
    sketch::DrawKnownData(*pic2, problem);
  }
  // The backdrop is placed in the kit's sketch scale.
  kit::draw_func::sketch::SetScale(*pic2);
}

// --- beam type -----------------------------------------------------------------

void BeamWorkForm::typ_com_Click() { ToggleList(*typ_com, typ_i, kTypName, *typ_list, problem.type - 1); }

void BeamWorkForm::typ_list_Click() {
  const int type = typ_list->ListIndex() + 1;
  // This returns on a hidden list, on no selection (index −1 gives type 0) and on the type already
  // held.
  if (!typ_list->Visible() || type < 1 || type == problem.type) return;
  BeamProblem p = problem;
  // The change is worked on a copy, so cancelling leaves `problem` as it was.
  SetType(p, type);
  // Loads on a segment the new type does not have go with it: the student
  // is asked first.
  int dropped = 0;
  // The loads counted sit on segments beyond the new type's count. Going from three segments to
  // one, with two loads on segment 2 and one on segment 3, gives 3.
  for (size_t i = p.segments.size(); i < problem.segments.size(); ++i) {
    const Segment& s = problem.segments[i];
    dropped += static_cast<int>(s.points.size() + s.distributed.size() + s.couples.size());
  }
  if (dropped > 0 &&
      platform::MsgBox("改为" + std::string(TypeName(type)) + "后，" + std::to_string(dropped) +
                           " 个载荷所在的梁段不再存在，这些载荷将被删除。确定吗？",
                       platform::vbOKCancel + platform::vbQuestion) != platform::vbOK) {
    // Restores the selection. A Click that this raises returns, because the type equals
    // problem.type.
    typ_list->SetListIndex(problem.type - 1);
    return;
  }
  problem = p;
  ClosePanel(*typ_com, typ_i, kTypName);
  ProblemChanged();
}

// --- lengths -------------------------------------------------------------------

void BeamWorkForm::len_com_Click() {
  // A second press closes the lengths panel without taking its boxes.
  if (len_i == kit::kPanelOpen) {
    ClosePanel(*len_com, len_i, kLenName);
    return;
  }
  OpenToggle(*len_com, len_i, kLenName);
  ShowLengths();
  ShowPanel(*len_frame, len_text[0]);
}

void BeamWorkForm::ShowLengths() {
  // Only as many rows as the type has segments are shown, and a single segment is named 梁长.
  const int n = SegmentCount(problem.type);
  for (int i = 0; i < 3; ++i) {
    const bool shown = i < n;
    for (platform::ControlBase* c : std::initializer_list<platform::ControlBase*>{len_lab[i], len_text[i], len_unit[i]})
      c->SetVisible(shown);
    if (!shown) continue;
    const std::string name = n == 1 ? "梁长" : SegmentName(problem.type, i);
    len_lab[i]->SetCaption(name + " " + LengthSymbol(problem.type, i) + " =");
    len_text[i]->SetText(problem.segments[i].length.text);
    len_unit[i]->SetCaption(kLengthUnit);
  }
  // The height follows the rows shown: three rows give 360 + 1320 + 120 = 1800, and two give 1360.
  len_frame->SetHeight(360 + 440 * n + 120);
}

// One box per segment of the current type, each tied to that segment's length field.
BeamWorkForm::BoxGroup BeamWorkForm::LengthGroup() const {
  BoxGroup g{problem, {}};
  for (int i = 0; i < SegmentCount(problem.type); ++i) g.boxes.push_back({len_text[i], {Field::kLength, i}});
  return g;
}

void BeamWorkForm::len_text_KeyPress(int i, int& KeyAscii) {
  if (KeyAscii == kEsc) {
    // The key is set to 0 so that the box does not also handle Esc or Enter.
    KeyAscii = 0;
    ClosePanel(*len_com, len_i, kLenName);
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    GroupEnter(LengthGroup(), i, *len_com, len_i, kLenName);
  }
}

// --- panels of several boxes ------------------------------------------------------

bool BeamWorkForm::TakeGroup(BoxGroup g) {
  // Each box is entered into the group's own copy in order. The first refusal stops the group and
  // leaves `problem` untouched.
  for (const auto& [box, field] : g.boxes)
    if (Refused(Enter(g.base, field, box->Text()), *box)) return false;
  // An unchanged problem keeps its results and is not repainted.
  if (g.base == problem) return true;
  problem = g.base;
  ProblemChanged();
  return true;
}

// Enter checks box i against the boxes before it and then moves the focus on; only Enter in the
// last box takes the whole group and closes the panel.
void BeamWorkForm::GroupEnter(const BoxGroup& g, size_t i, CommandButton& button, std::int16_t& state,
                              const char* name) {
  // This box on the boxes before it, as they would stand.
  BeamProblem p = g.base;
  // Earlier boxes are applied to the copy, so that the check sees them. For example, the
  // compression box is checked with the tension box's text already entered.
  for (size_t j = 0; j < i; ++j) Enter(p, g.boxes[j].second, g.boxes[j].first->Text());
  TextBox& box = *g.boxes[i].first;
  if (Refused(BoxRefusal(p, g.boxes[i].second, box.Text()), box)) return;
  if (i + 1 < g.boxes.size())
    g.boxes[i + 1].first->SetFocus();
  else if (TakeGroup(g))
    ClosePanel(button, state, name);
}

// --- task ----------------------------------------------------------------------

void BeamWorkForm::task_com_Click() { ToggleList(*task_com, task_i, kTaskName, *task_list, problem.task - 1); }

void BeamWorkForm::task_list_Click() {
  const int task = task_list->ListIndex() + 1;
  // This returns on a hidden list, on no selection or on the same task. A task change drops no
  // data, so it is committed at once.
  if (!task_list->Visible() || task < kCheck || task == problem.task) return;
  problem.task = task;
  ClosePanel(*task_com, task_i, kTaskName);
  ProblemChanged();
}

// --- section -------------------------------------------------------------------

void BeamWorkForm::sec_com_Click() {
  if (sec_i == kit::kPanelOpen) {
    ClosePanel(*sec_com, sec_i, kSecName);
    return;
  }
  OpenToggle(*sec_com, sec_i, kSecName);
  // The panel opens on the kind held, with its boxes laid out; the kind list takes the focus,
  // since there may be no size box.
  kind_combo->SetListIndex(problem.kind - 1);
  LayoutSection(problem.kind);
  ShowPanel(*sec_frame, nullptr);
  kind_combo->SetFocus();
}

int BeamWorkForm::ChosenKind() const {
  // With nothing selected (index −1), the kind held is used.
  const int k = kind_combo->ListIndex() + 1;
  return k >= 1 ? k : problem.kind;
}

int BeamWorkForm::SectionBoxes() const {
  const int kind = ChosenKind();
  // Design enters ratios; the other tasks enter sizes. The count follows the chosen kind.
  return static_cast<int>((problem.task == kDesign ? RatioNames(kind) : SizeNames(kind)).size());
}

void BeamWorkForm::LayoutSection(int kind) {
  const bool design = problem.task == kDesign;
  const std::vector<Quantity> names = design ? RatioNames(kind) : SizeNames(kind);
  // Boxes show the held values only for the kind held; another kind starts blank, so no values
  // appear under sizes they were not entered for.
  const bool same = kind == problem.kind;
  for (int i = 0; i < 4; ++i) {
    const bool shown = i < static_cast<int>(names.size());
    for (platform::ControlBase* c :
         std::initializer_list<platform::ControlBase*>{size_lab[i], size_text[i], size_unit[i]})
      c->SetVisible(shown);
    if (!shown) continue;
    size_lab[i]->SetCaption(std::string(names[i].name) + " " + names[i].symbol + " =");
    size_unit[i]->SetCaption(names[i].unit);
    size_text[i]->SetText(same ? (design ? problem.ratios[i] : problem.sizes[i]).text : "");
  }
  // The I-beam list is offered only outside design, where the design picks from the table itself.
  const bool ibeam = kind == kIBeam && !design;
  ibeam_combo->SetVisible(ibeam);
  if (ibeam) ibeam_combo->SetListIndex(problem.ibeam_row - 1);
  // The note stands alone, when the kind has no boxes and no I-beam list is shown.
  sec_note->SetVisible(names.empty() && !ibeam);
  if (kind == kSolidCircle) sec_note->SetCaption("截面设计：由弯矩和许用应力求出直径 D。");
  if (kind == kIBeam) sec_note->SetCaption("截面设计：从型钢表中选取能满足强度要求的最小工字钢。");
  tee_lab->SetVisible(kind == kTeeSection);
  ShowTee();
}

void BeamWorkForm::ShowTee() {
  // tee_lab is visible only when the tee is chosen, so this does nothing for other kinds.
  if (!tee_lab->Visible()) return;
  BeamProblem p = problem;
  SetKind(p, kTeeSection);
  const bool design = p.task == kDesign;
  // The boxes' current, untaken text is entered into a tee copy, so the derived width follows each
  // keystroke. When it cannot be derived, it reads "?".
  for (int i = 0; i < SectionBoxes(); ++i) (design ? p.ratios[i] : p.sizes[i]) = TypedOf(size_text[i]->Text());
  const std::string b = DerivedTeeText(p, design);
  tee_lab->SetCaption(design ? "b/H = B/H − a/H = " + (b.empty() ? "?" : b)
                             : "b = B − a = " + (b.empty() ? "?" : b + " " + kSizeUnit));
}

void BeamWorkForm::kind_combo_Click() {
  // A Click while the panel is hidden is ignored; otherwise the boxes are laid out for the chosen
  // kind, and pic2 previews it.
  if (!sec_frame->Visible()) return;
  LayoutSection(ChosenKind());
  AllDraw();
}

BeamProblem BeamWorkForm::SectionShown() const {
  BeamProblem shown = problem;
  // Previews the chosen kind only while the section panel is open; otherwise the section drawn is
  // the one held.
  if (sec_frame->Visible() && ChosenKind() != problem.kind) SetKind(shown, ChosenKind());
  return shown;
}

BeamWorkForm::BoxGroup BeamWorkForm::SectionGroup() const {
  BoxGroup g{problem, {}};
  const int kind = ChosenKind();
  // The base switches to the chosen kind before the boxes are entered into it.
  if (kind != g.base.kind) SetKind(g.base, kind);
  // With no I-beam row selected, the held row stays.
  if (ibeam_combo->Visible() && ibeam_combo->ListIndex() >= 0) g.base.ibeam_row = ibeam_combo->ListIndex() + 1;
  const Field field = problem.task == kDesign ? Field::kRatio : Field::kSize;
  for (int i = 0; i < SectionBoxes(); ++i) g.boxes.push_back({size_text[i], {field, 0, 0, i}});
  return g;
}

void BeamWorkForm::size_text_KeyPress(int i, int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*sec_com, sec_i, kSecName);
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    GroupEnter(SectionGroup(), i, *sec_com, sec_i, kSecName);
  }
}

// 确定 takes every box at once and closes the panel only when all are accepted. A kind without boxes
// is committed here through the kind change alone.
void BeamWorkForm::sec_ok_Click() {
  if (TakeGroup(SectionGroup())) ClosePanel(*sec_com, sec_i, kSecName);
}

// --- allowed stresses ------------------------------------------------------------

void BeamWorkForm::sig_com_Click() {
  if (sig_i == kit::kPanelOpen) {
    ClosePanel(*sig_com, sig_i, kSigName);
    return;
  }
  OpenToggle(*sig_com, sig_i, kSigName);
  ten_text->SetText(problem.allowed_tension.text);
  com_text->SetText(problem.allowed_compression.text);
  ShowPanel(*sig_frame, ten_text);
}

BeamWorkForm::BoxGroup BeamWorkForm::StressGroup() const {
  // Tension comes first, then compression; StressKey's index follows this order.
  return {problem, {{ten_text, {Field::kAllowedTension}}, {com_text, {Field::kAllowedCompression}}}};
}

void BeamWorkForm::ten_text_KeyPress(int& KeyAscii) { StressKey(0, KeyAscii); }

void BeamWorkForm::com_text_KeyPress(int& KeyAscii) { StressKey(1, KeyAscii); }

void BeamWorkForm::StressKey(int i, int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*sig_com, sig_i, kSigName);
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    GroupEnter(StressGroup(), i, *sig_com, sig_i, kSigName);
  }
}

// --- the report ------------------------------------------------------------------

void BeamWorkForm::rep_com_Click() {
  if (rep_i == kit::kPanelOpen) {
    ClosePanel(*rep_com, rep_i, kRepName);
    return;
  }
  // The report opens only while results are held.
  if (!results) return;
  OpenToggle(*rep_com, rep_i, kRepName);
  ShowReport();
}

// --- the bottom row ----------------------------------------------------------------

void BeamWorkForm::back_com_Click() {
  // The title form is shown before this one is unloaded.
  forms::title_form.Show();
  platform::Unload(*this);
}

// Help is handed to the kit's shared help key.
void BeamWorkForm::help_com_Click() { kit::HelpKey(); }

}  // namespace beam
