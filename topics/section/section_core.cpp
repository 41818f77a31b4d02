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

// What the sums need of any element: signed area, first moments, centroid,
// own moments about axes parallel to the figure's.
struct Contribution {
  float A, Ayc, Axc, xc, yc, Ix, Iy, Ixy;
};

// Visits every element in use: rectangles, upper/lower and left/right
// semicircles, triangles, rolled shapes, each list from slot 1.
template <class F>
void ForEachElement(F&& f) {
  const Lists& l = ElementLists;
  for (int i = 1; i <= l.RectCount; ++i) {
    const RectElement& e = l.rect[i];
    f(Contribution{e.A, e.Ayc, e.Axc, e.xc, e.yc, e.Ix0, e.Iy0, 0});
  }
  for (int i = 1; i <= l.SemiUDCount; ++i) {
    const SemiElement& e = l.semi_ud[i];
    f(Contribution{e.A, e.Ayc, e.Axc, e.xc, e.yc, e.Ix0, e.Iy0, 0});
  }
  for (int i = 1; i <= l.SemiLRCount; ++i) {
    const SemiElement& e = l.semi_lr[i];
    f(Contribution{e.A, e.Ayc, e.Axc, e.xc, e.yc, e.Ix0, e.Iy0, 0});
  }
  for (int i = 1; i <= l.TriCount; ++i) {
    const TriElement& e = l.tri[i];
    f(Contribution{e.A, e.Ayc, e.Axc, e.xc, e.yc, e.Ix0, e.Iy0, e.Ixy0});
  }
  for (int i = 1; i <= l.SteelCount; ++i) {
    const SteelElement& e = l.steel[i];
    f(Contribution{e.A, e.Ayc, e.Axc, e.xc, e.yc, e.Ix, e.Iy, e.Ixy});
  }
}

}  // namespace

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
  Results& r = SectionResults;
  ForEachElement([&r](const Contribution& c) {
    r.A = r.A + c.A;
    r.SAyc = r.SAyc + c.Ayc;
    r.SAxc = r.SAxc + c.Axc;
  });
}

void SumInertia() {
  Results& r = SectionResults;
  ForEachElement([&r](const Contribution& c) {
    const float dy = c.yc - r.yc;
    const float dx = c.xc - r.xc;
    const double A = c.A;
    r.Ix = ToSingle((r.Ix + c.Ix) + A * dy * dy);
    r.Iy = ToSingle((r.Iy + c.Iy) + A * dx * dx);
    r.Ixy = ToSingle((r.Ixy + c.Ixy) + A * dx * dy);
  });
}

void PrincipalAxes() {
  Results& r = SectionResults;
  if (r.Ix == r.Iy)
    r.a0 = static_cast<float>(kPi / 4);
  else
    r.a0 = ToSingle(0.5 * std::atan(-2.0 * r.Ixy / (double(r.Ix) - r.Iy)));
  r.a0_deg = ToSingle(r.a0 * 180.0 / kPi);
  const double half = (double(r.Iy) - r.Ix) * (double(r.Iy) - r.Ix) * 0.25;
  const double R = std::sqrt(double(r.Ixy) * r.Ixy + half);
  const double mid = (double(r.Ix) + r.Iy) / 2;
  r.Imax = ToSingle(mid + R);
  r.Imin = ToSingle(mid - R);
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
  const Results before = SectionResults;
  Results& r = SectionResults;
  const auto refuse = [&](const char* message) {
    SectionResults = before;
    return std::string(message);
  };
  r.A = r.SAyc = r.SAxc = r.Ix = r.Iy = r.Ixy = 0;
  Function::SumAreas();
  if (!AllFinite({r.A, r.SAyc, r.SAxc})) return refuse(kTooLargeMessage);
  if (!(r.A > 0)) return refuse(kAreaMessage);
  r.xc = r.SAxc / r.A;
  r.yc = r.SAyc / r.A;
  Function::SumInertia();
  Function::PrincipalAxes();
  if (!AllFinite({r.A, r.xc, r.yc, r.a0, r.a0_deg, r.SAyc, r.SAxc, r.Ix, r.Iy, r.Ixy, r.Imax, r.Imin}) ||
      !AxesDrawable(r))
    return refuse(kTooLargeMessage);
  if (!(r.Ix > 0) || !(r.Iy > 0) || !(r.Imin > 0)) return refuse(kInertiaMessage);
  return "";
}

}  // namespace section
