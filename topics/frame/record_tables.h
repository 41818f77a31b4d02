// The record tables of the frame editor: the node, member and load lists
// painted as grids (the kit's record grid) into pictures floating over the
// frame drawing, one design with three sets of columns. A press on a row of
// the node or member table makes that record current in its panel. The load
// table has no frame of its own: it is painted into the member table's frame
// and picture, which show whichever of the two was drawn last. The tables
// show the model as it was when they were drawn.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/qt/controls.h"
#include "platform/qt/picture.h"
#include "topics/kit/record_table.h"

namespace frame {

class Stiff_Frame;

// The bar under a pressed row.
using kit::kPickedRowColor;

class RecordTables {
 public:
  // Builds the two pictures inside the form's NodeRec_Frame and PoleRec_Frame.
  explicit RecordTables(Stiff_Frame& form);

  platform::PictureBox* NodeRecPic;
  platform::PictureBox* PoleRecPic;

  // The panels' buttons that show the tables, set by the panels; the focus
  // goes back to them after Esc in a table.
  platform::CommandButton* NodeRec_Com = nullptr;
  platform::CommandButton* PoleRec_Com = nullptr;
  platform::CommandButton* LoadRec_Com = nullptr;

  // What a press on a row does, set by the node and member panels: whether
  // the panel is entering a new record (the press then picks nothing), and
  // showing record k in the panel.
  std::function<bool()> NodeAdding;
  std::function<bool()> PoleAdding;
  std::function<void(int k)> ShowNode;
  std::function<void(int k)> ShowPole;

  // Sizes and places the frame, picks the row under (x, y) (twips of the
  // picture; -1, -1 for no press) and paints the table.
  void NodeTableDraw(int x, int y);
  void PoleTableDraw(int x, int y);
  void LoadTableDraw(int x, int y);

  // The buttons: hide the table when shown, else show it drawn afresh.
  void NodeRec_Com_Click();
  void poleRec_Com_Click();
  void LoadRec_Com_Click();

 private:
  struct Design;
  // Places the frame, picks the row and paints the grid, headings and rows.
  // `pick` makes record k current and returns false when nothing may be picked.
  void Paint(const Design& d, int x, int y, const std::function<bool(int k)>& pick);
  // The press of the node or member table: row k made `current`, shown in
  // its panel and the frame redrawn; nothing while the panel adds a record.
  std::function<bool(int k)> Picker(const std::function<bool()>& adding, std::int16_t& current,
                                    const std::function<void(int k)>& show);
  // A table's frame hidden (the picture redrawn when `redraw`) when shown,
  // else shown; true when it is shown now.
  bool Toggle(platform::Frame& frame, bool redraw);
  void NodeRecPic_KeyDown(int& key);
  void PoleRecPic_KeyDown(int& key);

  Stiff_Frame& f_;
};

}  // namespace frame
