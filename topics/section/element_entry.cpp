// The tests and stores of the rectangle, semicircle and triangle panels.
#include <cmath>
#include <stdexcept>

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

void MarkStored() { DataPresent = -1; }

}  // namespace

std::string AddRect(float w, float h, float x, float y, std::int16_t sign) {
  if (!(w > 0)) return "矩形的宽度应该大于零！";
  if (!(h > 0)) return "矩形的高度应该大于零！";
  if (!(x > 0)) return "矩形的横坐标应该大于零！";
  if (!(y > 0)) return "矩形的纵坐标应该大于零！";
  if (F(x + w / 2.0) > FigureSize.maxW || F(y + h / 2.0) > FigureSize.maxH) return "矩形超出组合图形区域！";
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
  if (type < 0 || type > 3) throw std::invalid_argument("semicircle type 0 to 3");
  if (!(d >= 0)) return "半圆形的直径应该大于零!";
  if (!(x >= 0)) return "半圆形的横坐标应该大于零！";
  if (!(y >= 0)) return "半圆形的纵坐标应该大于零！";
  const double r = d / 2.0;
  const float W = FigureSize.maxW, H = FigureSize.maxH;
  bool inside = false;
  switch (type) {
    case 0: inside = F(x + r) <= W && F(y + r) <= H; break;
    case 1: inside = F(x + r) <= W && F(y - r) >= 0; break;
    case 2: inside = F(y + r) <= H && F(x - r) >= 0; break;
    case 3: inside = F(y + r) <= H && F(x + r) <= W; break;
  }
  if (!inside) return "半圆形超出组合图形区域！";

  Lists& l = ElementLists;
  const bool up_down = type <= 1;
  std::int16_t& count = up_down ? l.SemiUDCount : l.SemiLRCount;
  if (count >= kMaxElements) return kTooManyMessage;

  const int s = Sign(sign);
  SemiElement e;
  const float off = CentroidOffset(d);
  e.d = d;
  switch (type) {
    case 0: e.xc = x; e.yc = F(y + double(off)); break;
    case 1: e.xc = x; e.yc = F(y - double(off)); break;
    case 2: e.yc = y; e.xc = F(x - double(off)); break;
    case 3: e.yc = y; e.xc = F(x + double(off)); break;
  }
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
  (up_down ? l.semi_ud : l.semi_lr)[++count] = e;
  MarkStored();
  return "";
}

std::string AddTri(float b, float h, float alpha, float x, float y, std::int16_t sign) {
  if (!(b >= 0)) return "三角形的底边长度应该大于零!";
  if (!(h >= 0)) return "三角形的底边上的高应该大于零！";
  if (!(x >= 0)) return "三角形底边中点的横坐标应该大于零！";
  if (!(y >= 0)) return "三角形底边中点的纵坐标应该大于零！";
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
  const double third = h / 3.0;
  e.xc = F(x - third * std::sin(a));
  e.yc = F(y + third * std::cos(a));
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
  l.tri[++l.TriCount] = e;
  MarkStored();
  return "";
}

}  // namespace section
