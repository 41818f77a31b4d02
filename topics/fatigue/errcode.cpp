/*
 * Builds two modal error boxes and the two calls that show them. Each constructor makes its
 * controls through the shared label and button helpers, then binds Load to Form_Load and the
 * button's Click to unloading the box. Form_Load sizes the box to a third of the screen and places
 * the controls from that size, so constructor positions are only placeholders. ShowInputError and
 * ShowOperateError put the message into the box's labels before the modal Show.
 */
#include "topics/fatigue/errcode.h"

#include "platform/qt/services.h"
#include "platform/qt/units.h"
#include "topics/fatigue/forms.h"

namespace fatigue {

using platform::RGB;

namespace {

// Background shared by both boxes.
constexpr platform::Color kBoxColour = RGB(192, 192, 255);

// Width and height of zero are for the message labels, which Form_Load sizes later.
platform::Label* BoxLabel(QWidget* box, const std::string& caption, const platform::FontSpec& font,
                          platform::Color colour, double width, double height) {
  auto* lab = new platform::Label(box);
  lab->SetFont(font);
  lab->SetForeColor(colour);
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetAlignment(platform::vbCenter);
  lab->SetWordWrap(true);
  lab->SetCaption(caption);
  lab->Move(0, 0, width, height);
  return lab;
}

// The button is fixed at 495 high and registered as both default and cancel, so a box needs
// exactly one button.
platform::CommandButton* BoxButton(platform::Form* box, const std::string& caption, const platform::FontSpec& font,
                                   double width) {
  auto* button = new platform::CommandButton(box);
  button->SetFont(font);
  button->SetCaption(caption);
  button->Move(0, 0, width, 495);
  box->default_button = button;
  box->cancel_button = button;
  return button;
}

}  // namespace

err_input::err_input() {
  SetBackColor(kBoxColour);
  SetCaption("");
  ver_com2 = BoxButton(this, "重新输入", {"宋体", 12, true}, 1575);
  Lab1 = BoxLabel(this, "输入错误", {"MS Sans Serif", 12}, RGB(192, 0, 0), 1335, 375);
  Lab1->SetBorderStyle(1);
  msg_lab = BoxLabel(this, "", {"MS Sans Serif", 13.5}, RGB(192, 0, 0), 0, 0);
  Load = [this] { Form_Load(); };
  ver_com2->Click = [this] { ver_com2_Click(); };
}

void err_input::Form_Load() {
  const float SW = static_cast<float>(platform::ScreenWidth());
  const float SH = static_cast<float>(platform::ScreenHeight());
  const float W = SW / 3, H = SH / 3;
  // On a 1024 x 768 screen W is 341.33 and H is 256, so the box sits at (341.33, 170.67): centred
  // across and a third of the spare height down.
  Move((SW - W) / 2, (SH - H) / 3, W, H);
  const float mw = 0.85f * W, mh = H / 4;
  // The message takes 85% of the width and a quarter of the height, a little right of centre and
  // in the upper part.
  msg_lab->Move((W - mw) / 1.8f, (H - mh) / 3.5f, mw, mh);
  // H / 5 * 2.5 is H / 2, so the button's top is at half height.
  ver_com2->Move((W - static_cast<float>(ver_com2->Width())) / 2, H / 5 * 2.5f);
  // Lab1 sits flush with the right edge, a tenth of its height above the bottom.
  Lab1->Move(W - static_cast<float>(Lab1->Width()), H - 1.1f * static_cast<float>(Lab1->Height()));
}

void err_input::ver_com2_Click() { platform::Unload(*this); }

err_operate::err_operate() {
  SetBackColor(kBoxColour);
  SetCaption("");
  err_com = BoxButton(this, "确定", {"宋体", 14.25}, 1215);
  Label1 = BoxLabel(this, "操作错误", {"宋体", 15}, RGB(192, 0, 0), 1335, 375);
  Label1->SetBorderStyle(1);
  title_lab2 = BoxLabel(this, "", {"宋体", 14.25}, RGB(255, 255, 0), 0, 615);
  title_lab = BoxLabel(this, "", {"宋体", 14.25}, RGB(255, 0, 0), 0, 615);
  Load = [this] { Form_Load(); };
  err_com->Click = [this] { err_com_Click(); };
}

void err_operate::Form_Load() {
  const float SW = static_cast<float>(platform::ScreenWidth());
  const float SH = static_cast<float>(platform::ScreenHeight());
  const float W = SW / 3, H = SH / 3;
  Move((SW - W) / 2, (SH - H) / 3, W, H);
  err_com->Move((W - static_cast<float>(err_com->Width())) / 2, H * 3 / 6);
  Label1->Move(W - 1.1f * static_cast<float>(Label1->Width()), H - 1.2f * static_cast<float>(Label1->Height()));
  const float tw = 0.95f * W;
  // The two copies are offset in opposite directions, 15 apart in x and y.
  title_lab->Move((W - tw) / 2 - 10, H / 5 - 10, tw, 615);
  title_lab2->Move((W - tw) / 2 + 5, H / 5 + 5, tw, 615);
}

void err_operate::err_com_Click() { platform::Unload(*this); }

namespace errcode {

void ShowInputError(const std::string& message) {
  forms::err_input->msg_lab->SetCaption(message);
  forms::err_input.Show(platform::vbModal);
}

void ShowOperateError(const std::string& message) {
  // Both labels get the same text.
  forms::err_operate->title_lab->SetCaption(message);
  forms::err_operate->title_lab2->SetCaption(message);
  forms::err_operate.Show(platform::vbModal);
}

}  // namespace errcode
}  // namespace fatigue
