// Support symbols of the column sketches.
#include <cmath>

#include "platform/qt/picture.h"
#include "topics/kit/draw_func.h"
#include "topics/kit/glyphs.h"
#include "topics/kit/sketch.h"

namespace kit::draw_func {
namespace {

using platform::Color;
using sketch::Sketch;

// The symbol's axis u (member end into the support) and the cross direction t.
struct Frame {
  // t is u turned by a quarter turn clockwise in the maths sense (tx = uy, ty = −ux). For example,
  // angle 0 gives u = (1, 0) and t = (0, −1).
  double ux, uy, tx, ty;
  explicit Frame(float angle) {
    const float th = sketch::Radians(angle);
    ux = std::cos(th);
    uy = std::sin(th);
    tx = uy;
    ty = -ux;
  }
};

struct P {
  float x, y;
};

// (X, Y) + a·u + b·t in sketch units.
P At(float X, float Y, const Frame& f, double a, double b) {
  return {static_cast<float>(X + a * f.ux + b * f.tx), static_cast<float>(Y + a * f.uy + b * f.ty)};
}

void Segment(PictureBox& pic, P a, P b) { pic.Line(a.x, a.y, b.x, b.y); }

// The base line and hatching with the base centre at c.
void Ground(PictureBox& pic, P c, float S, const Frame& f) {
  glyphs::GroundBand<float>(pic, c.x, c.y, f.ux, f.uy, S);
}

struct Symbol {
  Sketch k;
  float X, Y, S;
  Frame f;
};

// Sets the scale and pen on every call, then converts the position and size to sketch units. The
// size is scaled by W, the same way as x.
Symbol Begin(PictureBox& pic, float x, float y, float angle, float size, float red, float green, float blue) {
  const Color c = sketch::ColorOf(red, green, blue);
  const Sketch k = sketch::SetUp(pic, 1, c);
  return {k, k.X(x), k.Y(y), k.S(size), Frame(angle)};
}

}  // namespace

// A fixed support is only the ground band, with its centre on the point.
void DrawFixed(PictureBox& pic, float x, float y, float angle, float size, const float& red, const float& green,
               const float& blue) {
  const Symbol s = Begin(pic, x, y, angle, size, red, green, blue);
  Ground(pic, {s.X, s.Y}, s.S, s.f);
}

// The apex sits on the point. Its two sides reach depth w = 2S/3 at ±w/2 across, and the ground
// lies at the base's centre. For example, S = 30 gives corners at 20 along u and ±10 across.
void DrawPin(PictureBox& pic, float x, float y, float angle, float size, const float& red, const float& green,
             const float& blue) {
  const Symbol s = Begin(pic, x, y, angle, size, red, green, blue);
  const float w = 2 * s.S / 3;
  const P apex{s.X, s.Y};
  Segment(pic, apex, At(s.X, s.Y, s.f, w, w / 2));
  Segment(pic, apex, At(s.X, s.Y, s.f, w, -w / 2));
  Ground(pic, At(s.X, s.Y, s.f, w, 0), s.S, s.f);
}

// A narrower triangle, reaching to w/2 at ±0.35·w, ends on a cross bar 2S/3 long. A wheel of
// radius w/5 sits at 3w/4, and the ground lies at w.
void DrawRoller(PictureBox& pic, float x, float y, float angle, float size, const float& red, const float& green,
                const float& blue) {
  const Symbol s = Begin(pic, x, y, angle, size, red, green, blue);
  const float w = 2 * s.S / 3;
  const P apex{s.X, s.Y};
  Segment(pic, apex, At(s.X, s.Y, s.f, w / 2, 0.35 * w));
  Segment(pic, apex, At(s.X, s.Y, s.f, w / 2, -0.35 * w));
  Segment(pic, At(s.X, s.Y, s.f, w / 2, -s.S / 3), At(s.X, s.Y, s.f, w / 2, s.S / 3));
  const P wheel = At(s.X, s.Y, s.f, 3 * w / 4, 0);
  pic.Circle(wheel.x, wheel.y, w / 5);
  Ground(pic, At(s.X, s.Y, s.f, w, 0), s.S, s.f);
}

void DrawSlide(PictureBox& pic, float x, float y, float angle, float size, const float& red, const float& green,
               const float& blue) {
  const Symbol s = Begin(pic, x, y, angle, size, red, green, blue);
  const float S = s.S;
  const P c1 = At(s.X, s.Y, s.f, 0, S / 3);
  const P c2 = At(s.X, s.Y, s.f, 0.8 * S, -S / 3);
  // Box::B draws the outline of the rectangle from c1 to c2, from S/3 on one side of the axis to
  // 0.8·S along it.
  pic.Line(c1.x, c1.y, c2.x, c2.y, std::nullopt, platform::Box::B);
  const float r = S / 15;
  // Four wheels of radius S/15, two on each long side, at 4S/15 and 8S/15 along the axis.
  for (const auto& [a, b] : {std::pair{4 * S / 15, -2 * S / 5}, std::pair{8 * S / 15, -2 * S / 5},
                             std::pair{4 * S / 15, 2 * S / 5}, std::pair{8 * S / 15, 2 * S / 5}}) {
    const P w = At(s.X, s.Y, s.f, a, b);
    pic.Circle(w.x, w.y, r);
  }
  // The walls, placed in twips.
  const float d = size;
  // The walls use the caller's units because DrawFixed converts to the sketch scale itself; sketch
  // units passed here would be scaled twice.
  const double off = 4 * d / 9 + 20;
  const auto wall = [&](double side, float wall_angle) {
    DrawFixed(pic, static_cast<float>(x + 0.4 * d * s.f.ux + side * off * s.f.tx),
              static_cast<float>(y + 0.4 * d * s.f.uy + side * off * s.f.ty), wall_angle, size, red, green, blue);
  };
  // One wall on each side, off across the axis and 0.4·size along it, turned 90 and 270 degrees
  // from the symbol.
  wall(-1, angle + 90);
  wall(+1, angle + 270);
}

}  // namespace kit::draw_func
