/*
 * Builds and runs the load panel over the work form's picture. It steps through the problem's
 * loads in LoadsInOrder order, holding the 1-based place of the shown load in current, and copies
 * each load's typed texts into two or three boxes. While browsing, Enter stores one field at a
 * time through Enter. New-load mode instead collects a whole record, which EnterLoad checks on a
 * copy of the problem. Every change is written back to f_.problem and followed by ProblemChanged.
 * While the panel is open, ShowLoad redraws the form so that the shown load is lit, and
 * StoreIfWanted guards each step, add and button close against unstored box edits.
 */
#include "topics/beam/load_panel.h"

#include <algorithm>
#include <initializer_list>

#include "platform/qt/services.h"
#include "topics/beam/entry_row.h"
#include "topics/beam/load_table.h"
#include "topics/beam/work_form.h"
#include "topics/kit/panels.h"
#include "topics/kit/record_panel.h"

namespace beam {

using platform::RGB;
namespace rp = kit::record_panel;

namespace {

// Key codes as Box_KeyPress receives them: 13 for Enter, 27 for Esc.
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr double kPanelWidth = 3800;
constexpr double kPanelHeight = 4560;
// The boxes' rows: their names' width, the first row's top and the step.
constexpr double kNameWidth = 1000;
// Rows sit at 1600, 2040 and 2480; LayoutForKind moves the value row up to 2040 when the length
// row is hidden.
constexpr double kFirstRow = 1600;
constexpr double kRowStep = 440;
// cur_lab is blue for a shown or new load and red when the beam has no load.
constexpr platform::Color kShownColor = RGB(0, 0, 255);
constexpr platform::Color kNoLoadColor = RGB(255, 0, 0);

const char* KindCaption(LoadKind kind) {
  switch (kind) {
    case LoadKind::kPoint: return "集中力 P";
    case LoadKind::kDistributed: return "分布载荷 q";
    case LoadKind::kCouple: return "集中力偶 Me";
  }
  return "";
}

}  // namespace

// Builds every control inside the hidden frame, then wires load_com and the panel's buttons,
// combos and boxes to the handlers below; nothing is filled in until load_com opens the panel.
LoadPanel::LoadPanel(BeamWorkForm& form) : f_(form) {
  load_frame = new platform::Frame(&f_);
  load_frame->SetCaption(BeamWorkForm::kLoadName);
  load_frame->SetFont({"宋体", 10.5, true});
  load_frame->SetBackColor(RGB(224, 232, 240));
  load_frame->Move(0, 0, kPanelWidth, kPanelHeight);
  load_frame->SetVisible(false);
  QWidget* p = load_frame;

  cur_lab = rp::Caption(p, "", 240, 330, 3300, 300, 10.5);
  cur_lab->SetFontBold(true);
  seg_lab = rp::Caption(p, "梁段", 120, 765, kNameWidth, 270, 10.5);
  seg_lab->SetAlignment(platform::vbRightJustify);
  seg_combo = rp::List(p, {}, 160 + kNameWidth, 720, 2300, 330, 10.5, platform::vbComboDropdownList);
  kind_lab = rp::Caption(p, "类型", 120, 1205, kNameWidth, 270, 10.5);
  kind_lab->SetAlignment(platform::vbRightJustify);
  kind_combo = rp::List(p, {}, 160 + kNameWidth, 1160, 2300, 330, 10.5, platform::vbComboDropdownList);
  // ChosenKind reads this list back through kLoadKinds[i], while ShowLoad and new_com_Click set it
  // from the kind's enum value.
  for (LoadKind kind : kLoadKinds) kind_combo->AddItem(KindCaption(kind));
  // Three rows at kFirstRow, one step and two steps below it; the middle row is the distributed
  // load's length.
  const EntryRow pos = MakeEntryRow(p, kFirstRow, kNameWidth);
  const EntryRow len = MakeEntryRow(p, kFirstRow + kRowStep, kNameWidth);
  const EntryRow val = MakeEntryRow(p, kFirstRow + 2 * kRowStep, kNameWidth);
  pos_lab = pos.name, pos_text = pos.box, pos_unit = pos.unit;
  len_lab = len.name, len_text = len.box, len_unit = len.unit;
  val_lab = val.name, val_text = val.box, val_unit = val.unit;
  sign_lab = rp::Caption(p, "", 240, 2900, 3300, 270, 10.5);
  from_lab = rp::Caption(p, "位置从本梁段的左端量起", 240, 3200, 3300, 270, 10.5);
  new_com = rp::Button(p, "增加", 240, 3600, 1000, 360);
  del_com = rp::Button(p, "删除", 1340, 3600, 1000, 360);
  rec_com = rp::Button(p, "载荷一览", 2440, 3600, 1080, 360);
  prev_com = rp::Button(p, "<<", 240, 4060, 1000, 360);
  next_com = rp::Button(p, ">>", 1340, 4060, 1000, 360);

  // The panel takes over load_com's click, so the panel opens and closes only through
  // load_com_Click.
  f_.load_com->Click = [this] { load_com_Click(); };
  new_com->Click = [this] { new_com_Click(); };
  del_com->Click = [this] { del_com_Click(); };
  prev_com->Click = [this] { prev_com_Click(); };
  next_com->Click = [this] { next_com_Click(); };
  rec_com->Click = [this] { rec_com_Click(); };
  seg_combo->Click = [this] { seg_combo_Click(); };
  kind_combo->Click = [this] { kind_combo_Click(); };
  for (platform::TextBox* box : {pos_text, len_text, val_text}) {
    // Focus selects a box's whole text; Box_KeyPress takes Enter and Esc.
    box->GotFocus = [box] { kit::SelectOnFocus(*box); };
    box->KeyPress = [this, box](int& k) { Box_KeyPress(*box, k); };
  }
  // Each combo and button gets Escape through rp::OnKeys, with no first handler.
  for (platform::ControlBase* c : std::initializer_list<platform::ControlBase*>{
           seg_combo, kind_combo, new_com, del_com, rec_com, prev_com, next_com})
    rp::OnKeys(*c, nullptr, [this] { Escape(); });
}

// New-load mode is read from new_com's caption, so new_com_Click, BackToBrowse and Hide set that
// caption to enter or leave the mode.
bool LoadPanel::Adding() const { return new_com->Caption() == "确定"; }

std::optional<LoadRef> LoadPanel::Shown() const {
  const std::vector<LoadRef> refs = LoadsInOrder(f_.problem);
  // Gives nothing in new-load mode or when current is 0 or past the count; current 3 gives the
  // third LoadsInOrder entry.
  if (Adding() || current < 1 || current > static_cast<int>(refs.size())) return std::nullopt;
  return refs[current - 1];
}

std::vector<platform::TextBox*> LoadPanel::Boxes(LoadKind kind) const {
  // A distributed load takes start, length and intensity; point loads and couples skip len_text,
  // so box i lines up with LoadValues(...)[i].
  if (kind == LoadKind::kDistributed) return {pos_text, len_text, val_text};
  return {pos_text, val_text};
}

std::vector<std::string> LoadPanel::Texts(LoadKind kind) const {
  std::vector<std::string> texts;
  for (const platform::TextBox* box : Boxes(kind)) texts.push_back(box->Text());
  return texts;
}

// box is an index into Boxes(kind): 1 is the length for a distributed load but the value for the
// other kinds.
Field LoadPanel::FieldOf(LoadKind kind, int box) {
  switch (kind) {
    case LoadKind::kPoint: return box == 0 ? Field::kPointPosition : Field::kPointValue;
    case LoadKind::kDistributed:
      return box == 0 ? Field::kDistributedStart : box == 1 ? Field::kDistributedLength : Field::kDistributedIntensity;
    case LoadKind::kCouple: return box == 0 ? Field::kCouplePosition : Field::kCoupleMoment;
  }
  return Field::kPointPosition;
}

LoadKind LoadPanel::ChosenKind() const {
  const int i = kind_combo->ListIndex();
  // With no kind selected (index -1), the point kind is assumed.
  return i >= 0 ? kLoadKinds[i] : LoadKind::kPoint;
}

// No selection (-1) counts as segment 0.
int LoadPanel::ChosenSegment() const { return std::max(0, seg_combo->ListIndex()); }

bool LoadPanel::Edited() const {
  const std::optional<LoadRef> r = Shown();
  if (!r) return false;
  const std::vector<const Typed*> values = LoadValues(f_.problem, *r);
  const std::vector<platform::TextBox*> boxes = Boxes(r->kind);
  // Each box's text goes through TypedOf before it is compared with the stored text; nothing
  // counts as edited when no stored load is shown, new-load mode included.
  for (size_t i = 0; i < boxes.size(); ++i)
    if (TypedOf(boxes[i]->Text()).text != values[i]->text) return true;
  return false;
}

// --- opening and closing -------------------------------------------------------

void LoadPanel::load_com_Click() {
  // When the panel is open, the button closes it, except when the user chose to store and a box
  // refused; the panel then stays open on that box.
  if (f_.load_i == kit::kPanelOpen) {
    if (!StoreIfWanted()) return;
    Close();
    return;
  }
  // Otherwise the panel opens: it is marked open, the segment list is filled for the current beam
  // type, and the frame is placed 3% across and 40% down pic2 over a backdrop label.
  kit::SetToggle(*f_.load_com, f_.load_i, kit::kPanelOpen, BeamWorkForm::kLoadName);
  f_.Ena_Fal(f_.load_com);
  FillSegments();
  load_frame->Move(f_.pic2->Left() + 0.03 * f_.pic2->Width(), f_.pic2->Top() + 0.40 * f_.pic2->Height());
  kit::PanelBackdrop(*f_.back_lab, *load_frame, *f_.pic2);
  f_.back_lab->SetVisible(true);
  load_frame->SetVisible(true);
  load_frame->SetEnabled(true);
  load_frame->ZOrder(0);
  // Starts on load 1, or on 0 (the no-load state) when the beam has none; focus goes to the
  // position box, or to 增加 when there is no load.
  BackToBrowse(LoadsInOrder(f_.problem).empty() ? 0 : 1);
  if (current > 0)
    pos_text->SetFocus();
  else
    new_com->SetFocus();
}

void LoadPanel::Close() {
  // Whether focus was inside the frame is read before HidePanels hides it; focus is handed to
  // load_com only in that case.
  const bool had_focus = load_frame->Widget()->isAncestorOf(QApplication::focusWidget());
  f_.HidePanels();
  f_.AllDraw();  // without the lit load
  if (had_focus) f_.load_com->SetFocus();
}

std::optional<LoadRef> LoadPanel::Lit() const {
  // Nothing is lit while load_i is not open, even though current keeps its value.
  if (f_.load_i != kit::kPanelOpen) return std::nullopt;
  return Shown();
}

void LoadPanel::Hide() {
  rp::Hide(*load_frame);
  // Restores the captions Adding() reads, so a hidden panel is never left in new-load mode;
  // current is not touched.
  if (Adding()) {
    new_com->SetCaption("增加");
    del_com->SetCaption("删除");
  }
}

void LoadPanel::Reset() {
  // Also clears current, so Shown() and Lit() give nothing until the panel is opened again.
  Hide();
  current = 0;
}

void LoadPanel::Escape() {
  // Esc first closes the load table when it is shown, then leaves new-load mode, and only then
  // closes the panel.
  if (f_.Table->Shown()) {
    f_.Table->Hide();
    return;
  }
  if (Adding()) {
    // In new-load mode current is count+1, so current-1 returns to the last load, or to 0 when
    // there are none.
    BackToBrowse(std::min<int>(current - 1, static_cast<int>(LoadsInOrder(f_.problem).size())));
    return;
  }
  // Closing by Esc skips StoreIfWanted, so box edits that were not stored are dropped.
  Close();
}

void LoadPanel::FillSegments() {
  seg_combo->Clear();
  // One item per segment: a one-segment beam is named 梁, the others by SegmentName, each followed
  // by its length symbol in full-width parentheses.
  const int n = SegmentCount(f_.problem.type);
  for (int i = 0; i < n; ++i)
    seg_combo->AddItem(std::string(n == 1 ? "梁" : SegmentName(f_.problem.type, i)) + "（" +
                       LengthSymbol(f_.problem.type, i) + "）");
}

// --- showing -------------------------------------------------------------------

void LoadPanel::LayoutForKind(LoadKind kind) {
  // Only a distributed load shows the length row; the value row, the sign note and the position
  // note move up or down after it.
  const bool spread = kind == LoadKind::kDistributed;
  pos_lab->SetCaption(spread ? "起点 a =" : "位置 a =");
  pos_unit->SetCaption(kLengthUnit);
  for (platform::ControlBase* c : std::initializer_list<platform::ControlBase*>{len_lab, len_text, len_unit})
    c->SetVisible(spread);
  // The value's row under the last box shown.
  const double top = kFirstRow + (spread ? 2 : 1) * kRowStep;
  val_lab->SetTop(top + 45);
  val_text->SetTop(top);
  val_unit->SetTop(top + 45);
  sign_lab->SetTop(top + kRowStep + 20);
  from_lab->SetTop(top + kRowStep + 320);
  len_lab->SetCaption("长度 l =");
  len_unit->SetCaption(kLengthUnit);
  val_lab->SetCaption(kind == LoadKind::kPoint ? "P =" : kind == LoadKind::kDistributed ? "q =" : "Me =");
  switch (kind) {
    case LoadKind::kPoint:
      val_unit->SetCaption(kForceUnit);
      sign_lab->SetCaption("P 向下为正，向上为负");
      break;
    case LoadKind::kDistributed:
      val_unit->SetCaption(kIntensityUnit);
      sign_lab->SetCaption("q 向下为正，向上为负");
      break;
    case LoadKind::kCouple:
      val_unit->SetCaption(kMomentUnit);
      sign_lab->SetCaption("Me 逆时针为正，顺时针为负");
      break;
  }
}

void LoadPanel::ShowLoad(int n) {
  const std::vector<LoadRef> refs = LoadsInOrder(f_.problem);
  const int count = static_cast<int>(refs.size());
  // n in 1..count shows that stored load: the combos select its segment and kind, and the boxes
  // are filled from the stored texts.
  if (n >= 1 && n <= count) {
    const LoadRef& r = refs[n - 1];
    cur_lab->SetForeColor(kShownColor);
    // The segment's name comes before the symbol only when the beam has more than one segment; the
    // load's place and the total follow.
    cur_lab->SetCaption(std::string(SegmentCount(f_.problem.type) > 1 ? SegmentName(f_.problem.type, r.segment)
                                                                       : "") +
                        LoadSymbol(r) + "（第 " + std::to_string(n) + " 个，共 " + std::to_string(count) + " 个）");
    seg_combo->SetListIndex(r.segment);
    kind_combo->SetListIndex(static_cast<int>(r.kind));
    LayoutForKind(r.kind);
    const std::vector<const Typed*> values = LoadValues(f_.problem, r);
    const std::vector<platform::TextBox*> boxes = Boxes(r.kind);
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->SetText(values[i]->text);
  } else {
    // Outside the range every box is cleared: n 0 is the no-load state, with no combo selection
    // and the point layout, and any other n is the blank new record, laid out for the kind chosen
    // in kind_combo.
    for (platform::TextBox* box : {pos_text, len_text, val_text}) box->SetText("");
    if (n == 0) {
      cur_lab->SetForeColor(kNoLoadColor);
      cur_lab->SetCaption(kNoLoadYet);
      seg_combo->SetListIndex(-1);
      kind_combo->SetListIndex(-1);
      LayoutForKind(LoadKind::kPoint);
    } else {
      cur_lab->SetForeColor(kShownColor);
      cur_lab->SetCaption("新载荷");
      LayoutForKind(ChosenKind());
    }
  }
  // Redraws only while the panel is open, so the drawing lights the shown load through Lit, or
  // lights none.
  if (f_.load_i == kit::kPanelOpen) f_.AllDraw();  // the load shown lit, or none
}

void LoadPanel::BackToBrowse(int n) {
  // Leaves new-load mode and locks both combos, so a stored load's segment and kind cannot be
  // changed here.
  new_com->SetCaption("增加");
  del_com->SetCaption("删除");
  f_.load_com->SetEnabled(true);
  seg_combo->SetEnabled(false);
  kind_combo->SetEnabled(false);
  const int count = static_cast<int>(LoadsInOrder(f_.problem).size());
  // n is clamped to 1..count, or to 0 when there are no loads: after the fourth of four loads is
  // deleted, BackToBrowse(4) with count 3 shows load 3.
  current = static_cast<std::int16_t>(std::clamp(n, count > 0 ? 1 : 0, count));
  ShowLoad(current);
  // The step and delete buttons follow the clamped current and the count; delete needs at least
  // one load.
  prev_com->SetEnabled(current > 1);
  next_com->SetEnabled(current < count);
  del_com->SetEnabled(count > 0);
  rec_com->SetEnabled(true);
}

// --- storing -------------------------------------------------------------------

bool LoadPanel::StoreShown() {
  const std::optional<LoadRef> shown = Shown();
  // With no stored load shown there is nothing to store, and that counts as success.
  if (!shown) return true;
  const LoadRef r = *shown;
  const std::vector<std::string> texts = Texts(r.kind);
  BeamProblem p = f_.problem;
  int at = -1;
  // EnterLoad fills a copy of the problem, so a refusal leaves f_.problem untouched; at names the
  // box that refused, and the refusal is shown on the first box while at stays -1.
  if (const Refusal refusal = EnterLoad(p, r.segment, r.kind, r.index, texts, &at)) {
    BeamWorkForm::Refused(refusal, *Boxes(r.kind)[std::max(at, 0)]);
    return false;
  }
  // An unchanged record skips ProblemChanged and the re-show.
  if (p == f_.problem) return true;
  f_.problem = p;
  f_.ProblemChanged();
  // Re-shows the load so that the boxes carry the stored texts.
  ShowLoad(current);
  return true;
}

bool LoadPanel::AddNew() {
  const int segment = ChosenSegment();
  const LoadKind kind = ChosenKind();
  // A new load goes after the segment's loads of its kind, so its index is their count: a segment
  // with two couples takes a new couple at index 2.
  const int index = LoadCount(f_.problem.segments[segment], kind);
  const std::vector<std::string> texts = Texts(kind);
  BeamProblem p = f_.problem;
  int at = -1;
  if (const Refusal refusal = EnterLoad(p, segment, kind, index, texts, &at)) {
    BeamWorkForm::Refused(refusal, *Boxes(kind)[std::max(at, 0)]);
    return false;
  }
  f_.problem = p;
  const std::vector<LoadRef> refs = LoadsInOrder(p);
  // The new load's 1-based place in panel order, looked up after the add, because loads of later
  // kinds or segments may follow it.
  const int n = static_cast<int>(std::find(refs.begin(), refs.end(), LoadRef{segment, kind, index}) - refs.begin()) + 1;
  f_.ProblemChanged();
  BackToBrowse(n);
  return true;
}

bool LoadPanel::StoreIfWanted() {
  // True when nothing was edited, when the answer to kLoadChanged is not OK (the caller goes on
  // without storing), or when StoreShown succeeds; false only on a refusal.
  return !Edited() || platform::MsgBox(kLoadChanged, platform::vbOKCancel) != platform::vbOK || StoreShown();
}

// --- the boxes -----------------------------------------------------------------

void LoadPanel::Box_KeyPress(platform::TextBox& box, int& KeyAscii) {
  // Esc is swallowed (KeyAscii 0) and handled by Escape, as it is for the combos and buttons.
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    Escape();
    return;
  }
  if (KeyAscii != kEnter) return;
  KeyAscii = 0;
  const std::optional<LoadRef> shown = Shown();
  // In new-load mode the boxes follow the chosen kind; otherwise they follow the shown load's
  // kind.
  const LoadKind kind = Adding() ? ChosenKind() : shown ? shown->kind : LoadKind::kPoint;
  const std::vector<platform::TextBox*> boxes = Boxes(kind);
  const int k = static_cast<int>(std::find(boxes.begin(), boxes.end(), &box) - boxes.begin());
  // A box that is not in Boxes(kind) ignores Enter.
  if (k >= static_cast<int>(boxes.size())) return;
  const bool last = k + 1 == static_cast<int>(boxes.size());
  if (Adding()) {
    // The record as typed up to this box.
    const int segment = ChosenSegment();
    // Boxes after k stay empty strings in texts, so LoadRefusal judges only what has been typed so
    // far.
    std::vector<std::string> texts(boxes.size());
    for (int j = 0; j <= k; ++j) texts[j] = boxes[j]->Text();
    // The boxes before it took their Enter: a refusal is this box's.
    const int index = LoadCount(f_.problem.segments[segment], kind);
    if (BeamWorkForm::Refused(LoadRefusal(f_.problem, segment, kind, index, texts), box)) return;
    // Enter in the last box adds the load through new_com_Click, as 确定 does.
    if (last)
      new_com_Click();
    else
      boxes[k + 1]->SetFocus();
    return;
  }
  if (!shown) return;
  const LoadRef r = *shown;
  BeamProblem p = f_.problem;
  // While browsing, Enter stores this one field at once into a copy of the problem, and any
  // refusal stays on this box.
  if (BeamWorkForm::Refused(Enter(p, {FieldOf(kind, k), r.segment, r.index}, box.Text()), box)) return;
  // ProblemChanged runs only when the value actually changed.
  if (!(p == f_.problem)) {
    f_.problem = p;
    f_.ProblemChanged();
  }
  // Focus moves through the record's boxes and wraps from the last box to the first.
  boxes[last ? 0 : k + 1]->SetFocus();
}

void LoadPanel::seg_combo_Click() {
  // Changing the segment while adding re-shows the blank record, which clears what was typed.
  if (Adding()) ShowLoad(current);
}

void LoadPanel::kind_combo_Click() {
  // Changing the kind only lays out the rows again; the typed texts stay.
  if (Adding()) LayoutForKind(ChosenKind());
}

// --- browsing, adding, deleting ---------------------------------------------------

void LoadPanel::next_com_Click() {
  // Edits to the shown load are offered for storing first, and a refusal stops the step.
  if (!StoreIfWanted()) return;
  // The count is read after any store; rp::StepNext gets current, the count, both step buttons and
  // ShowLoad as the callback.
  const auto count = static_cast<std::int16_t>(LoadsInOrder(f_.problem).size());
  rp::StepNext(current, count, *prev_com, *next_com, [this] { ShowLoad(current); });
}

void LoadPanel::prev_com_Click() {
  if (!StoreIfWanted()) return;
  const auto count = static_cast<std::int16_t>(LoadsInOrder(f_.problem).size());
  rp::StepPrev(current, count, *prev_com, *next_com, [this] { ShowLoad(current); });
}

void LoadPanel::new_com_Click() {
  if (Adding()) {
    AddNew();
    return;
  }
  if (!StoreIfWanted()) return;
  const std::optional<LoadRef> shown = Shown();
  // The new record starts on the shown load's segment and kind, or on segment 0 and a point load
  // when none is shown.
  const int segment = shown ? shown->segment : 0;
  const LoadKind kind = shown ? shown->kind : LoadKind::kPoint;
  // Enters new-load mode: 确定 and 取消 as captions, with load_com, the step buttons and the table
  // button disabled and the table hidden.
  new_com->SetCaption("确定");
  del_com->SetCaption("取消");
  del_com->SetEnabled(true);
  f_.load_com->SetEnabled(false);
  for (platform::CommandButton* b : {prev_com, next_com, rec_com}) b->SetEnabled(false);
  f_.Table->Hide();
  // current becomes count+1, the value ShowLoad treats as the new record.
  current = static_cast<std::int16_t>(LoadsInOrder(f_.problem).size() + 1);
  seg_combo->SetEnabled(true);
  kind_combo->SetEnabled(true);
  // The combos are set before ShowLoad so that the blank record is laid out for that kind.
  seg_combo->SetListIndex(segment);
  kind_combo->SetListIndex(static_cast<int>(kind));
  ShowLoad(current);
  pos_text->SetFocus();
}

void LoadPanel::del_com_Click() {
  if (Adding()) {
    // In new-load mode this button reads 取消 and cancels; current-1 returns to the last load.
    BackToBrowse(current - 1);
    return;
  }
  const std::optional<LoadRef> shown = Shown();
  if (!shown) return;
  const LoadRef r = *shown;
  if (platform::MsgBox(kDeleteLoad, platform::vbOKCancel) != platform::vbOK) return;
  // After confirmation the load is deleted from f_.problem itself; BackToBrowse(current) then
  // shows the load that moved into this place, or the new last one.
  DeleteLoad(f_.problem, r.segment, r.kind, r.index);
  f_.ProblemChanged();
  BackToBrowse(current);
}

void LoadPanel::Pick(int n) {
  // A pick from the load table is guarded like a step: on a refusal the panel stays on its load.
  if (StoreIfWanted()) BackToBrowse(n);
}

void LoadPanel::rec_com_Click() {
  if (f_.Table->Shown())
    f_.Table->Hide();
  else
    f_.Table->Show();
}

}  // namespace beam
