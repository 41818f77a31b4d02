/*
 * Builds and runs the modal dialog in which the figure's largest width and height are typed. The
 * constructor creates the labels, two boxes and the OK button, and wires their events. Form_Load
 * sizes the dialog from the screen and resets both boxes to 0. Enter steps from width to height to
 * OK, and Esc unloads the dialog and has the work form restore itself. OK checks the size in
 * stages: the text, SizeRefusal, the drawing scale and whether the kept elements can be drawn,
 * then the elements' bounds. Only after every stage passes does it clear the work picture, store
 * FigureSize, draw the frame and close.
 */
#include "topics/section/forms/ini_form.h"

#include <limits>

#include "platform/entry.h"
#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/qt/units.h"
#include "topics/kit/panels.h"
#include "topics/section/forms/forms.h"
#include "topics/section/forms/jmxz_form.h"
#include "topics/section/section_core.h"
#include "topics/section/single.h"

namespace section {

using platform::Label;
using platform::RGB;

namespace {

constexpr int kEsc = 27;
constexpr int kEnter = 13;

// Auto-sized so that Width() reflects the caption when Form_Load centres and spaces the labels;
// the transparent back lets the form colour show through.
Label* MakeLabel(QWidget* form, const char* text, const platform::FontSpec& font) {
  auto* lab = new Label(form);
  lab->SetFont(font);
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetAutoSize(true);
  lab->SetCaption(text);
  return lab;
}

// Only the size is fixed here (1455 by 375); Form_Load sets the position because the layout needs
// the labels' widths first.
platform::TextBox* Box(QWidget* form) {
  auto* box = new platform::TextBox(form);
  box->SetFont({"宋体", 12, true});
  box->Move(0, 0, 1455, 375);
  return box;
}

}  // namespace

ini_form::ini_form() {
  SetBackColor(RGB(192, 192, 192));
  ini_lab1 = MakeLabel(this, "请输入组合图形的最大宽度和高度!", {"宋体", 15, true});
  // Same text as ini_lab1 in another colour; Form_Load offsets it 20 to the right of and 20 below
  // the first label, so the two print as a doubled heading.
  ini_lab2 = MakeLabel(this, "请输入组合图形的最大宽度和高度!", {"宋体", 15, true});
  ini_lab2->SetForeColor(platform::Color{0x0080FF});
  Label1 = MakeLabel(this, "最大宽度：", {"宋体", 12, true});
  width_text = Box(this);
  Label3 = MakeLabel(this, "mm", {"Times New Roman", 14.25, true});
  Label2 = MakeLabel(this, "最大高度：", {"宋体", 12, true});
  height_text = Box(this);
  Label4 = MakeLabel(this, "mm", {"Times New Roman", 14.25, true});
  ver_com = new platform::CommandButton(this);
  ver_com->SetFont({"宋体", 12, true});
  ver_com->SetBackColor(RGB(192, 192, 192));
  ver_com->SetCaption("确       定");
  ver_com->Move(0, 0, 1815, 495);

  Load = [this] { Form_Load(); };
  width_text->GotFocus = [this] { kit::SelectOnFocus(*width_text); };
  height_text->GotFocus = [this] { kit::SelectOnFocus(*height_text); };
  // KeyPress gets the key by reference; the handlers set it to 0 to swallow Esc and Enter.
  width_text->KeyPress = [this](int& k) { width_text_KeyPress(k); };
  height_text->KeyPress = [this](int& k) { height_text_KeyPress(k); };
  ver_com->Click = [this] { ver_com_Click(); };
}

void ini_form::Form_Load() {
  const double Sw = platform::ScreenWidth(), Sh = platform::ScreenHeight();
  // Half the screen wide and a third high, centred horizontally and placed 2/5 of the way down the
  // free space; for example, on a 19200 by 14400 screen the dialog is 9600 by 4800 at left 4800,
  // top 3840.
  const double width = Sw / 2, height = Sh / 3;
  Move((Sw - width) / 2, (Sh - height) * 2 / 5, width, height);
  ini_lab1->Move((width - ini_lab1->Width()) / 2 - 10, height / 6);
  // Both headings are centred by ini_lab1's width, so their horizontal offset is exactly 20
  // whatever ini_lab2's own width is.
  ini_lab2->Move((width - ini_lab1->Width()) / 2 + 10, height / 6 + 20);
  // Four equal gaps L surround the label, the box and the unit; e.g. width 9600, label 1000, box
  // 1455, unit 400 gives L = 1686.25.
  const double L = (width - Label1->Width() - width_text->Width() - Label3->Width()) / 4;
  const double top1 = ini_lab1->Top() + 2 * ini_lab1->Height();
  Label1->Move(L, top1);
  width_text->Move(2 * L + Label1->Width(), top1);
  Label3->Move(width - L - Label3->Width(), top1);
  const double top2 = Label1->Top() + 2 * Label1->Height();
  Label2->Move(L, top2);
  // The height row reuses Label1's and Label3's widths so its box and unit line up in columns with
  // the width row.
  height_text->Move(2 * L + Label1->Width(), top2);
  Label4->Move(width - L - Label3->Width(), top2);
  ver_com->Move((width - ver_com->Width()) / 2, height - 1.5 * ver_com->Height());
  // Each load starts both boxes at 0, so earlier input never carries over to a new dialog.
  width_text->SetText("0");
  height_text->SetText("0");
}

void ini_form::width_text_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    Cancel();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    height_text->SetFocus();
  }
}

void ini_form::height_text_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    Cancel();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    ver_com->SetFocus();
  }
}

// Back to the work form as it was before its size button was pressed.
void ini_form::Cancel() {
  // The dialog is unloaded first; IfLoaded makes the restore a no-op when no work form is loaded,
  // and otherwise SizeCancelled puts back the previous SizeEntered and re-enables the buttons.
  platform::Unload(*this);
  if (jmxz_form* work = forms::jmxz_form.IfLoaded()) work->SizeCancelled();
}

// Both sizes, the drawing scale they give and the elements kept at them are
// tested before anything is cleared or stored.
void ini_form::ver_com_Click() {
  // Width is checked before height, so only the first over-large box is reported and focused.
  for (platform::TextBox* box : {width_text, height_text}) {
    if (platform::TooLarge(box->Text())) {
      platform::MsgBox(platform::kTooLarge, platform::vbOKOnly, kMessageTitle);
      kit::RefocusRefused(*box);
      return;
    }
  }
  // Val reads the leading number, so "100abc" gives 100 while the label later drawn still shows
  // the text as typed.
  const float maxW = platform::CSng(platform::Val(width_text->Text()));
  const float maxH = platform::CSng(platform::Val(height_text->Text()));
  // An empty string means accepted; the width box is refocused only for the exact width message,
  // and any other refusal goes to the height box.
  if (const std::string refused = SizeRefusal({maxW, maxH}); !refused.empty()) {
    platform::MsgBox(refused, platform::vbOKOnly, kMessageTitle);
    kit::RefocusRefused(refused == kWidthMessage ? *width_text : *height_text);
    return;
  }
  // The frame these sizes give on the picture, and the elements kept at it.
  jmxz_form& work = forms::jmxz_form.Get();
  const Region picture{ToSingle(work.pic2->Width()), ToSingle(work.pic2->Height())};
  FrameScale scale;
  // ScaleOf fills scale from the sizes and pic2's extent and names the side that failed, which
  // picks the box to refocus.
  const FrameFault fault = ScaleOf({maxW, maxH}, picture, scale);
  if (fault != FrameFault::kNone || !ListsDrawable(ElementLists, scale, picture)) {
    platform::MsgBox(platform::kTooLarge, platform::vbOKOnly, kMessageTitle);
    // Only a height fault focuses the height box; a width fault, or a good scale at which the kept
    // elements cannot be drawn, focuses the width box.
    kit::RefocusRefused(fault == FrameFault::kHeight ? *height_text : *width_text);
    return;
  }
  // Every element kept still inside the figure, as its panel judges it; the
  // width box when the width alone leaves one outside.
  if (const std::string outside = ListsRefusal(ElementLists, {maxW, maxH}); !outside.empty()) {
    platform::MsgBox(outside, platform::vbOKOnly, kMessageTitle);
    // The check is repeated with an unbounded height: if an element is still outside, the width
    // alone causes it. For example, width 45 and height 59 around a rectangle reaching x 50 and y
    // 60 is still refused, so the width box is focused.
    const bool width = !ListsRefusal(ElementLists, {maxW, std::numeric_limits<float>::infinity()}).empty();
    kit::RefocusRefused(width ? *width_text : *height_text);
    return;
  }
  // Clearing and storing happen only after every check, so a refused size leaves the picture,
  // FigureSize and the scales as they were.
  work.pic2->Cls();
  FigureSize.maxW = maxW;
  FigureSize.maxH = maxH;
  // FigureSize must be stored first, because FrameDraw scales from it; the typed texts are used
  // only as axis labels.
  work.FrameDraw(*work.pic2, width_text->Text(), height_text->Text());
  platform::Unload(*this);
  // SizeEntered was already set to 1 by lw_com_Click, so a successful OK only has to re-enable the
  // work buttons.
  work.Ena_Tru();
}

}  // namespace section
