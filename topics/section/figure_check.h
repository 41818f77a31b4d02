// What the work form derives from the model to draw it: the frame's scale,
// each element's points and lengths in twips. An element is kept only when
// all of these are finite singles the drawing primitives can map.
#pragma once

#include "topics/section/section_core.h"

namespace section {

// A figure point (mm) on the picture (twips), as the work form maps it.
struct Plane {
  float W, H;    // the picture, twips
  float cw, ch;  // twips per mm across and up
  Plane(const FrameScale& s, const Region& picture)
      : W(picture.width), H(picture.height), cw(s.cha_width), ch(s.cha_height) {}
  float X(float x) const { return W / 20 + x * cw; }
  float Y(float y) const { return 3 * H / 5 - y * ch; }
};

bool Drawable(const Plane& p, const RectElement& e);
bool Drawable(const Plane& p, const SemiElement& e, bool up_down);
bool Drawable(const Plane& p, const TriElement& e);
bool Drawable(const Plane& p, const SteelElement& e);
// A point with a length across and one up, as a panel draws what it stores.
bool Drawable(const Plane& p, float x, float y, float across, float up);
// Radians as the figure turns its shapes in degrees.
bool DegreesFit(float radians);

}  // namespace section
