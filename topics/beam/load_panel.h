// The load panel of the beam program: one load at a time (its segment, its
// kind, its position, a distributed load's length, its value), browsed with
// "<<" and ">>" through the loads of every segment in order (each segment's
// point loads, distributed loads, then couples), added with "增加" … "确定"
// (or "取消"), deleted with "删除". The panel is in new-load mode while
// new_com reads "确定"; then the segment and kind lists are open to choice and
// the boxes make a record that "确定" adds whole or not at all.
//
// Enter in a box judges it by the core's rule: while browsing, the load
// shown takes the value at once (drawn on the beam); while adding, the box is
// judged with the record typed so far and the focus moves on, the last box's
// Enter adding the load. Boxes changed and not taken are asked about before
// a step ("载荷已被更改，存储吗?") and before the panel closes by its button;
// Esc drops them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/controls.h"
#include "platform/qt/picture.h"
#include "topics/beam/beam_problem.h"
#include "topics/beam/beam_rules.h"
#include "topics/beam/load_list.h"

namespace beam {

class BeamWorkForm;

inline constexpr const char* kLoadChanged = "载荷已被更改，存储吗?";
inline constexpr const char* kDeleteLoad = "确定删除此载荷吗？";
inline constexpr const char* kNoLoadYet = "梁上还没有载荷";

class LoadPanel {
 public:
  // Builds the panel on the form and wires load_com to it.
  explicit LoadPanel(BeamWorkForm& form);

  platform::Frame* load_frame;
  platform::Label* cur_lab;
  platform::Label* seg_lab;
  platform::ComboBox* seg_combo;
  platform::Label* kind_lab;
  platform::ComboBox* kind_combo;
  platform::Label* pos_lab;
  platform::TextBox* pos_text;
  platform::Label* pos_unit;
  platform::Label* len_lab;
  platform::TextBox* len_text;
  platform::Label* len_unit;
  platform::Label* val_lab;
  platform::TextBox* val_text;
  platform::Label* val_unit;
  platform::Label* sign_lab;  // the positive direction
  platform::Label* from_lab;  // where positions are measured from
  platform::CommandButton* new_com;
  platform::CommandButton* del_com;
  platform::CommandButton* prev_com;
  platform::CommandButton* next_com;
  platform::CommandButton* rec_com;

  // The load shown: 1 to the count of loads, 0 for none; in new-load mode
  // the count plus one.
  std::int16_t current = 0;
  bool Adding() const;
  // The load shown, when it is one.
  std::optional<LoadRef> Shown() const;
  // The load the drawing lights: the one shown while the panel is open.
  std::optional<LoadRef> Lit() const;

  void load_com_Click();
  void new_com_Click();
  void del_com_Click();
  void prev_com_Click();
  void next_com_Click();
  void rec_com_Click();
  void seg_combo_Click();
  void kind_combo_Click();
  void Box_KeyPress(platform::TextBox& box, int& KeyAscii);

  // Shows load n (0 none; past the count the new load being entered).
  void ShowLoad(int n);
  // Load n made the one shown, as a step to it (the load table's press).
  void Pick(int n);
  // Esc: the table when shown, else the panel closes with nothing more taken.
  void Escape();
  // The panel hidden, new-load mode left (HidePanels).
  void Hide();
  // The panel forgets the problem it showed (a replaced problem).
  void Reset();
  // Boxes whose text differs from the load shown.
  bool Edited() const;

 private:
  // The boxes of the record for a kind, in the order the core takes them.
  std::vector<platform::TextBox*> Boxes(LoadKind kind) const;
  std::vector<std::string> Texts(LoadKind kind) const;
  // The field of a box for a kind.
  static Field FieldOf(LoadKind kind, int box);
  LoadKind ChosenKind() const;
  int ChosenSegment() const;
  void LayoutForKind(LoadKind kind);
  void FillSegments();
  // The whole record of the load shown stored from its boxes; false (with
  // the refusal shown) when a box refused.
  bool StoreShown();
  // The new record added; false when refused.
  bool AddNew();
  // Before a step or a close: the question when a box was changed, the
  // boxes stored on OK. False when a box refused (nothing is done).
  bool StoreIfWanted();
  void BackToBrowse(int n);
  void Close();

  BeamWorkForm& f_;
};

}  // namespace beam
