// What the record panels of the work forms share (the frame program's nodes,
// members and loads, the beam program's loads): their labels, boxes, lists
// and buttons as they stand in a panel's picture, Enter and Esc in a
// control, and the "<<" and ">>" steps through the records.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

#include <QWidget>

#include "platform/qt/controls.h"

namespace kit::record_panel {

// A panel's caption: "楷体_GB2312" of `size` points, dark blue, transparent.
platform::Label* Caption(QWidget* pic, const char* text, double left, double top, double width, double height,
                         double size = 9);
// An entry box with the tooltip background, in "楷体_GB2312" of `size`
// points (no size: the font the box is born with).
platform::TextBox* Box(QWidget* pic, double left, double top, double width, double height,
                       std::optional<double> size = 9);
// A drop-down list with the tooltip background and its entries: editable
// (vbComboDropdown) or a choice of its entries only (vbComboDropdownList).
platform::ComboBox* List(QWidget* pic, std::initializer_list<const char*> entries, double left, double top,
                         double width, double height, double size = 9, int style = platform::vbComboDropdown);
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

// ">>": (1) a record after the current one becomes current and `shown` runs;
// (2) on the last record ">>" is disabled; (3) past the first, "<<" is enabled.
void StepNext(std::int16_t& current, std::int16_t count, platform::CommandButton& prev,
              platform::CommandButton& next, const std::function<void()>& shown);
// "<<", the same the other way.
void StepPrev(std::int16_t& current, std::int16_t count, platform::CommandButton& prev,
              platform::CommandButton& next, const std::function<void()>& shown);

}  // namespace kit::record_panel
