#include "topics/frame/record_panel.h"

#include <QLineEdit>

#include "platform/entry.h"
#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/records.h"
#include "platform/runtime_error.h"
#include "topics/kit/panels.h"

namespace frame::panel {

using platform::RGB;

namespace {

constexpr platform::Color kCaptionColor = RGB(0, 0, 192);

// A typed number is kept as a problem file gives it back (15 digits). That
// number, and its copies in `scales`, must fit a single: every number of the
// frame goes to the solver as one.
std::optional<double> Read(const std::string& text, std::initializer_list<double> scales,
                           const std::function<void()>& refocus) {
  std::optional<double> kept;
  try {
    kept = platform::ReadBack(platform::Val(text));
  } catch (const platform::RuntimeError&) {
    // beyond double range, typed or read back
  }
  if (!kept || platform::TooLarge(*kept, scales)) {
    platform::MsgBox(platform::kTooLarge);
    refocus();
    return std::nullopt;
  }
  return kept;
}

}  // namespace

platform::Label* Caption(QWidget* pic, const char* text, double left, double top, double width, double height,
                         double size) {
  auto* lab = new platform::Label(pic);
  lab->SetFont({"楷体_GB2312", size});
  lab->SetForeColor(kCaptionColor);
  lab->SetBackStyle(platform::vbTransparent);
  lab->Move(left, top, width, height);
  lab->SetCaption(text);
  return lab;
}

platform::TextBox* Box(QWidget* pic, double left, double top, double width, double height,
                       std::optional<double> size) {
  auto* box = new platform::TextBox(pic);
  if (size) box->SetFont({"楷体_GB2312", *size});
  box->SetBackColor(platform::vbInfoBackground);
  box->Move(left, top, width, height);
  return box;
}

platform::ComboBox* List(QWidget* pic, std::initializer_list<const char*> entries, double left, double top,
                         double width, double height, double size) {
  auto* list = new platform::ComboBox(pic, platform::vbComboDropdown);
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
  c.KeyPress = [enter = std::move(enter), esc = std::move(esc)](int& key) {
    if (key == kEnter && enter) {
      key = 0;
      enter();
    } else if (key == kEsc && esc) {
      key = 0;
      esc();
    }
  };
}

void SelectOnFocus(platform::ComboBox& list) {
  if (QLineEdit* edit = list.lineEdit()) edit->selectAll();
}

std::optional<double> Number(platform::TextBox& box, std::initializer_list<double> scales) {
  return Read(box.Text(), scales, [&] { kit::RefocusRefused(box); });
}

std::optional<double> Number(platform::ComboBox& list) {
  return Read(list.Text(), {}, [&] {
    list.SetFocus();
    SelectOnFocus(list);
  });
}

void StepNext(std::int16_t& current, std::int16_t count, platform::CommandButton& prev,
              platform::CommandButton& next, const std::function<void()>& shown) {
  if (current < count) {
    ++current;
    shown();
  }
  if (current == count) next.SetEnabled(false);
  if (current > 1) prev.SetEnabled(true);
}

void StepPrev(std::int16_t& current, std::int16_t count, platform::CommandButton& prev,
              platform::CommandButton& next, const std::function<void()>& shown) {
  if (current > 1) {
    --current;
    shown();
  }
  if (current == 1) prev.SetEnabled(false);
  if (current < count) next.SetEnabled(true);
}

}  // namespace frame::panel
