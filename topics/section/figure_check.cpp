/*
 * Decides whether the section model can be drawn on the picture. ScaleOf derives the frame's
 * twips-per-mm scale from the figure and picture sizes, and CurrentScale rebuilds a scale from the
 * DrawRegion and FigureSize globals. ListsDrawable maps every stored element through a Plane built
 * from such a scale, and stops with false at the first point, length or angle that fails its
 * check.
 */
#include "topics/section/figure_check.h"

#include <cmath>
#include <initializer_list>

#include "topics/section/single.h"

namespace section {

// The size of pic2 on a 1024 × 768 screen until the work form sets it.
Region PictureSize{10752, 9792};

namespace {

// Returns true for an empty list and stops at the first value that fails.
bool Fit(std::initializer_list<float> twips) {
  for (float v : twips)
    if (!FitsPicture(v)) return false;
  return true;
}

// Refuses NaN and infinities as well as zero and negative values.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

// The negated comparison also refuses NaN, and width is judged before height.
std::string SizeRefusal(const Figure& size) {
  if (!(size.maxW > 0)) return kWidthMessage;
  if (!(size.maxH > 0)) return kHeightMessage;
  return "";
}

bool DegreesFit(float radians) { return FitsSingle(radians * 180 / 3.1415926); }

bool Drawable(const Plane& p, float x, float y, float across, float up) {
  return Fit({p.X(x), p.Y(y), across * p.cw, up * p.ch});
}

bool Drawable(const Plane& p, const RectElement& e) { return Drawable(p, e.xc, e.yc, e.w, e.h); }

// off is the centroid's distance from the diameter, 2d/(3π), so d 40 gives 8.488. The centre is
// stepped back from the centroid by off, and the radius is scaled by cw in both orientations.
bool Drawable(const Plane& p, const SemiElement& e, bool up_down) {
  const float off = 2 * e.d / 9.4247778f;
  const bool first = e.SemiOrientation == 0;  // upper or left
  if (up_down) {
    const float cy = first ? e.yc - off : e.yc + off;
    return Fit({off, cy}) && Fit({p.X(e.xc), p.Y(cy), e.d / 2 * p.cw});
  }
  const float cx = first ? e.xc + off : e.xc - off;
  return Fit({off, cx}) && Fit({p.X(cx), p.Y(e.yc), e.d / 2 * p.cw});
}

// The base midpoint lies h/3 back from the centroid along the turned height. It is worked out in
// double and checked before narrowing to float. For example, at angle 0 a centroid at (50, 10)
// with h 30 gives (50, 0).
bool Drawable(const Plane& p, const TriElement& e) {
  if (!DegreesFit(e.angle)) return false;
  const double a = e.angle;
  const double bx = e.xc + e.h / 3 * std::sin(a), by = e.yc - e.h / 3 * std::cos(a);
  if (!FitsSingle(bx) || !FitsSingle(by)) return false;
  return Drawable(p, static_cast<float>(bx), static_cast<float>(by), e.b, e.h);
}

// The anchor offsets are added to the frame origin without cw or ch scaling, and the sizes are
// checked as they stand.
bool Drawable(const Plane& p, const SteelElement& e) {
  return DegreesFit(e.angle) &&
         Fit({p.W / 20 + e.anchor_x, 3 * p.H / 5 - e.anchor_y, e.height, e.width, e.second_leg, e.web_thickness,
              e.flange_thickness, e.radius, e.radius1, e.radius2});
}

// Example: a 10752 × 9792 picture with a 100 × 50 figure gives M 100, a region of 5913.6 × 2692.8,
// and 59.136 and 53.856 twips per mm. The raw products are also checked for overflow, because
// dividing by M could bring them back into range. out is written only when both sides pass.
FrameFault ScaleOf(const Figure& size, const Region& picture, FrameScale& out) {
  const float W = picture.width, H = picture.height;
  const float maxW = size.maxW, maxH = size.maxH;
  const float M = maxW > maxH ? maxW : maxH;
  FrameScale s;
  s.region.width = 0.55f * W * maxW / M;
  s.region.height = 0.55f * H * maxH / M;
  s.cha_width = s.region.width / maxW;
  s.cha_height = s.region.height / maxH;
  // The values the frame and its labels are drawn with.
  const float x0 = W / 20, y0 = 3 * H / 5;
  if (!Positive(maxW) || !Positive(s.region.width) || !Positive(s.cha_width) ||
      !std::isfinite(0.55f * W * maxW) || !Fit({s.region.width, x0 + s.region.width}))
    return FrameFault::kWidth;
  if (!Positive(maxH) || !Positive(s.region.height) || !Positive(s.cha_height) ||
      !std::isfinite(0.55f * H * maxH) || !std::isfinite(0.575f * H * maxH) ||
      !Fit({s.region.height, y0 - s.region.height, y0 - 0.575f * H * maxH / M}))
    return FrameFault::kHeight;
  out = s;
  return FrameFault::kNone;
}

// Where a figure side is not above zero, its cha value keeps FrameScale's default.
FrameScale CurrentScale() {
  FrameScale s;
  s.region = DrawRegion;
  if (FigureSize.maxW > 0) s.cha_width = DrawRegion.width / FigureSize.maxW;
  if (FigureSize.maxH > 0) s.cha_height = DrawRegion.height / FigureSize.maxH;
  return s;
}

bool ListsDrawable(const Lists& l, const FrameScale& scale, const Region& picture) {
  const Plane p(scale, picture);
  for (int i = 1; i <= l.RectCount; ++i)
    if (!Drawable(p, l.rect[i])) return false;
  for (int i = 1; i <= l.SemiUDCount; ++i)
    if (!Drawable(p, l.semi_ud[i], true)) return false;
  for (int i = 1; i <= l.SemiLRCount; ++i)
    if (!Drawable(p, l.semi_lr[i], false)) return false;
  for (int i = 1; i <= l.TriCount; ++i)
    if (!Drawable(p, l.tri[i])) return false;
  for (int i = 1; i <= l.SteelCount; ++i)
    if (!Drawable(p, l.steel[i])) return false;
  return true;
}

}  // namespace section
