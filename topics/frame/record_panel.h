// What the editor's record panels (nodes, members, loads) share: their
// labels, boxes and buttons as they stand in a panel's picture, the keys
// their handlers look at, a box read as a number, the stores into a record,
// and the "<<" and ">>" steps through the records.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include <QWidget>

#include "platform/qt/controls.h"
#include "platform/qt/input.h"
#include "topics/frame/frame_model.h"

namespace frame::panel {

inline constexpr int kEnter = platform::vbKeyReturn;
inline constexpr int kEsc = platform::vbKeyEscape;

// A panel's caption: "楷体_GB2312" of `size` points, dark blue, transparent.
platform::Label* Caption(QWidget* pic, const char* text, double left, double top, double width, double height,
                         double size = 9);
// An entry box with the tooltip background, in "楷体_GB2312" of `size`
// points (no size: the font the box is born with).
platform::TextBox* Box(QWidget* pic, double left, double top, double width, double height,
                       std::optional<double> size = 9);
// An editable drop-down list with the tooltip background and its entries.
platform::ComboBox* List(QWidget* pic, std::initializer_list<const char*> entries, double left, double top,
                         double width, double height, double size = 9);
// A small command button of a panel.
platform::CommandButton* Button(QWidget* pic, const char* caption, double left, double top, double width,
                                double height);

// Enter and Esc in a control run `enter` and `esc` (the key goes no
// further); other keys, and a key with no handler, go on.
void OnKeys(platform::ControlBase& c, std::function<void()> enter, std::function<void()> esc);

// A control hidden and disabled.
inline void Hide(platform::ControlBase& c) {
  c.SetVisible(false);
  c.SetEnabled(false);
}

// SelectOnFocus for the text of an editable list.
void SelectOnFocus(platform::ComboBox& list);

// The number a box holds as a problem file keeps it: Val of its text, read
// back from the file's 15 digits (platform::ReadBack), so that every rule, the
// calculation and a reopened file see the same number. None after the box
// refused a kept number, or a copy of it times one of `scales`, beyond single
// range ("数值太大！"); the box then has the focus back with its text selected.
std::optional<double> Number(platform::TextBox& box, std::initializer_list<double> scales = {});
// The same for the text of an editable list.
std::optional<double> Number(platform::ComboBox& list);

// A field of record `n` of a list of `count` records set to `value`: through
// the model's change record while n is one of the records, plainly while it
// is the scratch record of a panel (which is no part of the frame yet).
template <class T, class V>
void Store(int n, int count, T& field, const V& value) {
  if (n >= 1 && n <= count)
    Model.Store(field, value);
  else
    field = static_cast<T>(value);
}

// ">>": (1) a record after the current one becomes current and `shown` runs;
// (2) on the last record ">>" is disabled; (3) past the first, "<<" is enabled.
void StepNext(std::int16_t& current, std::int16_t count, platform::CommandButton& prev,
              platform::CommandButton& next, const std::function<void()>& shown);
// "<<", the same the other way.
void StepPrev(std::int16_t& current, std::int16_t count, platform::CommandButton& prev,
              platform::CommandButton& next, const std::function<void()>& shown);

}  // namespace frame::panel
