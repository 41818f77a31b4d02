/*
 * Builds a toggle button's caption from a name and a state, places a label as a panel's drop
 * shadow by turning form twips into the picture's 500-unit sketch scale, makes the hidden margin
 * list, and selects an entry box's whole text. PanelBackdrop's two overloads share one path: the
 * control overload only reads the panel's place and passes it on.
 */
#include "topics/kit/panels.h"

#include <QString>

#include "platform/qt/services.h"
#include "topics/kit/sketch.h"

namespace kit {

std::string ToggleCaption(const std::string& name, std::int16_t state) {
  // Only kPanelOpen gives "(-)"; kPanelClosed and any other value give "(+)".
  return name + (state == kPanelOpen ? "(-)" : "(+)");
}

void SetToggle(platform::CommandButton& button, std::int16_t& state, std::int16_t new_state,
               const std::string& name) {
  state = new_state;
  // The caption is built from new_state, which is also what `state` now holds, so the caption and
  // the state always agree.
  button.SetCaption(ToggleCaption(name, new_state));
}

void PanelBackdrop(platform::Label& back, const platform::ControlBase& panel, platform::PictureBox& pic) {
  PanelBackdrop(back, panel.Left(), panel.Top(), panel.Width(), panel.Height(), pic);
}

void PanelBackdrop(platform::Label& back, double left, double top, double width, double height,
                   platform::PictureBox& pic) {
  draw_func::sketch::SetScale(pic);
  const double pw = pic.Width();
  // Twips become sketch units through the picture's width: with a 9000-twip picture, a 1692-twip
  // panel gives a shadow 94 units wide.
  back.SetWidth(width / pw * 500);
  back.SetHeight(height / pw * 500);
  // A panel at left 3000 in a picture at left 2400 gives 600 / 9000 · 500 + 10 ≈ 43.3 units; a
  // panel left of the picture gives a negative place.
  back.SetLeft((left - pic.Left()) / pw * 500 + 10);
  back.SetTop((top - pic.Top()) / pw * 500 + 10);
}

platform::ListBox* MarginList(QWidget* form, const std::vector<std::string>& rows, double width, double height) {
  auto* list = new platform::ListBox(form);
  list->SetFont({"宋体", 10.5, true});
  list->SetBackColor(platform::RGB(128, 255, 255));
  list->SetForeColor(platform::RGB(0, 0, 0));
  for (const std::string& row : rows) list->AddItem(row);
  list->Move(0, 0, width, height);
  list->SetVisible(false);
  return list;
}

void SelectOnFocus(platform::TextBox& box) {
  box.SetSelStart(0);
  // The length is counted in QString characters, not UTF-8 bytes, so "梁长 1200" gives 7.
  box.SetSelLength(QString::fromStdString(box.Text()).length());
}

void RefocusRefused(platform::TextBox& box) {
  // The focus comes first, then the selection, so the box is focused with its whole text selected.
  box.SetFocus();
  SelectOnFocus(box);
}

void HelpKey() { platform::SendKeys("{F1}"); }

}  // namespace kit
