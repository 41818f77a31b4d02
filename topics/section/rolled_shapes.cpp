// The pickers' stores: a row of a rolled-shape table, placed and turned, as a
// SteelElement. Table units: cm² (× 100), cm⁴ (× 10000), cm (× 10).
#include <cmath>
#include <optional>

#include "topics/section/figure_check.h"
#include "topics/section/section_core.h"
#include "topics/section/single.h"

namespace section {
namespace {

float F(double v) { return ToSingle(v); }

// A value a shape needs (a row's field, a stored size or moment): a finite
// number, above zero unless it may be 0.
bool Usable(float v, bool may_be_zero = false) { return std::isfinite(v) && (v > 0 || (may_be_zero && v == 0)); }

// A copy of the slot the shape goes into, or nullptr when the list is full.
// Fields a kind does not use keep what the slot held.
std::optional<SteelElement> NextSlot() {
  const Lists& l = ElementLists;
  if (l.SteelCount >= kMaxElements) return std::nullopt;
  return l.steel[l.SteelCount + 1];
}

// The shape stored when every value is a finite single, the shape is one a
// file may hold (Refusal) and it can be drawn at its anchor on the picture;
// "" then, else kTooLargeMessage or kNoShapeMessage.
std::string Store(const SteelElement& e, float X, float Y) {
  if (!AllFinite({X, Y, e.xc, e.yc, e.angle, e.A, e.Ix, e.Iy, e.Ixy, e.Ayc, e.Axc, e.height, e.width, e.second_leg,
                  e.web_thickness, e.flange_thickness, e.radius, e.radius1, e.radius2, e.anchor_x, e.anchor_y}))
    return kTooLargeMessage;
  if (std::string refused = Refusal(e); !refused.empty()) return refused;
  const FrameScale scale = CurrentScale();
  if (!Drawable(Plane(scale, PictureSize), e)) return kTooLargeMessage;
  Lists& l = ElementLists;
  l.steel[++l.SteelCount] = e;
  DataPresent = -1;
  return "";
}

void Place(SteelElement& e, std::int16_t kind, float X, float Y, float cw, float ch) {
  e.kind = kind;
  e.anchor_x = F(double(X) * cw);
  e.anchor_y = F(double(Y) * ch);
}

void FirstMoments(SteelElement& e) {
  e.Ayc = F(double(e.A) * e.yc);
  e.Axc = F(double(e.A) * e.xc);
}

}  // namespace

std::string Refusal(const SteelElement& e) {
  bool drawable = false;
  switch (e.kind) {
    case kIBeam:
      drawable = Usable(e.height) && Usable(e.width) && Usable(e.web_thickness) && Usable(e.radius1, true) &&
                 Usable(e.radius2, true);
      break;
    case kChannel:
      drawable = Usable(e.height) && Usable(e.width) && Usable(e.web_thickness) && Usable(e.flange_thickness) &&
                 Usable(e.radius, true) && Usable(e.radius1, true);
      break;
    case kAngle:
      drawable = Usable(e.width) && Usable(e.second_leg) && Usable(e.web_thickness) && Usable(e.radius, true);
      break;
  }
  const double Ixy = e.Ixy;
  if (!drawable || !Usable(e.A) || !Usable(e.Ix) || !Usable(e.Iy) || !(Ixy * Ixy <= double(e.Ix) * e.Iy))
    return kNoShapeMessage;
  return "";
}

std::string AddIBeam(const IBeamRow& r, float X, float Y, float cw, float ch) {
  if (!Usable(r.Height) || !Usable(r.Width) || !Usable(r.Thick) || !Usable(r.Radius1, true) ||
      !Usable(r.Radius2, true) || !Usable(r.AREA_I) || !Usable(r.Ix) || !Usable(r.Iy))
    return kNoShapeMessage;
  std::optional<SteelElement> slot = NextSlot();
  if (!slot) return kTooManyMessage;
  SteelElement& e = *slot;
  Place(e, kIBeam, X, Y, cw, ch);
  e.height = F(double(r.Height) * ch);
  e.width = F(double(r.Width) * cw);
  e.web_thickness = F(double(r.Thick) * cw);
  e.radius1 = F(double(r.Radius1) * cw);
  e.radius2 = F(double(r.Radius2) * cw);
  e.xc = X;
  e.yc = Y;
  e.A = F(100.0 * r.AREA_I);
  e.Ix = F(10000.0 * r.Ix);
  e.Iy = F(10000.0 * r.Iy);
  e.angle = 0;
  e.Ixy = 0;
  FirstMoments(e);
  return Store(e, X, Y);
}

std::string AddChannel(const ChannelRow& r, float X, float Y, float alpha, float cw, float ch) {
  if (!Usable(r.height) || !Usable(r.width) || !Usable(r.thick) || !Usable(r.thick2) || !Usable(r.radius, true) ||
      !Usable(r.radius2, true) || !Usable(r.area) || !Usable(r.Ix) || !Usable(r.Iy) || !Usable(r.Dis_Z))
    return kNoShapeMessage;
  std::optional<SteelElement> slot = NextSlot();
  if (!slot) return kTooManyMessage;
  SteelElement& e = *slot;
  Place(e, kChannel, X, Y, cw, ch);
  e.height = F(double(r.height) * ch);
  e.width = F(double(r.width) * cw);
  e.web_thickness = F(double(r.thick) * cw);
  e.flange_thickness = F(double(r.thick2) * ch);
  e.radius = F(double(r.radius) * cw);
  e.radius1 = F(double(r.radius2) * cw);
  e.angle = F(alpha * kPi / 180);
  const double a = e.angle;
  const double c = std::cos(a), s = std::sin(a);
  const double Ix = 10000.0 * r.Ix, Iy = 10000.0 * r.Iy, dist = 10.0 * r.Dis_Z;
  e.A = F(100.0 * r.area);
  e.xc = F(X + dist * c);
  e.yc = F(Y + dist * s);
  e.Ix = F(c * c * Ix + s * s * Iy);
  e.Iy = F(s * s * Ix + c * c * Iy);
  e.Ixy = F((Iy - Ix) / 2 * std::sin(2 * a));
  FirstMoments(e);
  return Store(e, X, Y);
}

std::string AddAngle(const AngleRow& r, float X, float Y, float alpha, float cw, float ch) {
  if (!Usable(r.Width) || !Usable(r.Thick) || !Usable(r.Radius, true) || !Usable(r.Area) || !Usable(r.Ix) ||
      !Usable(r.Ix0) || !Usable(r.Iy0) || !Usable(r.Z_dis))
    return kNoShapeMessage;
  std::optional<SteelElement> slot = NextSlot();
  if (!slot) return kTooManyMessage;
  SteelElement& e = *slot;
  Place(e, kAngle, X, Y, cw, ch);
  e.width = F(double(r.Width) * cw);
  e.second_leg = F(double(r.Width) * ch);
  e.web_thickness = F(double(r.Thick) * cw);
  e.radius = F(double(r.Radius) * cw);
  e.angle = F((double(alpha) - 45) * kPi / 180);
  const double a = e.angle;
  const double I = 10000.0 * r.Ix;
  const double P = (10000.0 * r.Ix0 - 10000.0 * r.Iy0) / 2;
  const double dist = 10.0 * r.Z_dis;
  e.A = F(100.0 * r.Area);
  e.xc = F(X + dist * std::cos(a + kPi / 4) * std::sqrt(2.0));
  e.yc = F(Y + dist * std::sin(a + kPi / 4) * std::sqrt(2.0));
  e.Ix = F(I + P * std::sin(2 * a));
  e.Iy = F(I - P * std::sin(2 * a));
  e.Ixy = F(P * std::cos(2 * a));
  FirstMoments(e);
  return Store(e, X, Y);
}

}  // namespace section
