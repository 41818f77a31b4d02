// The input-panel conventions of the work forms: toggle buttons whose caption
// ends in "(+)" while their panel is closed and "(-)" while it is open, the
// grey drop shadow behind an open panel, entry boxes that select their whole
// text when they get the focus, and the help button's F1 key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/controls.h"
#include "platform/qt/picture.h"

namespace kit {

// PanelToggle states.
inline constexpr std::int16_t kPanelClosed = 1;
inline constexpr std::int16_t kPanelOpen = 2;

// The caption of a toggle button named `name` ("压杆类型") in a state.
std::string ToggleCaption(const std::string& name, std::int16_t state);
// Sets the state and the button's caption to match.
void SetToggle(platform::CommandButton& button, std::int16_t& state, std::int16_t new_state,
               const std::string& name);

// PanelBackdrop: sizes and places `back` (a label inside `pic`) as the drop
// shadow of `panel`, in the picture's 500-unit sketch scale: the panel's size,
// 10 units right of and below it. `panel` and `pic` stand on the same form
// (positions in twips). The scale is set first so that the units hold even on
// a picture nothing was drawn on yet. Shows nothing.
void PanelBackdrop(platform::Label& back, const platform::ControlBase& panel, platform::PictureBox& pic);
// The same for a panel given by its place in the form's twips (a dialog form
// standing on a work form that fills the screen).
void PanelBackdrop(platform::Label& back, double left, double top, double width, double height,
                   platform::PictureBox& pic);

// MarginList: a list that drops from a margin button (a column's support
// types and sections, a beam's types and tasks): 宋体 10.5 bold, black on
// light cyan, its rows, width x height twips, hidden.
platform::ListBox* MarginList(QWidget* form, const std::vector<std::string>& rows, double width, double height);

// SelectOnFocus: selects the whole text of the box.
void SelectOnFocus(platform::TextBox& box);

// RefocusRefused: after an entry box refused what was typed (its message
// shown), the box gets the focus back with its whole text selected, so that
// what is typed next replaces the refused text instead of adding to it.
// Every entry box of every program calls it after a refusal.
void RefocusRefused(platform::TextBox& box);

// HelpKey: sends F1, which opens the program's help file.
void HelpKey();

}  // namespace kit
