/*
 * Paints a RecordGrid and maps a point back to its record. Row 0 is the heading row and rows 1 to
 * `rows` are the records, so the grid is (rows + 1) row heights tall. Columns start where the
 * widths before them add up to. Painting goes bar, lines, then texts, so each step draws over the
 * last.
 */
#include "topics/kit/record_table.h"

#include <cmath>

namespace kit {

using platform::RGB;

namespace {

constexpr platform::Color kGridColor = RGB(0, 0, 0);
constexpr platform::Color kTextColor = RGB(0, 0, 255);
constexpr platform::Color kPickedTextColor = RGB(255, 255, 0);

// With no widths the sum is 0, and GridRowAt then finds no row for any point.
double Across(const RecordGrid& g) {
  double w = 0;
  for (double c : g.widths) w += c;
  return w;
}

}  // namespace

int GridRowAt(const RecordGrid& g, double x, double y) {
  const double h = g.row_height;
  // The inequalities are strict, so points on the borders give 0. With top 10, height 20 and 3
  // rows, y must lie in (30, 90), and y 55 gives floor(45 / 20) = 2.
  if (!(g.left < x && x < g.left + Across(g) && g.top + h < y && y < g.top + (g.rows + 1) * h)) return 0;
  return static_cast<int>(std::floor((y - g.top) / h));
}

void PaintGrid(platform::PictureBox& pic, const RecordGrid& g, int picked) {
  const double L = g.left, T = g.top, h = g.row_height, across = Across(g);
  const int n = g.rows, c = static_cast<int>(g.widths.size());
  pic.SetDrawWidth(1);
  // The filled box spans the picked row's top to its bottom and is drawn first, so the lines and
  // texts stay visible on it.
  if (picked > 0) pic.Line(L, T + picked * h, L + across, T + (picked + 1) * h, kPickedRowColor, platform::Box::BF);

  for (int i = 0; i <= n + 1; ++i) {
    pic.SetDrawWidth(i == 0 || i == n + 1 ? 2 : 1);
    pic.Line(L, T + i * h, L + across, T + i * h, kGridColor);
  }
  double x = L;
  for (int j = 0; j <= c; ++j) {
    // −1 never matches a line, so every line is drawn; an outer index would leave out a border.
    if (j != g.open_line) {
      pic.SetDrawWidth(j == 0 || j == c ? 2 : 1);
      pic.Line(x, T, x, T + (n + 1) * h, kGridColor);
    }
    // x moves past column j only after its left line is drawn, and it stops at the right border.
    if (j < c) x += g.widths[j];
  }
  pic.SetDrawWidth(1);

  const auto put = [&](int j, double top, const std::string& text) {
    if (text.empty()) return;
    double at = L + g.text_x;
    for (int k = 0; k < j; ++k) at += g.widths[k];
    pic.SetCurrentX(at);
    pic.SetCurrentY(top);
    pic.Print(text);
  };
  pic.SetForeColor(kTextColor);
  for (int j = 0; j < static_cast<int>(g.headings.size()); ++j) put(j, T + g.text_y, g.headings[j]);
  for (int i = 1; i <= n; ++i) {
    for (int j = 0; j < c; ++j) {
      // Only the first picked_columns cells of the picked row are yellow; the rest stay blue.
      pic.SetForeColor(i == picked && j < g.picked_columns ? kPickedTextColor : kTextColor);
      put(j, T + i * h + g.text_y, g.cell(i, j));
    }
  }
  pic.SetForeColor(kTextColor);
}

}  // namespace kit
