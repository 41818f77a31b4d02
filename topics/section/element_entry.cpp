// The tests and stores of the rectangle, semicircle and triangle panels, and
// the same tests on a stored element.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "topics/section/figure_check.h"
#include "topics/section/section_core.h"
#include "topics/section/single.h"

namespace section {
namespace {

std::int16_t Sign(std::int16_t sign) { return sign < 0 ? -1 : 1; }

float F(double v) { return ToSingle(v); }

// The panel's picture mapping at the frame drawn last.
Plane Current() { return Plane(CurrentScale(), PictureSize); }

// 2d/(3π): from the centre of the full circle to the half's centroid.
float CentroidOffset(float d) { return F(2 * double(d) / 9.4247778); }

// The half's type: 0 upper, 1 lower, 2 left, 3 right.
int SemiType(bool up_down, std::int16_t orientation) { return (up_down ? 0 : 2) + (orientation == 1 ? 1 : 0); }

// How far the centroid lies from the centre of the full circle, along the
// coordinate the half's type moves.
double SemiShift(float d, int type) {
  const double off = CentroidOffset(d);
  return type == 0 || type == 3 ? off : -off;
}

// From the midpoint of the base to the centroid, h/3 towards the apex.
struct Shift {
  double x, y;
};
Shift TriShift(float h, float angle) {
  const double third = h / 3.0;
  return {-third * std::sin(double(angle)), third * std::cos(double(angle))};
}

// Where a store keeps a typed coordinate moved by `shift`.
float Moved(float v, double shift) { return F(v + shift); }

// Singles in order as unsigned keys, so that halving a range of keys halves
// a range of values.
std::uint32_t Key(float v) {
  const auto u = std::bit_cast<std::uint32_t>(v);
  return u & 0x80000000u ? ~u : u | 0x80000000u;
}
float Value(std::uint32_t key) { return std::bit_cast<float>(key & 0x80000000u ? key & 0x7FFFFFFFu : ~key); }

// The least finite single v for which `at_least(v)` holds, `at_least` false
// below some v and true from there on; the largest single when it never holds.
template <class P>
float Least(P&& at_least) {
  std::uint32_t lo = Key(-std::numeric_limits<float>::max()), hi = Key(std::numeric_limits<float>::max());
  if (!at_least(Value(hi))) return Value(hi);
  while (lo < hi) {
    const std::uint32_t mid = lo + (hi - lo) / 2;
    if (at_least(Value(mid)))
      hi = mid;
    else
      lo = mid + 1;
  }
  return Value(lo);
}

// The typed coordinates a store moved by `shift` keeps as `kept`: the least
// and the greatest (the two neighbours when none lands on it exactly, as in
// an edited file). Rounding makes this a range, often of more than one value.
struct Typed {
  float least, greatest;
};
Typed TypedOf(float kept, double shift) {
  const float max = std::numeric_limits<float>::max();
  const float least = Least([&](float v) { return Moved(v, shift) >= kept; });
  if (Moved(max, shift) <= kept) return {least, max};
  const float above = Least([&](float v) { return Moved(v, shift) > kept; });
  return {least, std::nextafter(above, -max)};
}

void MarkStored() { DataPresent = -1; }

}  // namespace

std::string RectRefusal(float w, float h, float x, float y, const Figure& size) {
  if (!(w > 0)) return "矩形的宽度应该大于零！";
  if (!(h > 0)) return "矩形的高度应该大于零！";
  if (!(x > 0)) return "矩形的横坐标应该大于零！";
  if (!(y > 0)) return "矩形的纵坐标应该大于零！";
  if (F(x + w / 2.0) > size.maxW || F(y + h / 2.0) > size.maxH) return "矩形超出组合图形区域！";
  return "";
}

std::string SemiRefusal(float d, int type, float x, float y, const Figure& size) {
  if (type < 0 || type > 3) throw std::invalid_argument("semicircle type 0 to 3");
  if (!(d >= 0)) return "半圆形的直径应该大于零!";
  if (!(x >= 0)) return "半圆形的横坐标应该大于零！";
  if (!(y >= 0)) return "半圆形的纵坐标应该大于零！";
  const double r = d / 2.0;
  const float W = size.maxW, H = size.maxH;
  bool inside = false;
  switch (type) {
    case 0: inside = F(x + r) <= W && F(y + r) <= H; break;
    case 1: inside = F(x + r) <= W && F(y - r) >= 0; break;
    case 2: inside = F(y + r) <= H && F(x - r) >= 0; break;
    case 3: inside = F(y + r) <= H && F(x + r) <= W; break;
  }
  return inside ? "" : "半圆形超出组合图形区域！";
}

std::string TriRefusal(float b, float h, float x, float y) {
  if (!(b >= 0)) return "三角形的底边长度应该大于零!";
  if (!(h >= 0)) return "三角形的底边上的高应该大于零！";
  if (!(x >= 0)) return "三角形底边中点的横坐标应该大于零！";
  if (!(y >= 0)) return "三角形底边中点的纵坐标应该大于零！";
  return "";
}

std::string Refusal(const RectElement& e, const Figure& size) { return RectRefusal(e.w, e.h, e.xc, e.yc, size); }

// A stored position is accepted when the rule accepts either end of the
// typed values it comes from. When both are refused, the greater speaks: it
// passes the tests of a coordinate not below zero whenever the lesser does.
// A half circle keeps the coordinate on its symmetry axis as typed.
std::string Refusal(const SemiElement& e, bool up_down, const Figure& size) {
  const int type = SemiType(up_down, e.SemiOrientation);
  const Typed typed = TypedOf(up_down ? e.yc : e.xc, SemiShift(e.d, type));
  const auto judge = [&](float v) {
    return up_down ? SemiRefusal(e.d, type, e.xc, v, size) : SemiRefusal(e.d, type, v, e.yc, size);
  };
  const std::string refused = judge(typed.greatest);
  return refused.empty() || judge(typed.least).empty() ? "" : refused;
}

std::string Refusal(const TriElement& e) {
  const Shift s = TriShift(e.h, e.angle);
  const Typed x = TypedOf(e.xc, s.x), y = TypedOf(e.yc, s.y);
  const std::string refused = TriRefusal(e.b, e.h, x.greatest, y.greatest);
  if (refused.empty()) return "";
  for (const auto& [bx, by] : {std::pair{x.greatest, y.least}, {x.least, y.greatest}, {x.least, y.least}})
    if (TriRefusal(e.b, e.h, bx, by).empty()) return "";
  return refused;
}

std::string ListsRefusal(const Lists& l, const Figure& size) {
  std::string refused;
  for (int i = 1; i <= l.RectCount && refused.empty(); ++i) refused = Refusal(l.rect[i], size);
  for (int i = 1; i <= l.SemiUDCount && refused.empty(); ++i) refused = Refusal(l.semi_ud[i], true, size);
  for (int i = 1; i <= l.SemiLRCount && refused.empty(); ++i) refused = Refusal(l.semi_lr[i], false, size);
  for (int i = 1; i <= l.TriCount && refused.empty(); ++i) refused = Refusal(l.tri[i]);
  for (int i = 1; i <= l.SteelCount && refused.empty(); ++i) refused = Refusal(l.steel[i]);
  return refused;
}

std::string AddRect(float w, float h, float x, float y, std::int16_t sign) {
  if (std::string refused = RectRefusal(w, h, x, y, FigureSize); !refused.empty()) return refused;
  Lists& l = ElementLists;
  if (l.RectCount >= kMaxElements) return kTooManyMessage;

  const int s = Sign(sign);
  RectElement e;
  e.w = w;
  e.h = h;
  e.xc = x;
  e.yc = y;
  e.ElementSign = static_cast<std::int16_t>(s);
  const OwnMoments m = RectMoments(s, w, h);
  e.A = F(m.A);
  e.Ix0 = F(m.Ix);
  e.Iy0 = F(m.Iy);
  e.Ayc = F(double(e.A) * e.yc);
  e.Axc = F(double(e.A) * e.xc);
  if (!AllFinite({e.w, e.h, e.xc, e.yc, e.A, e.Ix0, e.Iy0, e.Ayc, e.Axc}) || !Drawable(Current(), e))
    return kTooLargeMessage;
  l.rect[++l.RectCount] = e;
  MarkStored();
  return "";
}

std::string AddSemi(float d, int type, float x, float y, std::int16_t sign) {
  if (std::string refused = SemiRefusal(d, type, x, y, FigureSize); !refused.empty()) return refused;
  Lists& l = ElementLists;
  const bool up_down = type <= 1;
  std::int16_t& count = up_down ? l.SemiUDCount : l.SemiLRCount;
  if (count >= kMaxElements) return kTooManyMessage;

  const int s = Sign(sign);
  SemiElement e;
  e.d = d;
  e.xc = up_down ? x : Moved(x, SemiShift(d, type));
  e.yc = up_down ? Moved(y, SemiShift(d, type)) : y;
  e.SemiOrientation = static_cast<std::int16_t>(type % 2);
  e.ElementSign = static_cast<std::int16_t>(s);
  const OwnMoments m = SemiMoments(s, d, up_down);
  e.A = F(m.A);
  e.Ix0 = F(m.Ix);
  e.Iy0 = F(m.Iy);
  e.Ayc = F(double(e.A) * e.yc);
  e.Axc = F(double(e.A) * e.xc);
  // Also the centre of the full circle, where the panel draws the new half.
  if (!AllFinite({e.d, e.xc, e.yc, e.A, e.Ix0, e.Iy0, e.Ayc, e.Axc}) || !Drawable(Current(), e, up_down) ||
      !Drawable(Current(), x, y, d / 2, 0))
    return kTooLargeMessage;
  if (std::string refused = Refusal(e, up_down, FigureSize); !refused.empty()) return refused;
  (up_down ? l.semi_ud : l.semi_lr)[++count] = e;
  MarkStored();
  return "";
}

std::string AddTri(float b, float h, float alpha, float x, float y, std::int16_t sign) {
  if (std::string refused = TriRefusal(b, h, x, y); !refused.empty()) return refused;
  Lists& l = ElementLists;
  if (l.TriCount >= kMaxElements) return kTooManyMessage;

  const int s = Sign(sign);
  TriElement e;
  e.b = b;
  e.h = h;
  e.angle = F(alpha * kPi / 180);
  e.ElementSign = static_cast<std::int16_t>(s);
  const OwnMoments own = TriMoments(s, b, h);
  e.A = F(own.A);
  const double a = e.angle;
  const Shift shift = TriShift(h, e.angle);
  e.xc = Moved(x, shift.x);
  e.yc = Moved(y, shift.y);
  // Turned from its own moments as stored, rounded to single.
  const OwnMoments m = Turned({own.A, F(own.Ix), F(own.Iy), 0}, a);
  e.Ix0 = F(m.Ix);
  e.Iy0 = F(m.Iy);
  e.Ixy0 = F(m.Ixy);
  e.Ayc = F(double(e.A) * e.yc);
  e.Axc = F(double(e.A) * e.xc);
  // Also the typed base point and angle, where the panel draws the new one.
  if (!AllFinite({e.b, e.h, e.xc, e.yc, e.A, e.angle, e.Ix0, e.Iy0, e.Ixy0, e.Ayc, e.Axc}) ||
      !Drawable(Current(), e) || !Drawable(Current(), x, y, b, h) || !std::isfinite(alpha))
    return kTooLargeMessage;
  if (std::string refused = Refusal(e); !refused.empty()) return refused;
  l.tri[++l.TriCount] = e;
  MarkStored();
  return "";
}

}  // namespace section
