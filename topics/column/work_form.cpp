/*
 * Builds and runs the work form for a column problem: the user picks a column type and enters its
 * length, picks a section shape and enters its sizes, and opens a material dialog. Accepted values
 * go into the shared Module3 record, and its three Entered flags record which inputs are complete.
 * Each margin button toggles a list; each toggle keeps its state in typ_i, sep_i or mat_i. Text
 * boxes accept a value on Enter through TakeEntry and cancel on Esc, and AllDraw repaints the pic2
 * sketch from Module3. The constructor must run before FrameLoad, which positions the lists and
 * panels and resets all state.
 */
#include "topics/column/work_form.h"

#include "platform/entry.h"
#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/qt/units.h"
#include "platform/runtime_error.h"
#include "topics/column/entry_rules.h"
#include "topics/column/forms.h"
#include "topics/column/kr40_form.h"
#include "topics/column/mat_form.h"
#include "topics/column/module3.h"
#include "topics/column/sketches.h"
#include "topics/kit/panels.h"

namespace column {

using platform::CommandButton;
using platform::Label;
using platform::MsgBox;
using platform::RGB;
using platform::TextBox;

namespace {

const platform::FontSpec kFrameFont{"宋体", 12, true};
const platform::FontSpec kBoxFont{"MS Sans Serif", 12};

// Makes a hidden, transparent, centred label at the origin of pic2; in the Symbol font the caption
// s shows as the Greek sigma.
Label* SigmaLabel(QWidget* pic) {
  auto* lab = new Label(pic);
  lab->SetFont({"Symbol", 16.5});
  lab->SetCaption("s");
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetAlignment(platform::vbCenter);
  lab->Move(0, 0, 252, 372);
  lab->SetVisible(false);
  return lab;
}

// Makes a hidden frame at the origin; FrameLoad sets its left edge later, and ShowSizePanel sets
// Frame2's top.
platform::Frame* Panel(QWidget* form, const char* caption, double width, double height) {
  auto* frame = new platform::Frame(form);
  frame->SetCaption(caption);
  frame->SetFont(kFrameFont);
  frame->Move(0, 0, width, height);
  frame->SetVisible(false);
  return frame;
}

TextBox* Box(QWidget* frame, double left, double top) {
  auto* box = new TextBox(frame);
  box->SetFont(kBoxFont);
  box->Move(left, top, 972, 372);
  box->SetText("0");
  return box;
}

// "mm" beside a box, as legible in every panel.
Label* UnitLabel(QWidget* frame, double left, double top) {
  auto* lab = new Label(frame);
  lab->SetFont({"Times New Roman", 12});
  lab->SetCaption("mm");
  lab->Move(left, top, 420, 330);
  return lab;
}

Label* BoxLabel(QWidget* frame, const char* caption, double left, double top, double width) {
  auto* lab = new Label(frame);
  lab->SetFont({"宋体", 10.5, true});
  lab->SetForeColor(RGB(0, 0, 192));
  lab->SetCaption(caption);
  lab->Move(left, top, width, 300);
  return lab;
}

}  // namespace

// margin_com holds the three margin buttons in the order of the captions, so index 0 is the type
// button, 1 the section button and 2 the material button.
WorkForm::WorkForm()
    : kit::WorkFrame({kMarginButtonWidth, kButtonHeight, kRowButtonWidth, kButtonHeight},
                     {"压杆类型(+)", "截面类型(+)", "材料参数(+)"}) {
  typ_com = margin_com[0];
  sep_com = margin_com[1];
  mat_com = margin_com[2];
  back_lab = new Label(pic2);
  back_lab->SetBackColor(RGB(128, 128, 128));
  back_lab->SetCaption(" ");
  back_lab->SetVisible(false);
  sig_lab1 = SigmaLabel(pic2);
  sig_lab2 = SigmaLabel(pic2);
  sig_lab3 = SigmaLabel(pic2);
  sig_lab4 = SigmaLabel(pic2);

  List1 = kit::MarginList(this, {"类型A", "类型B", "类型C", "类型D"}, kListWidth, kListHeight);
  List2 = kit::MarginList(this, {"矩形", "圆形", "圆管形", "等边三角形"}, kListWidth, kListHeight);

  Frame1 = Panel(this, "压杆长度", kFrame1Width, kFrame1Height);
  l_text = Box(Frame1, 120, 360);
  Label1 = UnitLabel(Frame1, 1200, 390);

  Frame2 = Panel(this, "截面参数", kFrame2Width, kFrame2Height);
  Label3 = BoxLabel(Frame2, "宽度:", 120, 420, 660);
  b_text = Box(Frame2, 780, 360);
  Label2 = UnitLabel(Frame2, 1800, 390);
  Label4 = BoxLabel(Frame2, "高度:", 120, 900, 660);
  w_text = Box(Frame2, 780, 840);
  Label5 = UnitLabel(Frame2, 1800, 870);

  typ_com->Click = [this] { typ_com_Click(); };
  sep_com->Click = [this] { sep_com_Click(); };
  mat_com->Click = [this] { mat_com_Click(); };
  back_com->Click = [this] { back_com_Click(); };
  help_com->Click = [this] { help_com_Click(); };
  l_text->GotFocus = [this] { l_text_GotFocus(); };
  l_text->KeyPress = [this](int& k) { l_text_KeyPress(k); };
  b_text->GotFocus = [this] { b_text_GotFocus(); };
  w_text->GotFocus = [this] { w_text_GotFocus(); };
}

// Clears all three Entered flags before laying out, so a freshly loaded form counts no input as
// given.
void WorkForm::FrameLoad() {
  SetEntered(false);
  LayOutFrame();

  // Right-aligns each list under its button and puts its panel just to the list's right.
  List1->Move(typ_com->Left() + typ_com->Width() - List1->Width(), typ_com->Top() + typ_com->Height());
  Frame1->SetLeft(List1->Left() + List1->Width());
  List2->Move(sep_com->Left() + sep_com->Width() - List1->Width(), sep_com->Top() + sep_com->Height());
  Frame2->SetLeft(List2->Left() + List2->Width());
  // Keeps the full height of Frame2, because ShowSizePanel shrinks it for one-box sections and
  // must be able to restore it.
  frame2_h = static_cast<std::int16_t>(Frame2->Height());

  typ_i = open_i = sep_i = mat_i = 1;
  l_text->SetText("0");

  sig_lab2->SetForeColor(RGB(146, 11, 250));
  sig_lab4->SetForeColor(RGB(146, 11, 250));
  sig_lab3->SetForeColor(RGB(255, 255, 255));
  sig_lab1->SetForeColor(platform::vbHighlightText);

  LoadMatForm(*this);
}

void WorkForm::EnableButtons(bool enabled) {
  typ_com->SetEnabled(enabled);
  sep_com->SetEnabled(enabled);
  mat_com->SetEnabled(enabled);
  cal_com->SetEnabled(enabled);
}

void WorkForm::HidePanels() {
  Frame1->SetVisible(false);
  Frame2->SetVisible(false);
  List1->SetVisible(false);
  List2->SetVisible(false);
  back_lab->SetVisible(false);
  Ena_Tru();
}

void WorkForm::HideSigma() {
  sig_lab1->SetVisible(false);
  sig_lab2->SetVisible(false);
  sig_lab3->SetVisible(false);
  sig_lab4->SetVisible(false);
}

void WorkForm::DropResults() {
  results_painted_ = false;
  HideSigma();
  ResultsGone();
}

void WorkForm::MaterialChanged() {
  if (results_painted_) {
    pic2->Cls();
    AllDraw();
  }
  DropResults();
}

void WorkForm::typ_com_Click() {
  HideSigma();
  ToggleList(*typ_com, typ_i, kTypName, *List1, *Frame1);
}

void WorkForm::sep_com_Click() { ToggleList(*sep_com, sep_i, kSepName, *List2, *Frame2); }

// Opening a list disables the other buttons through Ena_Fal, then re-enables this button so it can
// close the list again. Closing also hides the panel and backdrop opened from the list.
void WorkForm::ToggleList(CommandButton& button, std::int16_t& state, const char* name, platform::ListBox& list,
                          platform::Frame& panel) {
  if (state == kit::kPanelClosed) {
    state = kit::kPanelOpen;
    list.SetVisible(true);
    button.SetCaption(kit::ToggleCaption(name, state));
    Ena_Fal();
    button.SetEnabled(true);
  } else {
    state = kit::kPanelClosed;
    list.SetVisible(false);
    button.SetCaption(kit::ToggleCaption(name, state));
    panel.SetVisible(false);
    back_lab->SetVisible(false);
    Ena_Tru();
  }
}

// While the dialog is up the whole form is disabled; the dialog enables it
// again when it goes back (mat_form::ReturnToOwner).
void WorkForm::mat_com_Click() {
  // Opening reloads the material dialog and, when a material was already entered, shows it before
  // the dialog appears.
  if (mat_i == kit::kPanelClosed) {
    mat_i = kit::kPanelOpen;
    LoadMatForm(*this);
    mat_form& dialog = forms::mat_form.Get();
    PrepareMatForm(dialog);
    if (Module3.MaterialEntered) dialog.ShowEnteredMaterial();
    dialog.ShowFor(*this);
    mat_com->SetCaption(kit::ToggleCaption(kMatName, mat_i));
    Ena_Fal();
    mat_com->SetEnabled(true);
    SetEnabled(false);
  } else {
    kit::SetToggle(*mat_com, mat_i, kit::kPanelClosed, kMatName);
    if (forms::mat_form.Loaded()) forms::mat_form->Hide();
    Ena_Tru();
  }
}

void WorkForm::PrepareMatForm(mat_form& dialog) { dialog.CriticalForceLines(); }

void WorkForm::back_com_Click() {
  // Shows the other form before this one unloads, then unloads the material dialog too.
  forms::kr40_form.Show();
  platform::Unload(*this);
  forms::mat_form.Unload();
}

void WorkForm::help_com_Click() { kit::HelpKey(); }

void WorkForm::l_text_GotFocus() { kit::SelectOnFocus(*l_text); }
void WorkForm::b_text_GotFocus() { kit::SelectOnFocus(*b_text); }
void WorkForm::w_text_GotFocus() { kit::SelectOnFocus(*w_text); }

void WorkForm::SetEntered(bool entered) {
  Module3.LengthEntered = entered;
  Module3.SectionEntered = entered;
  Module3.MaterialEntered = entered;
}

bool WorkForm::AllEntered() const {
  return Module3.LengthEntered && Module3.SectionEntered && Module3.MaterialEntered;
}

// Returns false, meaning go on, only when all three inputs are entered and the caller's own check
// passed; otherwise it shows kNoData and returns true.
bool WorkForm::RefuseUnentered(bool accepted) const {
  if (AllEntered() && accepted) return false;
  MsgBox(kNoData, platform::vbCritical, "运行错误");
  return true;
}

// Draws only the parts whose Entered flag is set, so a cleared flag leaves that part off the
// sketch after a Cls.
void WorkForm::AllDraw() {
  if (Module3.LengthEntered) ColumnDraw();
  if (Module3.SectionEntered) SectionDraw();
}

void WorkForm::ColumnDraw() {
  // Draws the support elements for every type whose table coefficient equals mu exactly.
  const double mu = Num(Module3.LengthCoefficient);
  for (int type = 0; type < sketch::kSupportTypes; ++type)
    if (mu == sketch::kLengthCoefficient[type]) sketch::SupportElements(*pic2, type);
  sketch::LengthText(*pic2, sketch::MillimetreText(Module3.ColumnLength));
  sketch::LengthDimension(*pic2);
}

void WorkForm::l_text_KeyPress(int& KeyAscii) {
  // Esc restores the kept length coefficient and redraws, discarding the type chosen while the
  // list was open.
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    pic2->Cls();
    Module3.LengthCoefficient = Module3.LengthCoefficientKept;
    AllDraw();
    HidePanels();
    kit::SetToggle(*typ_com, typ_i, kit::kPanelClosed, kTypName);
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    const std::optional<float> length =
        TakeEntry(*l_text, Stored::Metres, "梁长应大于零！", platform::vbInformation, "");
    if (!length) return;
    // Lengths are typed in millimetres, so a value under 100 (for example 80, stored as 0.08)
    // needs a Yes before it is accepted.
    if (platform::Val(l_text->Text()) < 100 &&
        MsgBox("梁长可能太短，确认吗？", platform::vbQuestion + platform::vbYesNo, "") != platform::vbYes) {
      kit::RefocusRefused(*l_text);
      return;
    }
    // Drops any shown results first, because they no longer match the new length.
    DropResults();
    Module3.LengthEntered = true;
    sketch::LengthText(*pic2, l_text->Text() + "mm");
    sketch::LengthDimension(*pic2);
    Frame1->SetVisible(false);
    List1->SetVisible(false);
    kit::SetToggle(*typ_com, typ_i, kit::kPanelClosed, kTypName);
    Module3.ColumnLength = *length;
    CloseLengthPanel();
  }
}

void WorkForm::CloseLengthPanel() { HidePanels(); }

// Row is the zero-based row picked in List2. For example, row 2 puts Frame2's top a half of the
// list height down, beside the third of four entries, and draws section shape 3. A one-box panel
// is two thirds as tall: a kept height of 1500 gives 1000.
void WorkForm::ShowSizePanel(int row, const char* first, const char* second) {
  const bool two = second != nullptr;
  Label3->SetCaption(first);
  if (two) Label4->SetCaption(second);
  Label4->SetVisible(two);
  Label5->SetVisible(two);
  w_text->SetVisible(two);
  Frame2->SetHeight(two ? frame2_h : 2.0 * frame2_h / 3);
  Frame2->SetTop(List2->Top() + row * List2->Height() / 4);
  sketch::SectionShape(*pic2, row + 1);
  Frame2->ZOrder(0);
  ShowPanel(*Frame2, *b_text);
}

std::optional<float> WorkForm::TakeEntry(TextBox& box, Stored unit, const char* refusal, int buttons,
                                         const char* title) {
  // The text is in millimetres or kilonewtons. Metres divides by 1000 (text 2500 stores 2.5),
  // Newtons multiplies by 1000 (text 3 stores 3000), and any other unit stores the number
  // unchanged.
  const double scale = unit == Stored::Metres ? 0.001 : unit == Stored::Newtons ? 1000 : 1;
  const char* message = nullptr;
  float stored = 0;
  // Values too large for the scaled single are refused before conversion; a RuntimeError from CSng
  // is reported with the same message.
  if (platform::TooLarge(box.Text(), {scale})) {
    message = platform::kTooLarge;
  } else {
    // The tests apply to the single that is stored: a number that vanishes
    // in it is not above zero.
    const double v = platform::Val(box.Text());
    try {
      stored = platform::CSng(unit == Stored::Metres ? v / 1000 : unit == Stored::Newtons ? v * 1000 : v);
      if (!rules::Positive(stored)) message = refusal;
    } catch (const platform::RuntimeError&) {
      message = platform::kTooLarge;
    }
  }
  // On refusal it shows the message, refocuses the box and returns nullopt, and the caller must
  // stop there.
  if (!message) return stored;
  MsgBox(message, buttons, title);
  kit::RefocusRefused(box);
  return std::nullopt;
}

// Snapshots the section before editing so CancelSizePanel can restore it. SectionEntered stays
// false until both boxes are taken again.
void WorkForm::KeepSection() {
  DropResults();
  section_kept_ = {Module3.Dim1, Module3.Dim2, Module3.SectionEntered};
  Module3.SectionEntered = false;
  first_taken_ = second_taken_ = false;
}

// Returns true only for Enter, after consuming it. Esc is consumed and cancels the panel. Any
// other key passes through unchanged.
bool WorkForm::SizeKey(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    CancelSizePanel();
    return false;
  }
  if (KeyAscii != kEnter) return false;
  KeyAscii = 0;
  return true;
}

void WorkForm::FirstOfTwo(int section, const char* refusal, std::int16_t& count) {
  const std::optional<float> size = TakeEntry(*b_text, Stored::Metres, refusal, platform::vbCritical, "数据错误");
  if (!size) return;
  // Count belongs to the caller and counts accepted entries from either box; the panel closes once
  // it reaches 2, otherwise focus moves to the second box.
  ++count;
  Module3.Dim1 = *size;
  first_taken_ = true;
  Module3.SectionEntered = first_taken_ && second_taken_;
  sketch::FirstSize(*pic2, section, b_text->Text() + "mm");
  if (count == 2)
    CloseSizePanel();
  else
    w_text->SetFocus();
}

// For one-size sections the size goes in Dim2 and Dim1 is zeroed; one accepted entry completes the
// section.
void WorkForm::OnlySize(int section, const char* refusal) {
  const std::optional<float> size = TakeEntry(*b_text, Stored::Metres, refusal, platform::vbCritical, "数据错误");
  if (!size) return;
  Module3.SectionEntered = true;
  Module3.Dim1 = 0;
  Module3.Dim2 = *size;
  sketch::FirstSize(*pic2, section, b_text->Text() + "mm");
  CloseSizePanel();
}

// Returns true only when this entry brings count to 2 and the panel closes; otherwise focus goes
// back to the first box.
bool WorkForm::SecondOfTwo(int section, const char* refusal, std::int16_t& count) {
  const std::optional<float> size = TakeEntry(*w_text, Stored::Metres, refusal, platform::vbInformation, "");
  if (!size) return false;
  ++count;
  second_taken_ = true;
  Module3.SectionEntered = first_taken_ && second_taken_;
  Module3.Dim2 = *size;
  sketch::SecondSize(*pic2, section, w_text->Text() + "mm");
  if (count != 2) {
    b_text->SetFocus();
    return false;
  }
  CloseSizePanel();
  return true;
}

void WorkForm::CancelSizePanel() {
  pic2->Cls();
  // SectionTypeKept is not set here; this line relies on it holding the type chosen before the
  // list opened.
  Module3.SectionType = Module3.SectionTypeKept;
  Module3.Dim1 = section_kept_.dim1;
  Module3.Dim2 = section_kept_.dim2;
  Module3.SectionEntered = section_kept_.entered;
  AllDraw();
  kit::SetToggle(*sep_com, sep_i, kit::kPanelClosed, kSepName);
  HidePanels();
}

// Unlike HidePanels, it leaves Frame1 and List1 as they are.
void WorkForm::CloseSizePanel() {
  Frame2->SetVisible(false);
  List2->SetVisible(false);
  kit::SetToggle(*sep_com, sep_i, kit::kPanelClosed, kSepName);
  Ena_Tru();
  back_lab->SetVisible(false);
}

std::string WorkForm::OpenDialog(platform::CommonDialog& dialog, const std::string& ext) {
  return kit::WorkFrame::OpenDialog(dialog, ext, Module3.AppDir);
}

std::string WorkForm::SaveDialog(platform::CommonDialog& dialog, const std::string& ext) {
  return kit::WorkFrame::SaveDialog(dialog, ext, Module3.AppDir);
}

// A loaded problem is taken as complete, so all flags are set before AllDraw repaints both sketch
// parts.
void WorkForm::ShowOpenedProblem() {
  SetEntered(true);
  ProblemReplaced();
  pic2->Cls();
  HideSigma();
  AllDraw();
  open_com->SetCaption("关闭(&C)");
  open_i = kit::kPanelOpen;
}

// Clears the flags without redrawing, leaving pic2 blank.
void WorkForm::CloseOpenedProblem() {
  SetEntered(false);
  ProblemReplaced();
  pic2->Cls();
  HideSigma();
  open_com->SetCaption("打开(&O)");
  open_i = kit::kPanelClosed;
}

void WorkForm::ProblemReplaced() {
  HidePanels();
  kit::SetToggle(*typ_com, typ_i, kit::kPanelClosed, kTypName);
  kit::SetToggle(*sep_com, sep_i, kit::kPanelClosed, kSepName);
}

// The backdrop is placed behind the panel before both are shown; the focus then goes to the
// panel's first box.
void WorkForm::ShowPanel(platform::Frame& panel, platform::TextBox& first) {
  kit::PanelBackdrop(*back_lab, panel, *pic2);
  panel.SetVisible(true);
  back_lab->SetVisible(true);
  first.SetFocus();
}

}  // namespace column
