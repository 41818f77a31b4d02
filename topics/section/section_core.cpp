#include "topics/section/section_core.h"

#include <cmath>

#include "topics/section/figure_check.h"
#include "topics/section/single.h"

namespace section {

Lists ElementLists;
Figure FigureSize;
Results SectionResults;
Region DrawRegion;
std::int16_t DataPresent = 0;
std::string AppDir;

namespace {

double Sign(std::int16_t sign) { return sign < 0 ? -1 : 1; }

// What the sums need of any element, in double from the values that define
// it: signed area, centroid, own moments about axes parallel to the figure's.
struct Contribution {
  double A, xc, yc, Ix, Iy, Ixy;
};

Contribution Of(const OwnMoments& m, float xc, float yc) { return {m.A, xc, yc, m.Ix, m.Iy, m.Ixy}; }

Contribution Of(const RectElement& e) { return Of(RectMoments(Sign(e.ElementSign), e.w, e.h), e.xc, e.yc); }

Contribution Of(const SemiElement& e, bool up_down) {
  return Of(SemiMoments(Sign(e.ElementSign), e.d, up_down), e.xc, e.yc);
}

Contribution Of(const TriElement& e) {
  return Of(Turned(TriMoments(Sign(e.ElementSign), e.b, e.h), e.angle), e.xc, e.yc);
}

// A rolled shape keeps its turned moments.
Contribution Of(const SteelElement& e) { return {e.A, e.xc, e.yc, e.Ix, e.Iy, e.Ixy}; }

// Visits every element in use: rectangles, upper/lower and left/right
// semicircles, triangles, rolled shapes, each list from slot 1.
template <class F>
void ForEachElement(F&& f) {
  const Lists& l = ElementLists;
  for (int i = 1; i <= l.RectCount; ++i) f(Of(l.rect[i]));
  for (int i = 1; i <= l.SemiUDCount; ++i) f(Of(l.semi_ud[i], true));
  for (int i = 1; i <= l.SemiLRCount; ++i) f(Of(l.semi_lr[i], false));
  for (int i = 1; i <= l.TriCount; ++i) f(Of(l.tri[i]));
  for (int i = 1; i <= l.SteelCount; ++i) f(Of(l.steel[i]));
}

// The results as a computation carries them, in double; stored as singles
// only when it ends.
struct Totals {
  double A, xc, yc, a0, a0_deg, SAyc, SAxc, Ix, Iy, Ixy, Imax, Imin;
};

Totals Load(const Results& r) {
  return {r.A, r.xc, r.yc, r.a0, r.a0_deg, r.SAyc, r.SAxc, r.Ix, r.Iy, r.Ixy, r.Imax, r.Imin};
}

Results Stored(const Totals& t) {
  const auto F = ToSingle;
  return {F(t.A),    F(t.xc), F(t.yc), F(t.a0),  F(t.a0_deg), F(t.SAyc),
          F(t.SAxc), F(t.Ix), F(t.Iy), F(t.Ixy), F(t.Imax),   F(t.Imin)};
}

void AddAreas(Totals& t) {
  ForEachElement([&t](const Contribution& c) {
    t.A += c.A;
    t.SAyc += c.A * c.yc;
    t.SAxc += c.A * c.xc;
  });
}

// Each element about the centroid (xc, yc) of the totals.
void AddInertia(Totals& t) {
  ForEachElement([&t](const Contribution& c) {
    const double dy = c.yc - t.yc, dx = c.xc - t.xc;
    t.Ix += c.Ix + c.A * dy * dy;
    t.Iy += c.Iy + c.A * dx * dx;
    t.Ixy += c.Ixy + c.A * dx * dy;
  });
}

void Principal(Totals& t) {
  t.a0 = t.Ix == t.Iy ? kPi / 4 : 0.5 * std::atan(-2 * t.Ixy / (t.Ix - t.Iy));
  t.a0_deg = t.a0 * 180 / kPi;
  const double R = std::sqrt(t.Ixy * t.Ixy + 0.25 * (t.Iy - t.Ix) * (t.Iy - t.Ix));
  t.Imax = (t.Ix + t.Iy) / 2 + R;
  t.Imin = (t.Ix + t.Iy) / 2 - R;
}

}  // namespace

OwnMoments RectMoments(double sign, double w, double h) {
  return {sign * w * h, sign * w * h * h * h / 12, sign * h * w * w * w / 12, 0};
}

OwnMoments SemiMoments(double sign, double d, bool up_down) {
  const double d4 = d * d * d * d;
  const double across = sign * 0.1098 * d4 / 16;  // about the diameter's centroidal parallel
  const double along = sign * kPi * d4 / 128;     // about the symmetry axis
  return {sign * kPi * d * d / 8, up_down ? across : along, up_down ? along : across, 0};
}

OwnMoments TriMoments(double sign, double b, double h) {
  return {sign * b * h / 2, sign * b * h * h * h / 36, sign * h * b * b * b / 48, 0};
}

OwnMoments Turned(const OwnMoments& m, double angle) {
  const double c = std::cos(angle), sn = std::sin(angle);
  return {m.A, c * c * m.Ix + sn * sn * m.Iy, sn * sn * m.Ix + c * c * m.Iy, (m.Iy - m.Ix) / 2 * std::sin(2 * angle)};
}

namespace Function {

void ClearCounts() {
  ElementLists.RectCount = 0;
  ElementLists.SemiUDCount = 0;
  ElementLists.SemiLRCount = 0;
  ElementLists.TriCount = 0;
  ElementLists.SteelCount = 0;
  DataPresent = 0;
}

void SumAreas() {
  Totals t = Load(SectionResults);
  AddAreas(t);
  SectionResults = Stored(t);
}

void SumInertia() {
  Totals t = Load(SectionResults);
  AddInertia(t);
  SectionResults = Stored(t);
}

void PrincipalAxes() {
  Totals t = Load(SectionResults);
  Principal(t);
  SectionResults = Stored(t);
}

}  // namespace Function

namespace {

// The two principal axes as the work form draws them through the centroid,
// maxW/2 long, at the current scale.
bool AxesDrawable(const Results& r) {
  const Plane p(CurrentScale(), PictureSize);
  const double L = FigureSize.maxW / 4;
  const float c = ToSingle(L * std::cos(double(r.a0))), s = ToSingle(L * std::sin(double(r.a0)));
  const float x[] = {r.xc - c, r.xc + c, r.xc + s, r.xc - s};
  const float y[] = {r.yc - s, r.yc + s, r.yc - c, r.yc + c};
  for (int i = 0; i < 4; ++i)
    if (!Drawable(p, x[i], y[i], 0, 0)) return false;
  return true;
}

}  // namespace

std::string Solve() {
  Totals t{};
  AddAreas(t);
  Results r = Stored(t);
  if (!AllFinite({r.A, r.SAyc, r.SAxc})) return kTooLargeMessage;
  if (!(r.A > 0)) return kAreaMessage;
  t.xc = t.SAxc / t.A;
  t.yc = t.SAyc / t.A;
  AddInertia(t);
  Principal(t);
  r = Stored(t);
  if (!AllFinite({r.A, r.xc, r.yc, r.a0, r.a0_deg, r.SAyc, r.SAxc, r.Ix, r.Iy, r.Ixy, r.Imax, r.Imin}) ||
      !AxesDrawable(r))
    return kTooLargeMessage;
  if (!(r.Ix > 0) || !(r.Iy > 0) || !(r.Imin > 0)) return kInertiaMessage;
  SectionResults = r;
  return "";
}

}  // namespace section
