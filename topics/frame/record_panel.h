// What the editor's record panels (nodes, members, loads) share: the kit's
// panel builders and steps (topics/kit/record_panel.h), the keys their
// handlers look at, a box read as a number and the stores into a record.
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
#include "topics/kit/record_panel.h"

namespace frame::panel {

inline constexpr int kEnter = platform::vbKeyReturn;
inline constexpr int kEsc = platform::vbKeyEscape;

// The panel builders, keys and steps the work forms share.
using kit::record_panel::Box;
using kit::record_panel::Button;
using kit::record_panel::Caption;
using kit::record_panel::Hide;
using kit::record_panel::List;
using kit::record_panel::OnKeys;
using kit::record_panel::SelectOnFocus;
using kit::record_panel::StepNext;
using kit::record_panel::StepPrev;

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

}  // namespace frame::panel
