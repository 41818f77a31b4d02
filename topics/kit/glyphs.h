// Two glyphs the topic programs draw alike, in whatever scale and pen the
// caller has set on the picture: the barbed arrowhead (outline and 40 fan
// lines standing in for a fill) and the hatched ground band of a support.
// The caller gives the direction as a cosine and sine (its own π) and the
// arithmetic width: points are worked out in Real (float for the sketches,
// double for the frame drawing) and handed to the picture as singles.
#pragma once

#include <cmath>

#include "platform/numtext.h"
#include "platform/qt/picture.h"

namespace kit::glyphs {

// The arrowhead with its tip at (x, y), its axis (c, s) pointing from the tip
// into the head, `length` long: barbs at length·d ± (length/4)·e (e the axis
// turned a quarter), notched back to 2/3 of the length on the axis.
template <class Real>
void BarbedArrowHead(platform::PictureBox& pic, Real x, Real y, double c, double s, Real length) {
  const double ex = -s, ey = c;
  const Real ax = static_cast<Real>(x + length * c + length / 4 * ex);
  const Real ay = static_cast<Real>(y + length * s + length / 4 * ey);
  const Real nx = static_cast<Real>(x + 2.0 / 3 * length * c);
  const Real ny = static_cast<Real>(y + 2.0 / 3 * length * s);
  const Real bx = static_cast<Real>(x + length * c - length / 4 * ex);
  const Real by = static_cast<Real>(y + length * s - length / 4 * ey);
  const auto f = [](Real v) { return static_cast<float>(v); };
  pic.Line(f(x), f(y), f(ax), f(ay));
  pic.LineTo(f(nx), f(ny));
  pic.LineTo(f(bx), f(by));
  pic.LineTo(f(x), f(y));
  for (int i = 1; i <= 20; ++i) {
    const double k = i / 21.0;
    pic.Line(f(x), f(y), static_cast<float>(nx + k * (ax - nx)), static_cast<float>(ny + k * (ay - ny)));
    pic.Line(f(x), f(y), static_cast<float>(nx + k * (bx - nx)), static_cast<float>(ny + k * (by - ny)));
  }
}

// The ground of a support with its base centre at (cx, cy): the axis d = (c, s)
// points from the support into the ground, n = (s, -c) runs along it. The base
// line, `size` long across the axis, in pen width 2; then in width 1 the 45°
// hatching, 3 units apart along the base, filling the band size/3 deep behind
// the base. The pen is left at width 1.
template <class Real>
void GroundBand(platform::PictureBox& pic, Real cx, Real cy, double c, double s, Real size) {
  const double nx = s, ny = -c;
  const auto at = [&](Real px, Real py, double a, double b) {
    return std::pair<Real, Real>{static_cast<Real>(px + a * c + b * nx), static_cast<Real>(py + a * s + b * ny)};
  };
  const auto line = [&](std::pair<Real, Real> p, std::pair<Real, Real> q) {
    pic.Line(static_cast<float>(p.first), static_cast<float>(p.second), static_cast<float>(q.first),
             static_cast<float>(q.second));
  };
  const auto p0 = at(cx, cy, 0, -size / 2);
  pic.SetDrawWidth(2);
  line(p0, at(cx, cy, 0, size / 2));
  pic.SetDrawWidth(1);
  const Real four = 4;
  const int end = platform::CInt(static_cast<double>(static_cast<Real>(four * size))) / 3;
  const Real third = size / 3;
  for (int i = 0; i <= end; i += 3) {
    if (i < third)
      line(at(p0.first, p0.second, 0, i), at(p0.first, p0.second, i, 0));
    else if (i < size)
      line(at(p0.first, p0.second, 0, i), at(p0.first, p0.second, third, i - third));
    else if (i < end)
      line(at(p0.first, p0.second, i - size, size), at(p0.first, p0.second, third, i - third));
  }
}

}  // namespace kit::glyphs
