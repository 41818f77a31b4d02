/*
 * Builds the load panel inside the form's Load_Frame, wires its events and edits the load list of
 * the shared Model. Load_Com opens and closes the panel, and closing stores every box through
 * StoreLoad. The arrow buttons browse, storing typed edits first if the user agrees. "增加" switches
 * into add mode, which Adding() reads from that button's caption; the new load is collected in
 * NewLoadDraft until it is confirmed or cancelled. Model.LoadEdited marks typing that has not been
 * stored, and it is cleared after each store, open, close or step.
 */
#include "topics/frame/load_panel.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "topics/frame/record_panel.h"
#include "topics/frame/record_tables.h"
#include "topics/frame/stiff_frame.h"
#include "topics/kit/panels.h"

namespace frame {

using platform::RGB;

namespace {

using panel::kEnter;
using panel::kEsc;

// The panel's size in form units; the frame is resized to it and the picture box covers it whole.
constexpr double kPanelWidth = 1815;
constexpr double kPanelHeight = 4740;

constexpr double kUnitSize = 10.5;
constexpr platform::Color kShownColor = RGB(0, 0, 255);
constexpr platform::Color kNoLoadColor = RGB(255, 0, 0);

// The sign a load keeps when the direction box names no word: its own, or
// that of its value when it has none yet.
std::int16_t OwnSign(const MemberLoad& l) {
  if (l.direction == 1 || l.direction == -1) return l.direction;
  return l.value < 0 ? -1 : 1;
}

}  // namespace

// words_ starts with the direction list for member 0 and a concentrated load, so ChosenSign has a
// list to read before any load is shown.
LoadPanel::LoadPanel(Stiff_Frame& form) : f_(form), words_(Directions(Model, 0, kConcentrated)) {
  f_.Load_Frame->SetWidth(kPanelWidth);
  f_.Load_Frame->SetHeight(kPanelHeight);
  Picture5 = new platform::PictureBox(f_.Load_Frame);
  Picture5->SetBorderStyle(0);
  Picture5->SetBackColor(RGB(224, 232, 240));
  Picture5->Move(0, 0, kPanelWidth, kPanelHeight);
  QWidget* p = Picture5;

  Cur_Load_label = panel::Caption(p, "", 0, 120, 1545, 285);
  LoadPole_label = panel::Caption(p, "杆件号 ", 0, 480, 675, 195);
  LoadPole_Text = panel::Box(p, 720, 435, 510, 240, std::nullopt);
  Label19 = panel::Caption(p, "载荷类型", 0, 840, 1590, 195);
  Load_Combo = new platform::ComboBox(p);
  Load_Combo->SetFont({"宋体", 8.25});
  Load_Combo->SetBackColor(platform::vbInfoBackground);
  Load_Combo->Move(90, 1080, 1500, 285);  // "集中轴力载荷" whole
  Load_Combo->AddItem(KindText(kDistributed));
  Load_Combo->AddItem(KindText(kConcentrated));
  ValLoad_Label1 = panel::Caption(p, "载荷值", 0, 1440, 555, 195);
  ValLoad_Text = panel::Box(p, 600, 1440, 375, 285, std::nullopt);
  ValLoad_Label2 = panel::Caption(p, "kN", 1080, 1440, 405, 285, kUnitSize);
  ValLoad_Label2->SetAutoSize(true);  // "kN/m" whole in this font
  Load_Dir_Lab = panel::Caption(p, "载荷方向", 120, 1800, 735, 255);
  Load_Dir_Combo = new platform::ComboBox(p);
  Load_Dir_Combo->SetBackColor(platform::vbInfoBackground);
  Load_Dir_Combo->Move(240, 2040, 975, 300);
  X1Load_Label1 = panel::Caption(p, "载荷作用开始坐标", 0, 2400, 1590, 195);
  X1Load_Label2 = panel::Caption(p, "X1=", 120, 2640, 330, 285, kUnitSize);
  X1Load_Text = panel::Box(p, 480, 2640, 600, 285, std::nullopt);
  X1Load_Label3 = panel::Caption(p, "mm", 1125, 2640, 330, 285, kUnitSize);
  X2Load_Label1 = panel::Caption(p, "载荷作用结束坐标", 0, 3000, 1590, 195);
  X2Load_label2 = panel::Caption(p, "X2=", 90, 3240, 330, 285, kUnitSize);
  X2Load_Text = panel::Box(p, 480, 3240, 600, 285, std::nullopt);
  X2Load_Label3 = panel::Caption(p, "mm", 1170, 3240, 330, 285, kUnitSize);
  NewLoad_Com = panel::Button(p, "增加", 120, 3675, 465, 270);
  DelLoad_Com = panel::Button(p, "删除", 855, 3660, 465, 270);
  LoadP_Com = panel::Button(p, "<<", 120, 3960, 465, 240);
  LoadN_Com = panel::Button(p, ">>", 840, 3960, 465, 240);
  LoadRec_Com = panel::Button(p, "载荷信息一览", 120, 4320, 1185, 300);

  // Load_Com belongs to the form; the panel takes over its click, so opening and closing run here.
  f_.Load_Com->Click = [this] { Load_Com_Click(); };
  LoadPole_Text->Change = [this] { LoadPole_Text_Change(); };
  LoadPole_Text->KeyPress = [this](int& k) { LoadPole_Text_KeyPress(k); };
  Load_Combo->Change = [this] { Load_Combo_Change(); };
  Load_Combo->Click = [this] { Load_Combo_Click(); };
  Load_Combo->KeyPress = [this](int& k) { Load_Combo_KeyPress(k); };
  Load_Dir_Combo->Click = [this] { Load_Dir_Combo_Click(); };
  // Any typing in the value or position boxes marks the load as edited, so browsing away asks
  // whether to store it.
  ValLoad_Text->Change = [] { Model.LoadEdited = true; };
  ValLoad_Text->KeyPress = [this](int& k) { ValLoad_Text_KeyPress(k); };
  X1Load_Text->Change = [] { Model.LoadEdited = true; };
  X1Load_Text->KeyPress = [this](int& k) { X1Load_Text_KeyPress(k); };
  X2Load_Text->Change = [] { Model.LoadEdited = true; };
  X2Load_Text->KeyPress = [this](int& k) { X2Load_Text_KeyPress(k); };
  for (platform::TextBox* box : {LoadPole_Text, ValLoad_Text, X1Load_Text, X2Load_Text})
    box->GotFocus = [box] { kit::SelectOnFocus(*box); };
  NewLoad_Com->Click = [this] { NewLoad_Com_Click(); };
  DelLoad_Com->Click = [this] { DelLoad_Com_Click(); };
  DelLoad_Com->KeyPress = [this](int& k) { Escape(k); };
  LoadP_Com->Click = [this] { LoadP_Com_Click(); };
  LoadP_Com->KeyPress = [this](int& k) { Escape(k); };
  LoadN_Com->Click = [this] { LoadN_Com_Click(); };
  LoadRec_Com->Click = [this] { LoadRec_Com_Click(); };
  f_.Tables->LoadRec_Com = LoadRec_Com;
}

// The add mode lives in this button's caption: it reads "确定" while a new load is being entered and
// "增加" otherwise.
bool LoadPanel::Adding() const { return NewLoad_Com->Caption() == "确定"; }

// Gives the load that kind edits apply to: the current stored load, or, while adding, the slot
// just past the list if it fits the array. Otherwise it gives nullptr. For example, LoadCount 3
// with CurrentLoad 4 while adding gives loads[4].
MemberLoad* LoadPanel::Target() {
  FrameModel& m = Model;
  if (m.CurrentLoad >= 1 && m.CurrentLoad <= m.LoadCount) return &m.loads[m.CurrentLoad];
  if (Adding() && m.CurrentLoad == m.LoadCount + 1 && m.CurrentLoad <= kMaxLoads) return &m.loads[m.CurrentLoad];
  return nullptr;
}

// Maps the direction box's text to a sign through words_; a blank or text that names no word
// yields otherwise.
std::int16_t LoadPanel::ChosenSign(std::int16_t otherwise) const {
  return SignOf(words_, Load_Dir_Combo->Text()).value_or(otherwise);
}

// --- opening and closing -------------------------------------------------------

void LoadPanel::Load_Com_Click() {
  FrameModel& m = Model;
  // The button's caption tells the two states apart: "载荷数据" means the panel is closed, so this
  // branch opens it.
  if (f_.Load_Com->Caption() == "载荷数据") {
    if (m.LoadCount != 0) {
      m.CurrentLoad = 1;
    } else {
      // With no loads, the member and direction boxes are blanked, and ShowLoad(0) then shows the
      // not-loaded caption.
      m.CurrentLoad = 0;
      LoadPole_Text->SetText(" ");
      Load_Dir_Combo->SetText(" ");
    }
    f_.LayoutButtons(kLoadPanel);
    f_.Load_Com->SetCaption("确定");
    // The panel drops in just below the button, at the button's width, keeping its own height.
    f_.Load_Frame->Move(f_.Load_Com->Left(), f_.Load_Com->Top() + f_.Load_Com->Height(), f_.Load_Com->Width(),
                        f_.Load_Frame->Height());
    f_.Load_Frame->SetVisible(true);
    f_.Load_Frame->SetEnabled(true);
    NewLoad_Com->SetCaption("增加");
    DelLoad_Com->SetCaption("删除");
    ShowLoad(m.CurrentLoad);
    LoadN_Com->SetEnabled(true);
    f_.FrameDraw();
    LoadPole_Text->SetFocus();
  } else {
    // A box refused: the panel stays open on it.
    if (!StoreLoad()) return;
    f_.Load_Com->SetCaption("载荷数据");
    panel::Hide(*f_.Load_Frame);
    panel::Hide(*f_.PoleRec_Frame);
    f_.LayoutButtons(kAllClosed);
    f_.FrameDraw();
  }
  // Cleared on both paths, so the texts just shown or stored do not count as edits.
  m.LoadEdited = false;
}

// Escape closes the panel and the key is eaten, returning false. Enter is eaten and returns true.
// Any other key passes through untouched and returns false.
bool LoadPanel::EnterKey(int& key) {
  if (Escape(key)) {
    key = 0;
    return false;
  }
  if (key != kEnter) return false;
  key = 0;
  return true;
}

bool LoadPanel::Escape(int key) {
  if (key != kEsc) return false;
  f_.PanelEsc(*f_.Load_Frame, *f_.PoleRec_Frame, *f_.Load_Com, "载荷数据");
  return true;
}

// While adding, Load_Com is disabled, so Escape from the form cancels the new load and returns to
// browsing. Otherwise it only resets the button layout.
void LoadPanel::FormEscape() {
  if (f_.Load_Com->Enabled()) {
    f_.LayoutButtons(kAllClosed);
    return;
  }
  f_.LayoutButtons(kLoadPanel);
  BackToBrowse();
}

void LoadPanel::ShowMemberOfCurrentLoad() {
  const FrameModel& m = Model;
  // Needs at least one load. The index is checked only against the array, so the slot being added
  // is shown too.
  if (m.LoadCount < 1 || m.CurrentLoad < 0 || m.CurrentLoad > kMaxLoads) return;
  LoadPole_Text->SetText(platform::Str(int{m.loads[m.CurrentLoad].member}));
}

// --- showing and storing -------------------------------------------------------

void LoadPanel::LayoutForKind(int kind) {
  // Point loads act at one x, so the second-coordinate row is hidden for them. Any other kind
  // leaves the layout as it was.
  const bool point = kind == kConcentrated || kind == kAxial;
  if (point || kind == kDistributed) {
    X1Load_Label1->SetCaption(point ? "载荷作用位置" : "载荷作用开始位置");
    X1Load_Label2->SetCaption(point ? "X=" : "X1=");
    for (platform::ControlBase* c : std::initializer_list<platform::ControlBase*>{
             X2Load_Text, X2Load_Label1, X2Load_label2, X2Load_Label3})
      c->SetVisible(!point);
  }
  if (kind == kDistributed) ValLoad_Label2->SetCaption("kN/m");
  if (point) ValLoad_Label2->SetCaption("kN");
}

// word picks which entry of the rebuilt list the box shows, so the list must have more than word
// entries.
void LoadPanel::FillDirections(int member, int kind, int word) {
  words_ = Directions(Model, member, kind);
  Load_Dir_Combo->Clear();
  for (const DirectionWord& w : words_) Load_Dir_Combo->AddItem(w.text);
  Load_Dir_Combo->SetText(words_[word].text);
}

void LoadPanel::ShowLoad(int n) {
  FrameModel& m = Model;
  if (n == 0) {
    Cur_Load_label->SetForeColor(kNoLoadColor);
    Cur_Load_label->SetCaption("刚架还未加载");
    ValLoad_Text->SetText("");
    X1Load_Text->SetText("");
    X2Load_Text->SetText("");
    Load_Combo->SetText("");
    // The x2 box with its labels, so that no label stands without its box.
    for (platform::ControlBase* c : std::initializer_list<platform::ControlBase*>{
             X2Load_Text, X2Load_Label1, X2Load_label2, X2Load_Label3})
      c->SetVisible(true);
    return;
  }
  // A stored load's sign goes to the direction box and only its magnitude to the value box. For
  // example, a value of -2.5 shows 2.5 with the word for a negative load.
  if (n >= 1 && n <= m.LoadCount) {
    const MemberLoad& l = m.loads[n];
    Cur_Load_label->SetForeColor(kShownColor);
    Load_Combo->SetText(KindText(l.LoadKind));
    Load_Combo->Refresh();
    LoadPole_Text->SetText(platform::Str(int{l.member}));
    Cur_Load_label->SetCaption("载荷" + platform::Str(n));
    // Showing a load makes its member current, so the drawing and the direction words follow it.
    m.CurrentMember = l.member;
    FillDirections(l.member, l.LoadKind, 0);
    Load_Dir_Combo->SetText(WordFor(words_, l.value));
    ValLoad_Text->SetText(platform::Str(std::fabs(l.value)));
    X1Load_Text->SetText(platform::Str(l.x1));
    X2Load_Text->SetText(platform::Str(l.x2));
    LayoutForKind(l.LoadKind);
    return;
  }
  // Past the list but within the array is the slot of a new load: its kind's layout is kept and
  // the boxes are emptied.
  if (n > kMaxLoads) return;
  Cur_Load_label->SetCaption("新载荷");
  ValLoad_Text->SetText("");
  X1Load_Text->SetText("");
  X2Load_Text->SetText("");
  LayoutForKind(m.loads[n].LoadKind);
}

// Reads every box before writing anything, so a refused box leaves the load unchanged and returns
// false. With no current stored load there is nothing to store, and it returns true.
bool LoadPanel::StoreLoad() {
  FrameModel& m = Model;
  if (m.CurrentLoad < 1 || m.CurrentLoad > m.LoadCount) return true;
  const auto value = panel::Number(*ValLoad_Text);
  if (!value || !ValueTaken(*value)) return false;
  const auto x1 = panel::Number(*X1Load_Text);
  if (!x1) return false;
  const bool with_x2 = X2Load_Text->Visible();
  // When the x2 box is hidden for a point load, x2 is taken as 0 and never written.
  const auto x2 = with_x2 ? panel::Number(*X2Load_Text) : std::optional<double>(0);
  if (!x2) return false;
  const auto member = TypedMember();
  if (!member) return false;
  MemberLoad& l = m.loads[m.CurrentLoad];
  m.Store(l.member, *member);
  // The direction is set before the value: the typed magnitude is multiplied by the chosen sign,
  // or by the load's own sign when the box names no word. For example, 3 typed with an own sign of
  // -1 stores -3.
  l.direction = ChosenSign(OwnSign(l));
  m.Store(l.value, *value * l.direction);
  m.Store(l.x1, *x1);
  if (with_x2) m.Store(l.x2, *x2);
  m.LoadEdited = false;
  return true;
}

// --- browsing ------------------------------------------------------------------

bool LoadPanel::StoreIfWanted() {
  // Goes on when nothing was typed, when the user declines to store, or once the store succeeds.
  // It returns false only when a store was wanted and a box refused.
  return !Model.LoadEdited || platform::MsgBox(kLoadChanged, platform::vbOKCancel) != platform::vbOK || StoreLoad();
}

void LoadPanel::ShowCurrent() {
  ShowLoad(Model.CurrentLoad);
  f_.FrameDraw();
}

void LoadPanel::LoadN_Com_Click() {
  FrameModel& m = Model;
  if (!StoreIfWanted()) return;
  panel::StepNext(m.CurrentLoad, m.LoadCount, *LoadP_Com, *LoadN_Com, [this] { ShowCurrent(); });
  // Cleared after the step, because setting the shown texts fires the boxes' Change events, which
  // mark the load as edited.
  m.LoadEdited = false;
}

void LoadPanel::LoadP_Com_Click() {
  FrameModel& m = Model;
  if (!StoreIfWanted()) return;
  panel::StepPrev(m.CurrentLoad, m.LoadCount, *LoadP_Com, *LoadN_Com, [this] { ShowCurrent(); });
  m.LoadEdited = false;
}

// --- adding and deleting -------------------------------------------------------

void LoadPanel::BackToBrowse() {
  FrameModel& m = Model;
  // Leaving add mode returns to load 1, or to 0 when there are no loads.
  m.CurrentLoad = m.LoadCount > 0 ? 1 : 0;
  ShowLoad(m.CurrentLoad);
  NewLoad_Com->SetCaption("增加");
  f_.Load_Com->SetEnabled(true);
  DelLoad_Com->SetCaption("删除");
  for (platform::CommandButton* b : {LoadP_Com, LoadN_Com, LoadRec_Com}) b->SetEnabled(true);
  f_.FrameDraw();
}

void LoadPanel::NewLoad_Com_Click() {
  FrameModel& m = Model;
  // The first press enters add mode; the second press, on "确定", validates the boxes and appends
  // the load.
  if (!Adding()) {
    if (LoadListFull(m)) {
      platform::MsgBox(kLoadListFull);
      return;
    }
    Load_Combo->SetText("");
    ValLoad_Text->SetText("");
    X1Load_Text->SetText("");
    X2Load_Text->SetText("");
    NewLoad_Com->SetCaption("确定");
    f_.Load_Com->SetEnabled(false);
    DelLoad_Com->SetCaption("取消");
    LoadP_Com->SetEnabled(false);
    LoadN_Com->SetEnabled(false);
    Cur_Load_label->SetCaption("新载荷");
    // The draft takes the slot just past the list, so Target and ShowLoad treat that slot as the
    // new load.
    m.CurrentLoad = static_cast<std::int16_t>(m.LoadCount + 1);
    return;
  }

  // Boxes are read in the order kind, x1, x2, value, member. The first one that does not read
  // stops the add, and add mode stays on.
  const std::optional<std::int16_t> kind = KindOfText(Load_Combo->Text());
  if (!kind) {
    platform::MsgBox(kChooseLoadKind);
    return;
  }
  const auto x1 = panel::Number(*X1Load_Text);
  if (!x1) return;
  // Only a distributed load reads x2; any other kind keeps the draft's previous x2.
  const bool with_x2 = *kind == kDistributed;
  const auto x2 = with_x2 ? panel::Number(*X2Load_Text) : std::optional<double>(0);
  if (!x2) return;
  const auto value = panel::Number(*ValLoad_Text);
  if (!value) return;
  const auto member = TypedMember();
  if (!member) return;
  MemberLoad& d = m.NewLoadDraft;
  d.LoadKind = *kind;
  d.x1 = *x1;
  if (with_x2) d.x2 = *x2;
  d.direction = ChosenSign(OwnSign(d));
  d.value = *value * d.direction;
  d.member = *member;
  // CheckNewLoad returns 0 only when ValueTaken accepts the value. A refused value has already
  // been reported, and add mode stays on.
  if (CheckNewLoad() != 0) return;
  ++m.LoadCount;
  // The draft is copied into the list. BackToBrowse then shows load 1, not the new load.
  m.loads[m.LoadCount] = d;
  m.RecordChange();
  BackToBrowse();
}

int LoadPanel::CheckNewLoad() { return ValueTaken(Model.NewLoadDraft.value) ? 0 : 1; }

bool LoadPanel::ValueTaken(double value) {
  if (LoadValueOk(value)) return true;
  platform::MsgBox(kZeroLoad);
  kit::RefocusRefused(*ValLoad_Text);
  return false;
}

std::optional<std::int16_t> LoadPanel::TypedMember() {
  const std::int16_t member = LoadMemberOf(LoadPole_Text->Text());
  if (LoadMemberOk(member)) return member;
  platform::MsgBox(kBadLoadMember);
  kit::RefocusRefused(*LoadPole_Text);
  return std::nullopt;
}

void LoadPanel::DelLoad_Com_Click() {
  FrameModel& m = Model;
  // While adding, this button reads "取消" and cancels the new load.
  if (Adding()) {
    BackToBrowse();
    return;
  }
  // The other buttons are disabled while the question is open and enabled again whatever the
  // answer.
  for (platform::CommandButton* b : {f_.Load_Com, LoadP_Com, LoadN_Com, LoadRec_Com}) b->SetEnabled(false);
  if (platform::MsgBox(kDeleteLoad, platform::vbOKCancel) == platform::vbOK) {
    // DeleteLoad leaves CurrentLoad at whatever load is to be shown next.
    DeleteLoad(m, m.CurrentLoad);
    f_.FrameDraw();
    ShowLoad(m.CurrentLoad);
  }
  for (platform::CommandButton* b : {f_.Load_Com, LoadP_Com, LoadN_Com, LoadRec_Com}) b->SetEnabled(true);
}

void LoadPanel::LoadRec_Com_Click() { f_.Tables->LoadRec_Com_Click(); }

// --- the boxes -----------------------------------------------------------------

void LoadPanel::TakeTypedMember(int word) {
  FrameModel& m = Model;
  // The member number is taken as typed, without the LoadMemberOk check, so the direction words
  // follow the typing.
  m.CurrentMember = LoadMemberOf(LoadPole_Text->Text());
  const std::optional<std::int16_t> kind = KindOfText(Load_Combo->Text());
  // When the kind box names no kind, the current slot's kind is used.
  FillDirections(m.CurrentMember, kind.value_or(m.loads[m.CurrentLoad].LoadKind), word);
}

void LoadPanel::LoadPole_Text_Change() {
  Model.LoadEdited = true;
  // While adding, each typed change rebuilds the directions showing their second word; Enter later
  // rebuilds them showing the first.
  if (Adding()) TakeTypedMember(1);
}

void LoadPanel::LoadPole_Text_KeyPress(int& key) {
  if (!EnterKey(key)) return;
  FrameModel& m = Model;
  m.LoadEdited = true;
  if (Adding()) {
    TakeTypedMember(0);
    f_.FrameDraw();
    Load_Combo->SetFocus();
  } else if (m.CurrentMember <= m.MemberCount) {
    f_.LayoutButtons(kLoadPanel);
    f_.FrameDraw();
  }
}

void LoadPanel::Load_Combo_Change() {
  FrameModel& m = Model;
  m.LoadEdited = true;
  // Typing changes the kind only once the text names a whole kind.
  const std::optional<std::int16_t> kind = KindOfText(Load_Combo->Text());
  MemberLoad* l = Target();
  // Nothing changes until the text names a whole kind that differs from the target's kind.
  if (!kind || !l || l->LoadKind == *kind) return;
  // A new load's kind is written straight into the slot; a stored load's kind goes through Store.
  if (Adding())
    l->LoadKind = *kind;
  else
    m.Store(l->LoadKind, *kind);
  LayoutForKind(*kind);
  // The sign is read before the list is rebuilt, because FillDirections replaces the box's text.
  const std::int16_t sign = ChosenSign(0);
  FillDirections(m.CurrentMember, *kind, 0);
  // A stored load keeps its own direction; a new load keeps the word chosen earlier, if there was
  // one.
  if (!Adding())
    Load_Dir_Combo->SetText(WordFor(words_, l->value));
  else if (sign != 0)
    Load_Dir_Combo->SetText(WordFor(words_, sign));
  f_.FrameDraw();
}

void LoadPanel::Load_Combo_Click() {
  FrameModel& m = Model;
  m.LoadEdited = true;
  const std::optional<std::int16_t> kind = KindOfText(Load_Combo->Text());
  MemberLoad* l = Target();
  if (kind && l) {
    if (Adding()) {
      const std::int16_t sign = ChosenSign(0);
      l->LoadKind = *kind;
      FillDirections(m.CurrentMember, *kind, 0);
      if (sign != 0) Load_Dir_Combo->SetText(WordFor(words_, sign));
    } else {
      m.Store(l->LoadKind, *kind);
    }
  }
  // ShowLoad resets the boxes from the model's slot, whichever branch ran.
  ShowLoad(m.CurrentLoad);
  f_.FrameDraw();
}

void LoadPanel::Load_Combo_KeyPress(int& key) {
  if (Escape(key)) {
    key = 0;
    return;
  }
  Model.LoadEdited = true;
  // Enter is eaten here without moving the focus.
  if (key == kEnter) key = 0;
}

void LoadPanel::Load_Dir_Combo_Click() {
  FrameModel& m = Model;
  m.LoadEdited = true;
  // While adding, the direction is read only when the load is confirmed.
  if (Adding() || m.CurrentLoad < 1 || m.CurrentLoad > m.LoadCount) return;
  MemberLoad& l = m.loads[m.CurrentLoad];
  l.direction = ChosenSign(OwnSign(l));
  // Only the sign changes: the magnitude times the new direction. For example, -4 with the word
  // for +1 becomes 4.
  m.Store(l.value, std::fabs(l.value) * l.direction);
  ValLoad_Text->SetText(platform::Str(std::fabs(l.value)));
  f_.FrameDraw();
}

void LoadPanel::ValLoad_Text_KeyPress(int& key) {
  if (!EnterKey(key)) return;
  FrameModel& m = Model;
  m.LoadEdited = true;
  // While adding, the value is read only on confirmation; the focus still moves to x1.
  if (!Adding() && m.CurrentLoad >= 1 && m.CurrentLoad <= m.LoadCount) {
    const auto value = panel::Number(*ValLoad_Text);
    if (!value || !ValueTaken(*value)) return;
    MemberLoad& l = m.loads[m.CurrentLoad];
    l.direction = ChosenSign(OwnSign(l));
    m.Store(l.value, *value * l.direction);
    f_.FrameDraw();
  }
  X1Load_Text->SetFocus();
}

void LoadPanel::X1Load_Text_KeyPress(int& key) {
  if (!EnterKey(key)) return;
  FrameModel& m = Model;
  m.LoadEdited = true;
  const auto x1 = panel::Number(*X1Load_Text);
  if (!x1) return;
  if (Adding()) {
    // Confirmation reads the x1 box again, so this only keeps the draft in step.
    m.NewLoadDraft.x1 = *x1;
  } else if (m.CurrentLoad >= 1 && m.CurrentLoad <= m.LoadCount) {
    m.Store(m.loads[m.CurrentLoad].x1, *x1);
    f_.FrameDraw();
  }
  // Enter moves the focus to x2 when it is shown; otherwise, while adding, to the confirm button.
  if (X2Load_Text->Visible())
    X2Load_Text->SetFocus();
  else if (Adding())
    NewLoad_Com->SetFocus();
}

void LoadPanel::X2Load_Text_KeyPress(int& key) {
  if (!EnterKey(key)) return;
  FrameModel& m = Model;
  m.LoadEdited = true;
  const auto x2 = panel::Number(*X2Load_Text);
  if (!x2) return;
  if (Adding()) {
    m.NewLoadDraft.x2 = *x2;
    NewLoad_Com->SetFocus();
  } else if (m.CurrentLoad >= 1 && m.CurrentLoad <= m.LoadCount) {
    // A stored load's x2 is written at once and the drawing follows it.
    m.Store(m.loads[m.CurrentLoad].x2, *x2);
    f_.FrameDraw();
  }
}

}  // namespace frame
