/*
 * Types a status hint one character at a time. FormStatusPlace derives the start and wrap edge
 * from the form size, and msg_sta clears the surface, sets the font and takes three random colour
 * parts. It then advances the current position after each print, measuring with the given metrics
 * or the surface itself. Callers must seed or reset the run-time generator themselves; each call
 * uses up exactly three numbers.
 */
#include "topics/kit/status_line.h"

#include <cmath>

#include "platform/numtext.h"
#include "platform/qt/color.h"

namespace kit {

// W stays double for the 0.001·W step, while the rest is computed in single precision. For
// example, 12000 x 9000 gives x0 10500, y0 1800 and wrap 11400.
StatusPlace FormStatusPlace(double W, double H) {
  const float w = static_cast<float>(W), h = static_cast<float>(H);
  return {W, 21 * w / 24, 2 * h / 10, 0.95f * w};
}

void msg_sta(platform::DrawSurface& surface, const std::string& text, const StatusPlace& place,
             const StatusMetrics& metrics) {
  const QString all = QString::fromStdString(text);
  // One cell per character as the user sees it (a surrogate pair is one).
  std::vector<QString> cells;
  for (int i = 0; i < all.size();) {
    // A high surrogate at the very end, without its partner, stays a cell of its own.
    const int n = all.at(i).isHighSurrogate() && i + 1 < all.size() ? 2 : 1;
    cells.push_back(all.mid(i, n));
    i += n;
  }
  surface.Cls();
  surface.SetFontSize(10);
  surface.SetFontUnderline(true);
  surface.SetFontBold(true);
  // The three draws happen in declaration order, red, green then blue, even for an empty text.
  const float r1 = platform::Rnd(), r2 = platform::Rnd(), r3 = platform::Rnd();
  surface.SetForeColor(platform::RGB(platform::CInt(255.0f * r1), platform::CInt(255.0f * r2),
                                     platform::CInt(255.0f * r3)));
  const auto width = [&](const QString& c) { return metrics.width ? metrics.width(c) : surface.TextWidth(c); };
  const auto height = [&](const QString& c) { return metrics.height ? metrics.height(c) : surface.TextHeight(c); };

  const double x0 = place.x0;
  surface.SetCurrentX(x0);
  surface.SetCurrentY(place.y0);
  const std::size_t n = cells.size();
  // k is the character's place on the line, counted from 1, so the second character lands at x0 +
  // round(w + 0.001·W).
  int k = 1;
  // The loop stops before the last cell, so the final character is never printed. A text of zero
  // or one character prints nothing.
  for (std::size_t j = 1; j < n; ++j) {
    const QString& c = cells[j - 1];
    const double y = surface.CurrentY();
    surface.Print(c);
    const double w = width(c), h = height(c);
    // Example: with w 200 and W 12000, k = 1 gives 10500 + round(212) = 10712.
    double x = x0 + std::nearbyint(k * w + 0.001 * place.W);
    double next_y = y;
    // The comparison is made in single precision and only strictly past the edge. After a break, k
    // becomes 1 through ++k, so the line restarts with the same steps.
    if (static_cast<float>(x) > static_cast<float>(place.wrap)) {
      k = 0;
      x = x0;
      next_y = y + 2 * h;
    }
    surface.SetCurrentX(x);
    surface.SetCurrentY(next_y);
    ++k;
  }
}

}  // namespace kit
