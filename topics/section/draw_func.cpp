/*
 * Draws the cross-section program's shapes: each function sets the kit's sketch scale and pen with
 * SetUp, maps its inputs through the Sketch's X and Y, and draws with the picture's Line and
 * Circle. Turned shapes are built in a local frame: Place gives a Turned holding the origin and
 * the cosine and sine of phi, Segment and Arc carry local (u, v) points onto the picture, and Arc
 * adds phi to its angles and wraps them into 0..2π.
 */
#include "topics/section/draw_func.h"

#include <cmath>

#include "topics/kit/sketch.h"

namespace section::draw_func {

using platform::Color;
using namespace kit::draw_func::sketch;

namespace {

constexpr double kPi = 3.1415926;
constexpr double kTwoPi = 6.2831852;

// An angle outside 0..2π brought into it; one inside stays as it is, so an
// arc passing angle 0 is drawn as one piece from its start round to its end.
double Wrapped(double a) {
  // Angles already in range pass unchanged, so an end of 2π stays 2π. Worked: a channel turned
  // 200° moves its fillet from own 100°..180° to 300°..380°, wrapped to 300°..20°, start above
  // end, one arc across 0.
  if (a >= 0 && a <= kTwoPi) return a;
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// A shape's own frame placed at (X, Y) and turned by phi (radians): u along
// phi, v along phi + 90°, both in units.
struct Turned {
  double X, Y, c, s, phi;
  double Px(double u, double v) const { return X + u * c - v * s; }
  // The picture's y grows downward, hence the minus: for phi 0 the point (0, H) lies H above Y,
  // and for phi 90 it lies H left of X.
  double Py(double u, double v) const { return Y - u * s - v * c; }
};

Turned Place(float X, float Y, float phi_degrees) {
  const double phi = Radians(phi_degrees);
  return {X, Y, std::cos(phi), std::sin(phi), phi};
}

void Segment(PictureBox& pic, const Turned& f, double u1, double v1, double u2, double v2, Color c) {
  pic.Line(f.Px(u1, v1), f.Py(u1, v1), f.Px(u2, v2), f.Py(u2, v2), c);
}

void Arc(PictureBox& pic, const Turned& f, double u, double v, double r, double from, double to, Color c) {
  pic.Circle(f.Px(u, v), f.Py(u, v), r, c, Wrapped(from + f.phi), Wrapped(to + f.phi));
}

}  // namespace

void DrawBox(PictureBox& pic, float x, float y, float w, float h, float pen_width, const std::int16_t& red,
             const std::int16_t& green, const std::int16_t& blue) {
  const Color c = ColorOf(red, green, blue);
  const Sketch k = SetUp(pic, pen_width, c);
  pic.SetFillColor(c);
  pic.SetFillStyle(platform::vbFSTransparent);
  const double X = k.X(x), Y = k.Y(y), Bw = k.X(w), Bh = k.Y(h);
  // No colour is passed, so the outline takes the fore colour SetUp set, and the transparent fill
  // leaves the inside open.
  pic.Line(X - Bw / 2, Y - Bh / 2, X + Bw / 2, Y + Bh / 2, std::nullopt, platform::Box::B);
}

void DrawISection(PictureBox& pic, float x, float y, float h, float b, float t, float radius1, float r,
                  const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue) {
  const Color c = ColorOf(red, green, blue);
  const Sketch k = SetUp(pic, 1, c);
  const Turned f = Place(k.X(x), k.Y(y), 0);
  const double H = k.Y(h), B = k.X(b), T = k.X(t), R = k.X(r);
  (void)k.X(radius1);
  const double theta = std::atan(4.0);
  // Worked for h 200, b 100, t 10, r 8 at (250, 250): cos θ is 1/√17, so yF = 100 - 12.5 - 6.246 =
  // 81.254. Then xA = 13 puts the upper left fillet centre at (237, 168.746), and xB = 11.06, yB =
  // 89.015 mark where the fillet meets the sloped flange face.
  const double yF = H / 2 - B / 8 - (R / std::cos(theta) - R) / 4;
  const double xA = T / 2 + R;
  const double xB = T / 2 + R - R * std::cos(theta);
  const double yB = yF + R * std::sin(theta);
  for (const double v : {H / 2, -H / 2}) Segment(pic, f, -B / 2, v, B / 2, v, c);
  for (const double su : {-1.0, 1.0})
    for (const double sv : {1.0, -1.0}) Segment(pic, f, su * B / 2, sv * H / 2, su * xB, sv * yB, c);
  // Each fillet spans θ from the horizontal, so one end meets the web face at ±T/2 and the other
  // the sloped face at (±xB, ±yB).
  Arc(pic, f, -xA, yF, R, 0, theta, c);
  Arc(pic, f, -xA, -yF, R, kTwoPi - theta, kTwoPi, c);
  Arc(pic, f, xA, yF, R, kPi - theta, kPi, c);
  Arc(pic, f, xA, -yF, R, kPi, kPi + theta, c);
  for (const double u : {-T / 2, T / 2}) Segment(pic, f, u, yF, u, -yF, c);
}

void DrawArc(PictureBox& pic, float x, float y, float rho, float start, float end, float pen_width,
             const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue) {
  const Color c = ColorOf(red, green, blue);
  const Sketch k = SetUp(pic, pen_width, c);
  // The radius maps by the width; 270 to 360 wraps to 3π/2..2π, one quarter.
  pic.Circle(k.X(x), k.Y(y), k.X(rho), c, Wrapped(Radians(start)), Wrapped(Radians(end)));
}

void DrawIsoTriangle(PictureBox& pic, float x, float y, float b, float h, float phi, float pen_width,
                     const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue) {
  const Sketch k = SetUp(pic, pen_width, ColorOf(red, green, blue));
  const Turned f = Place(k.X(x), k.Y(y), phi);
  const double B = k.X(b), H = k.Y(h);
  pic.Line(f.Px(-B / 2, 0), f.Py(-B / 2, 0), f.Px(B / 2, 0), f.Py(B / 2, 0));
  pic.LineTo(f.Px(0, H), f.Py(0, H));
  pic.LineTo(f.Px(-B / 2, 0), f.Py(-B / 2, 0));
}

void DrawChannel(PictureBox& pic, float x, float y, float h, float b, float t1, float t2, float r, float phi,
                 const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue) {
  const Color c = ColorOf(red, green, blue);
  const Sketch k = SetUp(pic, 1, c);
  const Turned f = Place(k.X(x), k.Y(y), phi);
  const double H = k.Y(h), B = k.X(b), T1 = k.X(t1), T2 = k.X(t2), R = k.X(r);
  const double a10 = 31.415926 / 180, a100 = 314.15926 / 180, a260 = 816.814076 / 180;
  // The fillet about (T1 + R, vW) runs from 100° to 180°, so its 180° end meets the web face at
  // (T1, vW) and its 100° end lands at (uF, vF), where the sloped flange face from the tip (B,
  // H/2) arrives. For h 200, t2 12, r 8 that gives vF = 84.4 and vW = 76.52.
  const double vW = H / 2 - 1.3 * T2 - R * std::cos(a10);
  const double uF = T1 + (1 - std::sin(a10)) * R;
  const double vF = H / 2 - 1.3 * T2;
  Segment(pic, f, 0, H / 2, 0, -H / 2, c);
  Segment(pic, f, 0, H / 2, B, H / 2, c);
  Segment(pic, f, 0, -H / 2, B, -H / 2, c);
  Segment(pic, f, T1, vW, T1, -vW, c);
  Segment(pic, f, B, H / 2, uF, vF, c);
  Segment(pic, f, B, -H / 2, uF, -vF, c);
  Arc(pic, f, T1 + R, vW, R, a100, kPi, c);
  Arc(pic, f, T1 + R, -vW, R, kPi, a260, c);
}

void DrawAngleSection(PictureBox& pic, float x, float y, float l1, float l2, float t, float r, float phi,
                      const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue) {
  const Color c = ColorOf(red, green, blue);
  const Sketch k = SetUp(pic, 1, c);
  const Turned f = Place(k.X(x), k.Y(y), phi);
  const double L1 = k.Y(l1), L2 = k.X(l2), T = k.X(t), R = k.X(r);
  Segment(pic, f, 0, 0, 0, L1, c);
  Segment(pic, f, 0, 0, L2, 0, c);
  Segment(pic, f, T, T + R, T, L1 - T, c);
  Segment(pic, f, T + R, T, L2 - T, T, c);
  // The root fillet joins both inner faces at T + R; the two radius-T arcs round each leg's end
  // from its inner face to its outer one.
  Arc(pic, f, T + R, T + R, R, kPi, 3 * kPi / 2, c);
  Arc(pic, f, 0, L1 - T, T, 0, kPi / 2, c);
  Arc(pic, f, L2 - T, 0, T, 0, kPi / 2, c);
}

}  // namespace section::draw_func
