// A record table painted as a grid into a picture (the frame program's node,
// member and load lists, the beam program's loads): a heading row over one
// row per record, columns of their own widths, the outer lines 2 pixels
// wide, the texts blue; a picked record on a bar, the texts of its first
// columns yellow. Positions are in the picture's units.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/color.h"
#include "platform/qt/picture.h"

namespace kit {

// The bar under a picked row.
inline constexpr platform::Color kPickedRowColor = platform::RGB(110, 110, 230);

struct RecordGrid {
  double left = 0, top = 0;    // the grid's top-left corner
  std::vector<double> widths;  // the columns', left to right
  double row_height = 0;
  int rows = 0;                // records, below the heading row
  double text_x = 0, text_y = 0;  // a text's top-left corner from its cell's
  int open_line = -1;          // an inner vertical line left out, or -1
  int picked_columns = 0;      // how many columns of the picked row are yellow
  std::vector<std::string> headings;
  std::function<std::string(int i, int j)> cell;  // record i (1..rows), column j
};

// The record whose row lies under (x, y), strictly inside the grid; 0 over
// the heading row or outside.
int GridRowAt(const RecordGrid& grid, double x, double y);

// Paints the grid over what the picture holds: the bar under record `picked`
// (0 for none), the lines, the headings and the cells (an empty text is not
// printed). The pen is left 1 pixel wide, the fore colour blue.
void PaintGrid(platform::PictureBox& pic, const RecordGrid& grid, int picked);

}  // namespace kit
