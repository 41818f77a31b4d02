/*
 * Builds the frame editor form and runs its workflow strip. The constructor creates the picture,
 * the seven strip buttons, the four file buttons, the section list, the material panel and hidden
 * frames for the record panels and their tables, then binds every handler. Form_load sizes
 * everything from U, a hundredth of the screen width, installs this editor as the model's
 * ResultsCleared listener, and loads and draws the example. Each panel opener calls LayoutButtons
 * with its mode, which disables the other strip buttons and pushes the ones below the panel down;
 * closing calls it with kAllClosed. Solving shows Moment_Com through that same layout, and dropped
 * results take it away through the listener.
 */
#include "topics/frame/stiff_frame.h"

#include <cmath>

#include <QApplication>
#include <QEvent>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/qt/units.h"
#include "topics/frame/forms.h"
#include "topics/frame/frame_calc.h"
#include "topics/frame/frame_edit.h"
#include "topics/frame/kr40_form.h"
#include "topics/frame/load_panel.h"
#include "topics/frame/record_panel.h"
#include "topics/frame/record_tables.h"
#include "topics/kit/calculation_refusal.h"
#include "topics/kit/panels.h"

namespace frame {

using platform::CommandButton;
using platform::Label;
using platform::RGB;

namespace {

using panel::kEnter;
using panel::kEsc;

// Every strip and file button takes this font through Button; only Cal_Com is set larger
// afterwards.
const platform::FontSpec kStripFont{"宋体", 10.5, true};
const platform::FontSpec kPanelLabelFont{"楷体_GB2312", 10.5};
constexpr platform::Color kPanelLabelColor = RGB(0, 0, 192);

// Makes a transparent, auto-sized label in the panel font and colour at (left, top) of parent, in
// twips. The pointer is returned only so a caller can restyle the label, as the GPa unit label
// does.
Label* PanelLabel(QWidget* parent, const char* caption, double left, double top) {
  auto* lab = new Label(parent);
  lab->SetFont(kPanelLabelFont);
  lab->SetForeColor(kPanelLabelColor);
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetAutoSize(true);
  lab->SetCaption(caption);
  lab->Move(left, top);
  return lab;
}

// A frame at the parent's origin, hidden and disabled until its panel opens. The 1815-twip side
// panels match the strip buttons' starting width, while the 6000-wide ones are the record table
// frames.
platform::Frame* HiddenFrame(QWidget* parent, double width, double height) {
  auto* f = new platform::Frame(parent);
  f->Move(0, 0, width, height);
  f->SetVisible(false);
  f->SetEnabled(false);
  return f;
}

}  // namespace

// Creates every control first and binds the handlers last. Most sizes here are starting twip
// values that Form_load and LayoutButtons replace from the screen size.
Stiff_Frame::Stiff_Frame() {
  SetCaption("刚架问题");
  SetBackColor(RGB(64, 64, 64));
  SetAutoRedraw(true);

  Main_Pic = new platform::PictureBox(this);
  Main_Pic->SetFont({"宋体", 14.25, true});
  Main_Pic->SetBackColor(RGB(255, 255, 255));

  // Strip buttons start 1815 twips wide; Form_load sets all of them except Load_Com to 12U.
  Sec_Com = Button(this, "截面类型", 1815);
  Sec_Com->SetToolTipText("输入刚架的截面类型及尺寸");
  Mat_Com = Button(this, "材料参数", 1815);
  Mat_Com->SetToolTipText("输入材料的弹性模量");
  Node_Com = Button(this, "节点数据", 1815);
  Node_Com->SetToolTipText("输入刚架的结点信息");
  Pole_Com = Button(this, "杆件数据", 1815);
  Pole_Com->SetToolTipText("输入刚架的杆件信息");
  // Load_Com is left out of Form_load's width loop, so it keeps kLoadComWidth.
  Load_Com = Button(this, "载荷数据", kLoadComWidth);
  Load_Com->SetToolTipText("输入刚架的载荷信息");
  Cal_Com = Button(this, "求解", 1815);
  Cal_Com->SetFont({"宋体", 15.75, true});
  // Moment_Com stays hidden until LayoutButtons finds Model.ResultsReady at -1, which marks
  // results as present.
  Moment_Com = Button(this, "弯矩图", 1815);
  Moment_Com->SetToolTipText("绘制刚架的弯矩图");
  Moment_Com->SetVisible(false);

  open_com = Button(this, "打开(&O)", kFileButtonWidth);
  sav_com = Button(this, "保存[&S]", kFileButtonWidth);
  back_com = Button(this, "返回[&B]", kFileButtonWidth);
  help_com = Button(this, "帮助(&H)", kFileButtonWidth);

  // Rows 0 and 1 stand for section types 1 and 2 in Sec_List_Click. Each time the list opens it is
  // moved under Sec_Com and given Sec_Com's width.
  Sec_List = new platform::ListBox(this);
  Sec_List->SetFont({"宋体", 12});
  Sec_List->SetBackColor(RGB(128, 255, 255));
  Sec_List->AddItem("矩形");
  Sec_List->AddItem("圆形");
  Sec_List->Move(0, 0, 1815, 660);
  Sec_List->SetVisible(false);

  // The modulus panel: a borderless picture fills the frame and carries the labels and E_Text,
  // which holds the modulus in GPa.
  Mat_Frame = HiddenFrame(this, 1815, 1000);
  Mat_Pic = new platform::PictureBox(Mat_Frame);
  Mat_Pic->SetBorderStyle(0);
  Mat_Pic->SetBackColor(RGB(224, 232, 240));
  PanelLabel(Mat_Pic, "材料弹性模量", 45, 270);
  PanelLabel(Mat_Pic, "E＝", 90, 540);
  E_Text = new platform::TextBox(Mat_Pic);
  E_Text->Move(450, 540, 615, 285);
  Label* gpa = PanelLabel(Mat_Pic, "GPa", 1080, 540);
  gpa->SetFont({"Times New Roman", 9});

  Node_Frame = HiddenFrame(this, 1815, 5055);
  Pole_Frame = HiddenFrame(this, 1815, 3165);
  Load_Frame = HiddenFrame(this, 1815, 4000);
  NodeRec_Frame = HiddenFrame(this, 6000, 4000);
  PoleRec_Frame = HiddenFrame(this, 6000, 4000);
  LoadRec_Frame = HiddenFrame(this, 6000, 4000);
  // FileDialog gets no parent here; the destructor deletes it.
  FileDialog = new platform::CommonDialog();
  // Both helpers take the editor itself, so they are created after the frames they work in; the
  // load panel sits inside Load_Frame.
  Tables = std::make_unique<RecordTables>(*this);
  Loads = std::make_unique<LoadPanel>(*this);
  BuildNodePanel();
  BuildPolePanel();

  // Handlers are bound only once every control they reach exists. Each lambda captures this and
  // forwards to the member handler of the same name.
  Load = [this] { Form_load(); };
  KeyDown = [this](int& k, int s) { Form_KeyDown(k, s); };
  Sec_Com->Click = [this] { Sec_Com_Click(); };
  Sec_List->Click = [this] { Sec_List_Click(); };
  Sec_List->KeyPress = [this](int& k) { Sec_List_KeyPress(k); };
  Mat_Com->Click = [this] { mat_com_Click(); };
  E_Text->GotFocus = [this] { E_Text_GotFocus(); };
  E_Text->KeyPress = [this](int& k) { E_Text_KeyPress(k); };
  Cal_Com->Click = [this] { Cal_Com_Click(); };
  Moment_Com->Click = [this] { Moment_Com_Click(); };
  open_com->Click = [this] { open_com_Click(); };
  sav_com->Click = [this] { sav_com_Click(); };
  back_com->Click = [this] { back_com_Click(); };
  help_com->Click = [this] { help_com_Click(); };
}

namespace {
// The editor whose diagram button the model's listener hides.
Stiff_Frame* listening = nullptr;
}  // namespace

// alive_, when set, points to a flag held outside the editor; setting it false lets its holder see
// that the editor is gone. The model's listener is removed only by the editor that installed it.
// Destroying an older editor after a newer one has loaded therefore leaves the newer editor's
// listener in place.
Stiff_Frame::~Stiff_Frame() {
  if (alive_) *alive_ = false;
  if (listening == this) {
    Model.ResultsCleared = nullptr;
    listening = nullptr;
  }
  delete FileDialog;
}

// Each button gets the strip font and kButtonHeight (555 twips) at the origin; callers place it
// later.
CommandButton* Stiff_Frame::Button(QWidget* parent, const std::string& caption, double width) {
  auto* b = new CommandButton(parent);
  b->SetFont(kStripFont);
  b->SetCaption(caption);
  b->Move(0, 0, width, kButtonHeight);
  return b;
}

// Sizes the form to the screen and derives U from it. At 1024 x 768, which is 15360 x 11520 twips,
// U is 154 and the picture is 10752 x 9792. The picture is placed at left 2612 and top 391, so a
// third of the height left over after one file button goes above it.
void Stiff_Frame::Form_load() {
  FileDialog->SetInitDir(platform::AppPath());
  const double W = platform::ScreenWidth(), H = platform::ScreenHeight();
  U = static_cast<std::int16_t>(std::nearbyint(W / 100));
  Move(0, 0, W, H);

  Main_Pic->SetAutoRedraw(true);
  const double pw = 7 * W / 10, ph = 17 * H / 20;
  Main_Pic->Move((W - pw) / 2 + 2 * U, (H - ph - open_com->Height()) / 3, pw, ph);

  // Four file buttons with five equal gaps: with w = 1455 and W = 15360, g is 1908. The row sits
  // as far below the picture as the picture sits below the form's top.
  const double w = open_com->Width();
  const double g = (W - 4 * w) / 5;
  const double row = 2 * Main_Pic->Top() + Main_Pic->Height();
  open_com->Move(g, row);
  sav_com->Move(2 * g + w, row);
  back_com->Move(3 * g + 2 * w, row);
  help_com->Move(4 * g + 3 * w, row);

  // Every panel starts hidden; each opener moves and shows its own frame.
  panel::Hide(*Mat_Frame);
  Mat_Pic->Move(0, 0, Mat_Frame->Width(), Mat_Frame->Height());
  Node_Pic->Move(0, 0, Node_Frame->Width(), Node_Frame->Height());
  panel::Hide(*Node_Frame);
  panel::Hide(*Pole_Frame);
  // Pole_Frame is placed under Pole_Com as Pole_Com stands now. When the member panel opens,
  // LayoutButtons(kMemberPanel) sets Pole_Frame's top again from Pole_Com's place at that moment.
  Pole_Frame->SetTop(Pole_Com->Top() + Pole_Com->Height());
  Pole_Frame->SetLeft(2 * U);
  Pole_Frame->SetWidth(Pole_Com->Width());
  panel::Hide(*NodeRec_Frame);
  panel::Hide(*PoleRec_Frame);
  // Load_Frame is placed to end where Pole_Com begins. LayoutButtons(kLoadPanel) moves it under
  // Load_Com when the load panel opens.
  Load_Frame->SetTop(Pole_Com->Top() - Load_Frame->Height());
  Load_Frame->SetLeft(2 * U);
  panel::Hide(*Load_Frame);
  panel::Hide(*LoadRec_Frame);

  // 12U is 1848 twips at U = 154. LayoutButtons copies Node_Com's width onto Cal_Com, so this loop
  // must run before the first layout.
  for (CommandButton* b : {Sec_Com, Mat_Com, Cal_Com, Node_Com, Pole_Com, Moment_Com}) b->SetWidth(12 * U);
  // A Cancel in the file dialog is set to count as an error.
  FileDialog->SetCancelError(true);

  // The listener is installed before the model is cleared and the example loaded. listening
  // records which editor holds it, for the destructor.
  Model.ResultsCleared = [this] { ResultsDropped(); };
  listening = this;
  LayoutButtons(kAllClosed);
  Con_SubPro::ClearModel();
  // The example frame is loaded and drawn on every opening of the editor.
  LoadExample();
  FrameDraw();
}

// Places and enables the strip for one mode. kAllClosed re-enables every strip button at 2U from
// the left, resets the captions and stacks the buttons 6U apart from 3U. Any other mode disables
// all seven buttons, re-enables the one for its panel and pushes the buttons below that panel down
// to make room.
void Stiff_Frame::LayoutButtons(int mode) {
  auto top = [](const CommandButton* b) { return b->Top(); };
  auto height = [](const platform::ControlBase* c) { return c->Height(); };
  if (mode == kAllClosed) {
    // Cal_Com becomes a 12U square, 1848 x 1848 at U = 154. Its width is then matched to
    // Node_Com's, which Form_load also set to 12U, so it stays square unless that width changes.
    Cal_Com->SetWidth(12 * U);
    Cal_Com->SetHeight(Cal_Com->Width());
    Cal_Com->SetLeft(2 * U);
    Cal_Com->SetWidth(Node_Com->Width());
    for (CommandButton* b : {Sec_Com, Mat_Com, Node_Com, Pole_Com, Load_Com, Cal_Com, Moment_Com}) {
      b->SetLeft(2 * U);
      b->SetEnabled(true);
    }
    Sec_Com->SetCaption("截面类型");
    Mat_Com->SetCaption("材料参数");
    Node_Com->SetCaption("节点数据");
    Pole_Com->SetCaption("杆件数据");
    Load_Com->SetCaption("载荷数据");
    Moment_Com->SetCaption("弯矩图");
    // The member and load panels close with this mode, but the node panel does not: its callers
    // hide Node_Frame themselves.
    if (Pole_Frame->Visible()) panel::Hide(*Pole_Frame);
    if (Load_Frame->Visible()) panel::Hide(*Load_Frame);
    Sec_Com->SetTop(3 * U);
    Mat_Com->SetTop(9 * U);
    Node_Com->SetTop(15 * U);
    Pole_Com->SetTop(21 * U);
    Load_Com->SetTop(top(Pole_Com) + 6 * U);
    // Cal_Com's top is the picture's height less its own height; at U = 154 that is 9792 - 1848 =
    // 7944.
    Cal_Com->SetTop(Main_Pic->Height() - height(Cal_Com));
    Moment_Com->SetTop(top(Load_Com) + 6 * U);
  } else {
    for (CommandButton* b : {Sec_Com, Mat_Com, Node_Com, Pole_Com, Load_Com, Cal_Com, Moment_Com})
      b->SetEnabled(false);
    Sec_Com->SetTop(3 * U);
    switch (mode) {
      // The section list hangs under Sec_Com, so Mat_Com drops from 9U to 15U and the buttons
      // below it follow 6U apart.
      case kSectionList:
        Sec_Com->SetEnabled(true);
        Mat_Com->SetTop(15 * U);
        Node_Com->SetTop(21 * U);
        Pole_Com->SetTop(27 * U);
        Load_Com->SetTop(top(Pole_Com) + 6 * U);
        Cal_Com->SetTop(top(Load_Com) + 6 * U);
        break;
      // Mat_Com stays where it is and the material panel opens under it, so Node_Com goes from 15U
      // to 21U.
      case kMaterialPanel:
        Mat_Com->SetEnabled(true);
        Mat_Com->SetTop(9 * U);
        Node_Com->SetTop(21 * U);
        Pole_Com->SetTop(27 * U);
        Load_Com->SetTop(top(Pole_Com) + 6 * U);
        Cal_Com->SetTop(top(Load_Com) + 6 * U);
        break;
      // Pole_Com goes below the whole node panel with a 2U gap: 2310 + 555 + 5055 + 308 = 8228
      // twips at U = 154.
      case kNodePanel:
        Node_Com->SetEnabled(true);
        Mat_Com->SetTop(9 * U);
        Node_Com->SetTop(15 * U);
        Pole_Com->SetTop(top(Node_Com) + height(Node_Com) + height(Node_Frame) + 2 * U);
        Load_Com->SetTop(top(Pole_Com) + 6 * U);
        Cal_Com->SetTop(top(Load_Com) + 6 * U);
        Node_Frame->SetVisible(true);
        Node_Frame->SetEnabled(true);
        NewNode_Com->SetCaption("增加");
        DelNode_Com->SetCaption("删除");
        if (!NodeNum_Combo->Visible()) {
          NodeNum_Combo->SetVisible(true);
          NodeNum_Combo->SetEnabled(true);
        }
        // The table button too: an Esc in new-node mode left it disabled.
        for (CommandButton* b : {NodeP_Com, NodeN_Com, NodeRec_Com}) b->SetEnabled(true);
        break;
      // Load_Com is not moved and stays disabled where the last layout left it. Cal_Com goes below
      // Pole_Frame, and an open load panel is closed.
      case kMemberPanel:
        Pole_Com->SetEnabled(true);
        Mat_Com->SetTop(9 * U);
        Node_Com->SetTop(15 * U);
        Pole_Com->SetTop(21 * U);
        Cal_Com->SetTop(top(Pole_Com) + height(Pole_Com) + height(Pole_Frame) + 2 * U);
        Pole_Frame->SetTop(top(Pole_Com) + height(Pole_Com));
        Pole_Frame->SetVisible(true);
        Pole_Frame->SetEnabled(true);
        panel::Hide(*Load_Frame);
        break;
      // Load_Com is also made visible. Once Load_Frame hangs under it, the load panel shows the
      // member of the current load.
      case kLoadPanel:
        Load_Com->SetEnabled(true);
        Load_Com->SetVisible(true);
        Mat_Com->SetTop(9 * U);
        Node_Com->SetTop(15 * U);
        Pole_Com->SetTop(21 * U);
        Load_Com->SetTop(top(Pole_Com) + 6 * U);
        Cal_Com->SetTop(top(Load_Com) + height(Load_Com) + height(Load_Frame) + 2 * U);
        Load_Frame->SetTop(top(Load_Com) + height(Load_Com));
        Load_Frame->SetVisible(true);
        Load_Frame->SetEnabled(true);
        Loads->ShowMemberOfCurrentLoad();
        break;
      // Any other value leaves all seven buttons disabled, with only Sec_Com and Moment_Com
      // placed.
      default:
        break;
    }
    // In every panel mode Moment_Com sits 10U below Cal_Com, so it is at 49U when Cal_Com is at
    // 39U.
    Moment_Com->SetTop(top(Cal_Com) + 10 * U);
  }
  // While ResultsReady is -1 the button is shown in every mode. Nothing in this method hides it;
  // HideMoment does that.
  if (Model.ResultsReady == -1) Moment_Com->SetVisible(true);
}

// Esc works through the panels from member to section, and each step closes its own panel if it is
// open. Enter acts only for the load panel while NewLoad_Com is enabled. If StoreLoad refuses, the
// panel stays open and nothing is redrawn. The Shift argument is not used.
void Stiff_Frame::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode == kEsc) {
    // Each step sees what the steps before it left.
    EscapeRecordPanel(*Pole_Frame, *PoleRec_Frame, *Pole_Com, kMemberPanel, &Stiff_Frame::LeaveNewPole);
    if (Load_Frame->Visible()) Loads->FormEscape();
    EscapeRecordPanel(*Node_Frame, *NodeRec_Frame, *Node_Com, kNodePanel, &Stiff_Frame::LeaveNewNode);
    // The material and section panels close without storing anything and without a redraw.
    if (Mat_Frame->Visible()) {
      LayoutButtons(kAllClosed);
      panel::Hide(*Mat_Frame);
    }
    if (Sec_List->Visible()) {
      LayoutButtons(kAllClosed);
      panel::Hide(*Sec_List);
    }
  } else if (KeyCode == kEnter) {
    if (Load_Frame->Visible() && Loads->NewLoad_Com->Enabled()) {
      if (!Loads->StoreLoad()) return;
      LayoutButtons(kAllClosed);
      FrameDraw();
    }
  }
}

// Unlike CloseRecordPanel, this never calls FrameDraw and leaves the browse buttons as they are.
void Stiff_Frame::PanelEsc(platform::Frame& frame, platform::Frame& table, CommandButton& com,
                           const char* caption) {
  if (table.Visible()) {
    panel::Hide(table);
    return;
  }
  com.SetCaption(caption);
  panel::Hide(frame);
  LayoutButtons(kAllClosed);
}

// The opening button is shown and enabled again and the delete caption restored, whatever state
// the panel was in. FrameDraw runs in both branches, so hiding only the table also repaints.
void Stiff_Frame::CloseRecordPanel(platform::Frame& frame, platform::Frame& table, CommandButton& com,
                                   const char* caption, CommandButton& prev, CommandButton& next,
                                   CommandButton& del) {
  if (table.Visible()) {
    panel::Hide(table);
  } else {
    com.SetVisible(true);
    com.SetEnabled(true);
    panel::Hide(frame);
    com.SetCaption(caption);
    prev.SetEnabled(true);
    next.SetEnabled(true);
    del.SetCaption("删除");
    LayoutButtons(kAllClosed);
  }
  FrameDraw();
}

// An enabled opening button takes the first path: the strip is reset and the panel hidden. A
// disabled one brings back the panel's own layout and then calls leave through the member pointer.
// The first branch needs the table hidden, so when a table is shown only the second branch runs,
// and that Esc leaves the panel open.
void Stiff_Frame::EscapeRecordPanel(platform::Frame& frame, platform::Frame& table,
                                    const platform::CommandButton& com, int mode, void (Stiff_Frame::*leave)()) {
  if (frame.Visible() && !table.Visible()) {
    if (com.Enabled()) {
      LayoutButtons(kAllClosed);
      panel::Hide(frame);  // LayoutButtons leaves the node panel shown
    } else {
      LayoutButtons(mode);
      (this->*leave)();
    }
  }
  if (table.Visible()) {
    panel::Hide(table);
    FrameDraw();
  }
}

// --- section list -------------------------------------------------------------

void Stiff_Frame::Sec_Com_Click() {
  // Only the closed caption opens the list. LayoutButtons enables only Sec_Com, and Sec_Com is
  // then disabled too. While the list is open, only a row click or Esc closes it.
  if (Sec_Com->Caption() != "截面类型") return;
  LayoutButtons(kSectionList);
  Sec_Com->SetEnabled(false);
  Sec_Com->SetCaption("确定");
  // The list opens under Sec_Com at Sec_Com's width and keeps its own 660-twip height.
  Sec_List->Move(Sec_Com->Left(), Sec_Com->Top() + Sec_Com->Height(), Sec_Com->Width(), Sec_List->Height());
  Sec_List->SetVisible(true);
  Sec_List->SetEnabled(true);
  // The focus goes to the list so that Esc reaches Sec_List_KeyPress.
  Sec_List->SetFocus();
}

// Row 0 stores type 1 and row 1 stores type 2. With no row chosen (index -1) nothing is stored,
// but the strip is still reset and the frame redrawn. The editor test shows that a stored change
// of type drops the results.
void Stiff_Frame::Sec_List_Click() {
  panel::Hide(*Sec_List);
  if (Sec_List->ListIndex() == 0) Model.Store(Model.FrameSectionType, 1);
  if (Sec_List->ListIndex() == 1) Model.Store(Model.FrameSectionType, 2);
  Sec_Com->SetEnabled(true);
  Sec_Com->SetCaption("截面类型");
  LayoutButtons(kAllClosed);
  FrameDraw();
}

// Only Esc acts: the list closes without storing and without a redraw, and
// LayoutButtons(kAllClosed) re-enables Sec_Com.
void Stiff_Frame::Sec_List_KeyPress(int& KeyAscii) {
  if (KeyAscii != kEsc) return;
  Sec_Com->SetCaption("截面类型");
  panel::Hide(*Sec_List);
  LayoutButtons(kAllClosed);
}

// --- material panel -------------------------------------------------------------

void Stiff_Frame::mat_com_Click() {
  // The caption tells opening from confirming. While the panel is open the caption reads 确定, and a
  // click closes the panel through CloseMaterialPanel.
  if (Mat_Com->Caption() == "材料参数") {
    LayoutButtons(kMaterialPanel);
    Mat_Com->SetCaption("确定");
    // The panel hangs under Mat_Com at Mat_Com's width, and the picture inside is resized to fill
    // it.
    Mat_Frame->Move(Mat_Com->Left(), Mat_Com->Top() + Mat_Com->Height(), Mat_Com->Width(), Mat_Frame->Height());
    Mat_Pic->Move(0, 0, Mat_Frame->Width(), Mat_Frame->Height());
    Mat_Frame->SetVisible(true);
    Mat_Frame->SetEnabled(true);
    // The test shows a modulus of 211 appearing here as " 211", with a leading space.
    E_Text->SetText(platform::Str(Model.FrameModulus));
    E_Text->SetFocus();
    return;
  }
  CloseMaterialPanel();
}

// Each refusal returns with the panel open and the stored modulus kept.
void Stiff_Frame::CloseMaterialPanel() {
  // Kept in GPa; the solver takes it in kN/m2.
  const auto e = panel::Number(*E_Text, {1e6});
  // An empty result returns at once. The editor test sees a single message for each refused entry,
  // so no message is added here.
  if (!e) return;
  // A value ModulusOk refuses brings this message, and the box gets the focus back with its text
  // selected.
  if (!ModulusOk(*e)) {
    platform::MsgBox("输入值有误");
    kit::RefocusRefused(*E_Text);
    return;
  }
  // Store is used rather than plain assignment. In the editor test an unchanged value keeps the
  // results, while a changed one drops them together with the diagram button.
  Model.Store(Model.FrameModulus, *e);
  Mat_Com->SetCaption("材料参数");
  panel::Hide(*Mat_Frame);
  LayoutButtons(kAllClosed);
  FrameDraw();
}

void Stiff_Frame::E_Text_GotFocus() { kit::SelectOnFocus(*E_Text); }

// Enter confirms the same way the 确定 button does, and Esc closes without storing or redrawing.
// KeyAscii is set to 0 so the key is consumed.
void Stiff_Frame::E_Text_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEnter) {
    KeyAscii = 0;
    CloseMaterialPanel();
  } else if (KeyAscii == kEsc) {
    KeyAscii = 0;
    Mat_Com->SetCaption("材料参数");
    panel::Hide(*Mat_Frame);
    LayoutButtons(kAllClosed);
  }
}

// --- calculation and diagram ------------------------------------------------------

void Stiff_Frame::Cal_Com_Click() {
  // CheckInput runs first. A nonzero code shows its message and nothing is calculated; the editor
  // test finds no kr403.dat written in that case.
  const CheckResult check = CheckInput(Model);
  if (check.code != 0) {
    platform::MsgBox(check.message);
    return;
  }
  // The result converts to false on failure and carries refused for the failure report.
  const Calculation calculation = Calculate(Model, kr403_file);
  // The picture shows the frame calculated, and nothing of an earlier result.
  FrameDraw();
  // The failure is reported through kit::CalculationFailed with kCalcFailed; the strip is not laid
  // out again here.
  if (!calculation) {
    kit::CalculationFailed(calculation.refused, kCalcFailed);
    return;
  }
  platform::MsgBox("计算完毕!");
  // ResultsReady is now -1, so this layout shows Moment_Com.
  LayoutButtons(kAllClosed);
}

// The caption toggles the diagram: 弯矩图 switches the caption to 关闭 and redraws. Closing clears the
// results outright, so the button goes and the frame must be solved again before the diagram can
// be seen.
void Stiff_Frame::Moment_Com_Click() {
  if (Moment_Com->Caption() == "弯矩图") {
    Moment_Com->SetCaption("关闭");
    FrameDraw();
  } else {
    // A redraw caused by clearing the results through the model's listener moves redraws_ on, and
    // then no second FrameDraw runs. With redraws_ at 7 before and 8 after, nothing more is drawn;
    // with 7 both times, FrameDraw runs here.
    const unsigned before = redraws_;
    Model.ClearResults();
    HideMoment();
    if (redraws_ == before) FrameDraw();
  }
}

// The caption is reset so that the next time the button is shown, a click opens the diagram rather
// than closing it.
void Stiff_Frame::HideMoment() {
  Moment_Com->SetVisible(false);
  Moment_Com->SetCaption("弯矩图");
}

// Runs as the model's ResultsCleared listener while this editor is the one in listening. The
// button always goes, but drawing happens only while the form is loaded. The frame is redrawn only
// if a diagram or its values are on the picture.
void Stiff_Frame::ResultsDropped() {
  HideMoment();
  if (!Loaded()) return;
  if (diagram_painted_) FrameDraw();
  RefreshNodeTable();  // without its displacement columns
}

// --- file buttons ---------------------------------------------------------------

void Stiff_Frame::back_com_Click() {
  // The model is cleared before the title form is shown and this editor unloaded, so the next
  // opening starts from the example that Form_load loads.
  Con_SubPro::ClearModel();
  forms::kr40_form.Show();
  platform::Unload(*this);
}

// The editor test expects exactly one {F1} key sent.
void Stiff_Frame::help_com_Click() { kit::HelpKey(); }

// While animating, mouse presses, releases and double-clicks, key events and shortcuts aimed at
// this form or any widget inside it are swallowed by returning true. Mouse moves, paints and
// events for other windows still pass to the base filter.
bool Stiff_Frame::eventFilter(QObject* watched, QEvent* event) {
  if (animating) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
        // watched need not be a widget; qobject_cast then yields null and the event passes
        // through.
        if (auto* w = qobject_cast<QWidget*>(watched); w && (w == this || isAncestorOf(w))) return true;
        break;
      default:
        break;
    }
  }
  return platform::Form::eventFilter(watched, event);
}

}  // namespace frame
