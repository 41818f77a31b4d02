/*
 * Builds each member's end-moment texts, turns a layout into positioned ListTexts, and picks where
 * on the picture the list goes. FirstLayout starts a third of the way across and down the picture,
 * then tries more columns, a higher start and smaller fonts. FreeLayout checks that place's pixel
 * rectangle against a DrawnPixels mask, and otherwise scans the mask for the free spot nearest it.
 * ListStripWidth instead sizes a strip at the right edge. DrawnPixels keeps a summed-area table
 * that Free builds on demand and AddBand discards, so each rectangle test costs four lookups.
 */
#include "topics/frame/moment_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/numtext.h"
#include "platform/qt/units.h"

namespace frame {

MomentList MomentListOf(const FrameModel& m) {
  MomentList list;
  // Members are indexed from 1 through MemberCount, and each name adds two values, so values[2*i]
  // and values[2*i+1] belong to names[i].
  for (int n = 1; n <= m.MemberCount; ++n) {
    const FrameMember& p = m.members[n];
    list.names.push_back("第" + platform::Str(n) + "杆");
    // Only the magnitude is printed; the sign is dropped by fabs.
    list.values.push_back("首节点" + platform::Str(int{p.node1}) + ":" + platform::Format(std::fabs(p.M1), "0.0000"));
    list.values.push_back("尾节点" + platform::Str(int{p.node2}) + ":" + platform::Format(std::fabs(p.M2), "0.0000"));
  }
  return list;
}

std::vector<ListText> ListTexts(const ValuesLayout& l, const MomentList& list) {
  std::vector<ListText> out;
  // Both headings sit above the list's y, the title 2·heading_row up and the note heading_row up,
  // in colour (200, 0, 200).
  out.push_back({l.x, l.y - 2 * l.heading_row, "节点弯矩值(kN·m)", 12, 200, 0, 200});
  out.push_back({l.x, l.y - l.heading_row, "(弯矩图画在受拉边)", 10, 200, 0, 200});
  for (size_t place = 0; place < list.names.size(); ++place) {
    // Member `place` goes in column place / per_column at row place % per_column; with per_column
    // 4, place 5 lands in column 1, one member down: x = l.x + column, top = l.y + 2·row.
    const double x = l.x + static_cast<int>(place / l.per_column) * l.column;
    const double top = l.y + static_cast<int>(place % l.per_column) * 2 * l.row;
    out.push_back({x, top, list.names[place], l.size, 0, 0, 0});
    // Values are red, `gap` right of the name, the second one a row lower.
    out.push_back({x + l.gap, top, list.values[2 * place], l.size, 255, 0, 0});
    out.push_back({x + l.gap, top + l.row, list.values[2 * place + 1], l.size, 255, 0, 0});
  }
  return out;
}

namespace {

// The measures of the list in `size` points on a picture H twips high; not
// usable when its rows are lower than its texts or a name reaches its values.
struct ListMeasures {
  bool usable = false;
  std::int16_t size = 12;
  double row = 0, gap = 1000, column = 0;
  double name_width = 0, value_width = 0, text_height = 0;
  // The height a column of `per_column` members needs from its first top.
  double Height(int per_column) const { return (per_column - 1) * 2 * row + row + text_height; }
};

ListMeasures MeasuresAt(platform::PictureBox& pic, double H, std::int16_t size, const MomentList& list) {
  const auto widest = [&](const std::vector<std::string>& texts) {
    double w = 0;
    for (const std::string& t : texts) w = std::max(w, pic.TextWidth(t));
    return w;
  };
  pic.SetFontSize(size);
  const double k = size / 12.0;
  ListMeasures s;
  s.size = size;
  // The row spacing shrinks with the font: H/26 at 12 points, H/52 at 6.
  s.row = H / 26 * k;
  s.name_width = widest(list.names);
  s.value_width = widest(list.values);
  s.text_height = pic.TextHeight("第");
  // At 12 points the gap stays 1000 twips, as in the first place; smaller fonts take at least
  // 1000·k, widened to the longest name plus a space.
  s.gap = size == 12 ? 1000 : std::max(1000 * k, s.name_width + pic.TextWidth(" "));
  // Column pitch is the gap, the widest value and one character's width of spacing.
  s.column = s.gap + s.value_width + pic.TextWidth("第");
  s.usable = s.text_height <= s.row && s.name_width < s.gap;
  return s;
}

ValuesLayout LayoutOf(const ListMeasures& s, double H, double x, double y, int columns, int per_column) {
  ValuesLayout l;
  l.x = x, l.y = y, l.columns = columns, l.per_column = per_column;
  // heading_row stays H/26 whatever the font, so the headings keep their spacing above the list.
  l.size = s.size, l.row = s.row, l.gap = s.gap, l.column = s.column, l.heading_row = H / 26;
  return l;
}

// Twips of the picture to pixels of its drawing area, as the list's texts
// are printed: x and y each by the ratio of the area to the outer size.
struct ToPixels {
  double kx, ky;
  // Pixels per twip along each axis, from the drawing area's size over the picture's.
  ToPixels(const platform::PictureBox& pic, const DrawnPixels& drawn)
      : kx(drawn.Width() / pic.Width()), ky(drawn.Height() / pic.Height()) {}
};

// The rectangle in pixels that the layout's texts cover.
QRectF Covered(platform::PictureBox& pic, const ToPixels& to, const ValuesLayout& l, const MomentList& list) {
  QRectF r;
  for (const ListText& t : ListTexts(l, list)) {
    pic.SetFontSize(t.size);
    // Positions are scaled by kx and ky, but text sizes by TwipsToPixels, with each text's own
    // font set first.
    const QRectF text(t.x * to.kx, t.y * to.ky, platform::TwipsToPixels(pic.TextWidth(t.text)),
                      platform::TwipsToPixels(pic.TextHeight(t.text)));
    // A default QRectF is null, so the first text starts the union.
    r = r.isNull() ? text : r.united(text);
  }
  return r;
}

// Room kept between the list and what is drawn, pixels.
constexpr int kClearance = 3;

QRect Padded(const QRectF& r) {
  // Rounds outward to whole pixels, then adds kClearance on every side.
  return QRect(QPoint(static_cast<int>(std::floor(r.left())) - kClearance,
                      static_cast<int>(std::floor(r.top())) - kClearance),
               QPoint(static_cast<int>(std::ceil(r.right())) + kClearance,
                      static_cast<int>(std::ceil(r.bottom())) + kClearance));
}

}  // namespace

ValuesLayout FirstLayout(platform::PictureBox& pic, double U, const MomentList& list) {
  pic.Scale();
  const double W = pic.Width(), H = pic.Height();
  const int n = static_cast<int>(list.names.size());
  const double part_row = H / 26;
  const ListMeasures first = MeasuresAt(pic, H, 12, list);
  ValuesLayout best = LayoutOf(first, H, W / 3, H / 3, 1, n);
  // The first place always uses row H/26, gap 1000 and no column pitch, whatever the measures
  // give.
  best.row = part_row, best.gap = 1000, best.column = 0;
  if (n == 0) return best;
  // Room kept to the picture's edges; the top keeps the two headings.
  const double edge = U / 2.0, top = 2 * part_row + edge;
  // The last member's second value starts (2n−1) rows below y; with n = 3 that is 5 rows. The list
  // fits if that text's bottom and the widest value's right end stay within the edge margin.
  if (best.y + (2 * n - 1) * part_row + first.text_height <= H - edge && best.x + best.gap + first.value_width <= W - edge)
    return best;
  for (std::int16_t size = 12; size >= 6; --size) {
    const ListMeasures s = MeasuresAt(pic, H, size, list);
    if (!s.usable) continue;
    const double room = W - edge - best.x - s.gap - s.value_width;  // beyond the first column
    if (room < 0) continue;
    // One column plus as many more column pitches as fit in the remaining width.
    const int most_columns = 1 + static_cast<int>(room / s.column);
    // Further columns from the first place.
    for (int c = 2; c <= most_columns; ++c) {
      const int per = (n + c - 1) / c;
      // Keeping the H/3 start is tried only at 12 points; smaller fonts go straight to the raised
      // start.
      if (size == 12 && H / 3 + s.Height(per) <= H - edge) return LayoutOf(s, H, best.x, best.y, c, per);
    }
    // Every column, the start as far up as the list needs.
    const int per = (n + most_columns - 1) / most_columns;
    const double y = std::min(H / 3, H - edge - s.Height(per));
    // The start may rise only while the two headings above it stay inside the top margin.
    if (y >= top) return LayoutOf(s, H, best.x, y, most_columns, per);
  }
  return best;  // not even 6 points fit: the first place
}

DrawnPixels::DrawnPixels(const QImage& image, QRgb background)
    : width_(image.width()), height_(image.height()), drawn_(static_cast<size_t>(width_) * height_) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < height_; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    // Only the RGB bits are compared; alpha is masked off.
    for (int x = 0; x < width_; ++x) drawn_[static_cast<size_t>(y) * width_ + x] = (line[x] & 0xFFFFFF) != (background & 0xFFFFFF);
  }
}

void DrawnPixels::AddBand(QPointF a, QPointF b, double reach) {
  const QPointF d = b - a;
  const double length2 = QPointF::dotProduct(d, d);
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x(), b.x()) - reach)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(a.x(), b.x()) + reach)));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y(), b.y()) - reach)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(a.y(), b.y()) + reach)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const QPointF p(x + 0.5, y + 0.5);
      // Projects the pixel centre onto the segment, clamped to its ends; a zero-length segment
      // marks a disc around a.
      const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
      const QPointF off = p - (a + t * d);
      if (QPointF::dotProduct(off, off) <= reach * reach) drawn_[static_cast<size_t>(y) * width_ + x] = 1;
    }
  // Emptying the table makes the next Free rebuild it with the new pixels.
  sums_.clear();
}

void DrawnPixels::Sum() const {
  const size_t w = width_ + 1;
  sums_.assign(w * (height_ + 1), 0);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      sums_[(y + 1) * w + x + 1] =
          drawn_[static_cast<size_t>(y) * width_ + x] + sums_[y * w + x + 1] + sums_[(y + 1) * w + x] - sums_[y * w + x];
}

bool DrawnPixels::Free(const QRect& r) const {
  // A rectangle that is empty or reaches outside the area is never free.
  if (r.left() < 0 || r.top() < 0 || r.right() >= width_ || r.bottom() >= height_ || r.isEmpty()) return false;
  if (sums_.empty()) Sum();
  const size_t w = width_ + 1;
  const size_t l = r.left(), t = r.top(), rr = r.right() + 1, b = r.bottom() + 1;
  // Inclusion–exclusion over the four corners gives the count of drawn pixels inside; zero means
  // free.
  return sums_[b * w + rr] - sums_[t * w + rr] - sums_[b * w + l] + sums_[t * w + l] == 0;
}

std::optional<ValuesLayout> FreeLayout(platform::PictureBox& pic, double U, const MomentList& list,
                                       const DrawnPixels& drawn) {
  const ToPixels to(pic, drawn);
  const ValuesLayout first = FirstLayout(pic, U, list);
  // The first place is kept whenever its padded rectangle is free.
  if (drawn.Free(Padded(Covered(pic, to, first, list)))) return first;
  const int n = static_cast<int>(list.names.size());
  const double H = pic.Height();
  const int edge = static_cast<int>(std::ceil(platform::TwipsToPixels(U / 2.0)));
  // The first place's top-left in pixels: the free place nearest it wins.
  const QPointF aim = Covered(pic, to, first, list).topLeft();
  for (std::int16_t size = 12; size >= 6; --size) {
    const ListMeasures s = MeasuresAt(pic, H, size, list);
    if (!s.usable) continue;
    int last_per = 0;
    for (int c = 1; c <= std::max(n, 1); ++c) {
      const int per = (n + c - 1) / c;
      // Column counts giving the same members per column are skipped: with n = 5, c = 3 and c = 4
      // both give 2.
      if (per == last_per) continue;
      last_per = per;
      // The layout from the origin; its rectangle moves with it.
      const ValuesLayout at0 = LayoutOf(s, H, 0, 2 * H / 26, c, per);
      const QRect block = Padded(Covered(pic, to, at0, list));
      // Width only grows with more columns, so the search for this font stops.
      if (block.width() + 2 * edge > drawn.Width()) break;  // more columns are only wider
      if (block.height() + 2 * edge > drawn.Height()) continue;
      std::optional<QPoint> best;
      double nearest = std::numeric_limits<double>::infinity();
      // Candidates are tried every 2 pixels, inside the edge margin.
      for (int y = edge; y + block.height() <= drawn.Height() - edge; y += 2)
        for (int x = edge; x + block.width() <= drawn.Width() - edge; x += 2) {
          const QPoint shift = QPoint(x, y) - block.topLeft();
          // x + kClearance is the unpadded corner of the shifted block, compared with the first
          // place's corner.
          const double dx = x + kClearance - aim.x(), dy = y + kClearance - aim.y(), d = dx * dx + dy * dy;
          if (d < nearest && drawn.Free(block.translated(shift))) nearest = d, best = shift;
        }
      // The winning shift is converted back to twips and added to the origin layout's start.
      if (best) return LayoutOf(s, H, best->x() / to.kx, 2 * H / 26 + best->y() / to.ky, c, per);
    }
  }
  return std::nullopt;
}

double ListStripWidth(platform::PictureBox& pic, double U, const MomentList& list) {
  pic.Scale();
  const double W = pic.Width(), H = pic.Height(), edge = U / 2.0;
  const int n = static_cast<int>(list.names.size());
  const double part_row = H / 26;
  double narrowest = W;
  for (std::int16_t size = 12; size >= 6; --size) {
    const ListMeasures s = MeasuresAt(pic, H, size, list);
    if (!s.usable) continue;
    // The fewest columns that reach from the top to the bottom.
    int per = n;
    while (per > 1 && 2 * part_row + s.Height(per) > H - 2 * edge) --per;
    // This font is skipped when even a single member is too tall.
    if (2 * part_row + s.Height(per) > H - 2 * edge) continue;
    const int columns = (n + per - 1) / per;
    pic.SetFontSize(12);
    // The title is measured at 12 points, the size it is printed in, and the strip is at least
    // that wide.
    const double headings = pic.TextWidth("节点弯矩值(kN·m)");
    const double width =
        std::max(headings, (columns - 1) * s.column + s.gap + s.value_width) + 2 * edge +
        platform::PixelsToTwips(2 * kClearance + 2);
    // The largest font whose strip is at most half the picture wins; otherwise the narrowest strip
    // found, or W if no font is usable.
    if (width <= W / 2) return width;
    narrowest = std::min(narrowest, width);
  }
  return narrowest;
}

}  // namespace frame
