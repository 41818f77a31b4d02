#include "topics/section/section_core.h"

#include <cmath>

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
    r.Ix = static_cast<float>(static_cast<float>(r.Ix + c.Ix) + A * dy * dy);
    r.Iy = static_cast<float>(static_cast<float>(r.Iy + c.Iy) + A * dx * dx);
    r.Ixy = static_cast<float>(static_cast<float>(r.Ixy + c.Ixy) + A * dx * dy);
  });
}

void PrincipalAxes() {
  Results& r = SectionResults;
  if (r.Ix == r.Iy)
    r.a0 = static_cast<float>(kPi / 4);
  else
    r.a0 = static_cast<float>(0.5 * std::atan(-2.0 * r.Ixy / (double(r.Ix) - r.Iy)));
  r.a0_deg = static_cast<float>(r.a0 * 180.0 / kPi);
  const double half = (double(r.Iy) - r.Ix) * (double(r.Iy) - r.Ix) * 0.25;
  const double R = std::sqrt(double(r.Ixy) * r.Ixy + half);
  const double mid = (double(r.Ix) + r.Iy) / 2;
  r.Imax = static_cast<float>(mid + R);
  r.Imin = static_cast<float>(mid - R);
}

}  // namespace Function

std::string Solve() {
  const Results before = SectionResults;
  Results& r = SectionResults;
  r.A = r.SAyc = r.SAxc = r.Ix = r.Iy = r.Ixy = 0;
  Function::SumAreas();
  if (!(r.A > 0)) {
    SectionResults = before;
    return kAreaMessage;
  }
  r.xc = r.SAxc / r.A;
  r.yc = r.SAyc / r.A;
  Function::SumInertia();
  Function::PrincipalAxes();
  return "";
}

}  // namespace section
