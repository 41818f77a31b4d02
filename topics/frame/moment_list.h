// The end moments printed beside the moment diagram: their texts, how they
// are laid out in rows and columns, and a place for them on the picture where
// nothing of the frame or its diagram is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QRect>

#include "platform/qt/picture.h"
#include "topics/frame/frame_model.h"

namespace frame {

// A name per member ("第 1杆") and its two end values ("首节点 1:4.6900",
// "尾节点 2:0.9270"), the magnitudes of M1 and M2.
struct MomentList {
  std::vector<std::string> names, values;
};
MomentList MomentListOf(const FrameModel& m);

// Where the list goes: `columns` columns of `per_column` members from (x, y),
// a member every 2·row, its values `gap` right of its name, the columns
// `column` apart, the list in `size` points; the two headings `heading_row`
// and 2·`heading_row` above it. Twips of the picture.
struct ValuesLayout {
  double x = 0, y = 0;
  int columns = 1, per_column = 0;
  std::int16_t size = 12;
  double row = 0, gap = 1000, column = 0, heading_row = 0;
};

// One text of the list as it is printed: its top-left corner in twips.
struct ListText {
  double x = 0, y = 0;
  std::string text;
  std::int16_t size = 12;
  int red = 0, green = 0, blue = 0;
};
// The headings, then per member its name and its two values.
std::vector<ListText> ListTexts(const ValuesLayout& l, const MomentList& list);

// The first place, (W/3, H/3) with rows H/26 apart in 12 points, while the
// list fits there; a longer list takes further columns, then starts nearer
// the top, then takes a smaller font, until every text lies inside the
// picture and none over another.
ValuesLayout FirstLayout(platform::PictureBox& pic, double U, const MomentList& list);

// The pixels of a picture's drawing area that something is drawn on.
class DrawnPixels {
 public:
  // Every pixel of `image` that is not `background`.
  DrawnPixels(const QImage& image, QRgb background);
  // The pixels within `reach` of the segment a-b, all in pixels.
  void AddBand(QPointF a, QPointF b, double reach);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Whether the rectangle lies inside the area with nothing drawn in it.
  bool Free(const QRect& r) const;

 private:
  void Sum() const;
  int width_, height_;
  std::vector<unsigned char> drawn_;
  mutable std::vector<int> sums_;  // summed-area table, (width + 1)·(height + 1)
};

// The first layout where none of its texts lies on a drawn pixel; else the
// largest font (12 down to 6 points) that some free region of the picture
// holds, with the fewest columns, nearest the first place. Nothing when no
// region holds the list.
std::optional<ValuesLayout> FreeLayout(platform::PictureBox& pic, double U, const MomentList& list,
                                       const DrawnPixels& drawn);

// The width in twips of a strip along the picture's right edge that holds
// the list from top to bottom: in the largest font whose strip leaves the
// drawing half the picture, else in the narrowest strip.
double ListStripWidth(platform::PictureBox& pic, double U, const MomentList& list);

}  // namespace frame
