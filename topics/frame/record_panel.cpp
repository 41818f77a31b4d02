#include "topics/frame/record_panel.h"

#include "platform/entry.h"
#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/records.h"
#include "platform/runtime_error.h"
#include "topics/kit/panels.h"

namespace frame::panel {

namespace {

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

std::optional<double> Number(platform::TextBox& box, std::initializer_list<double> scales) {
  return Read(box.Text(), scales, [&] { kit::RefocusRefused(box); });
}

std::optional<double> Number(platform::ComboBox& list) {
  return Read(list.Text(), {}, [&] {
    list.SetFocus();
    SelectOnFocus(list);
  });
}

}  // namespace frame::panel
