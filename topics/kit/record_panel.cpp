/*
 * Builds a record panel's controls with fixed fonts and colours, wires Enter and Esc through a
 * control's KeyPress, and moves a 1-based current record with the "<<" and ">>" buttons. StepNext
 * and StepPrev share `current` with the caller and run `shown` only when it changes.
 */
#include "topics/kit/record_panel.h"

#include <QLineEdit>

#include "platform/qt/input.h"

namespace kit::record_panel {

using platform::RGB;

namespace {

constexpr platform::Color kCaptionColor = RGB(0, 0, 192);
constexpr int kEnter = platform::vbKeyReturn;
constexpr int kEsc = platform::vbKeyEscape;

}  // namespace

platform::Label* Caption(QWidget* pic, const char* text, double left, double top, double width, double height,
                         double size) {
  auto* lab = new platform::Label(pic);
  lab->SetFont({"楷体_GB2312", size});
  lab->SetForeColor(kCaptionColor);
  // A transparent background lets the picture behind the caption show through.
  lab->SetBackStyle(platform::vbTransparent);
  lab->Move(left, top, width, height);
  lab->SetCaption(text);
  return lab;
}

platform::TextBox* Box(QWidget* pic, double left, double top, double width, double height,
                       std::optional<double> size) {
  auto* box = new platform::TextBox(pic);
  // With no size, the box keeps its default font.
  if (size) box->SetFont({"楷体_GB2312", *size});
  box->SetBackColor(platform::vbInfoBackground);
  box->Move(left, top, width, height);
  return box;
}

platform::ComboBox* List(QWidget* pic, std::initializer_list<const char*> entries, double left, double top,
                         double width, double height, double size, int style) {
  auto* list = new platform::ComboBox(pic, style);
  list->SetFont({"楷体_GB2312", size});
  list->SetBackColor(platform::vbInfoBackground);
  list->Move(left, top, width, height);
  for (const char* e : entries) list->AddItem(e);
  return list;
}

platform::CommandButton* Button(QWidget* pic, const char* caption, double left, double top, double width,
                                double height) {
  auto* b = new platform::CommandButton(pic);
  b->SetFont({"宋体", 9});
  b->SetCaption(caption);
  b->Move(left, top, width, height);
  return b;
}

void OnKeys(platform::ControlBase& c, std::function<void()> enter, std::function<void()> esc) {
  // Assigning the lambda replaces any KeyPress handler the control had before; the handlers are
  // moved into it.
  c.KeyPress = [enter = std::move(enter), esc = std::move(esc)](int& key) {
    if (key == kEnter && enter) {
      // The key is taken by reference and zeroed before the handler runs, so the control does not
      // also get the Enter or Esc.
      key = 0;
      enter();
    } else if (key == kEsc && esc) {
      key = 0;
      esc();
    }
  };
}

void SelectOnFocus(platform::ComboBox& list) {
  // With no line edit, the list is left untouched.
  if (QLineEdit* edit = list.lineEdit()) edit->selectAll();
}

void StepNext(std::int16_t& current, std::int16_t count, platform::CommandButton& prev,
              platform::CommandButton& next, const std::function<void()>& shown) {
  // With count 3 and current 2, current becomes 3, `shown` runs, ">>" is disabled and "<<"
  // enabled. On the last record nothing is shown, but the buttons are still set, so a call also
  // brings them back in line.
  if (current < count) {
    ++current;
    shown();
  }
  if (current == count) next.SetEnabled(false);
  if (current > 1) prev.SetEnabled(true);
}

void StepPrev(std::int16_t& current, std::int16_t count, platform::CommandButton& prev,
              platform::CommandButton& next, const std::function<void()>& shown) {
  // With count 3 and current 2, current becomes 1, "<<" is disabled and ">>" enabled; on the first
  // record only the buttons are set.
  if (current > 1) {
    --current;
    shown();
  }
  if (current == 1) prev.SetEnabled(false);
  if (current < count) next.SetEnabled(true);
}

}  // namespace kit::record_panel
