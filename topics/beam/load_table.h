// The table of all loads ("载荷一览"): one grid per segment side by side,
// painted with the kit's record grid into a picture floating in the upper
// right of pic2, each row a load with its symbol, position, length and value
// as typed, the load shown in the panel picked. A press on a row shows that
// load in the load panel (not while a new one is entered); Esc in the table
// hides it. A table so long that it would cover the load panel hides the
// panel while it is shown, and a press on a row then hides the table to show
// the load in the panel. The table shows the problem as it was when it was
// drawn; a change of the problem draws it again.
#pragma once

#include <vector>

#include "platform/qt/controls.h"
#include "platform/qt/picture.h"
#include "topics/kit/record_table.h"

namespace beam {

class BeamWorkForm;

class LoadTable {
 public:
  explicit LoadTable(BeamWorkForm& form);

  platform::Frame* rec_frame;
  platform::PictureBox* rec_pic;

  bool Shown() const;
  // Sized, placed over pic2 and painted afresh.
  void Show();
  void Hide();
  // Painted again while shown.
  void Refresh();
  // The grids as they were painted last, one per segment.
  const std::vector<kit::RecordGrid>& Grids() const { return grids_; }

  void rec_pic_MouseDown(double x, double y);
  void rec_pic_KeyDown(int& KeyCode);

 private:
  void Paint();
  // The load panel hidden under a table that covers it, or shown again.
  void CoverPanel(bool cover);

  BeamWorkForm& f_;
  bool covers_panel_ = false;
  std::vector<kit::RecordGrid> grids_;
};

}  // namespace beam
