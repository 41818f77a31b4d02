/*
 * Draws the frame picture's glyphs through PictureBox calls. The twip routines reset the
 * coordinate system with Scale() before drawing. The support glyphs share DrawSupport, which maps
 * twips onto the 500-unit scale through Scale500, places every element along the support's axis
 * and resets afterwards. The arrows build on DrawArrowHead; its Pen call sets the width to 1, so a
 * wider stroke must be set after the head is drawn.
 */
#include "topics/frame/frame_glyphs.h"

#include <cmath>

#include <QString>

#include "platform/qt/services.h"
#include "topics/frame/frame_model.h"
#include "topics/kit/glyphs.h"
#include "topics/kit/sketch.h"

namespace frame {

// Starts at 0, so a load arrow drawn before it is set gets a head of length 0.
std::int16_t ScreenUnit = 0;

namespace {

using platform::Color;
using platform::PictureBox;

double Rad(double degrees) { return degrees * kPi / 180; }

// Components rounded half to even, then R + 256·G + 65536·B (not clamped).
Color ColorOf(double r, double g, double b) {
  const auto n = [](double v) { return static_cast<std::int64_t>(std::nearbyint(v)); };
  // Example: (255, 0, 0) gives 255 and (0, 0, 255) gives 16711680; a red of 256 carries into
  // green.
  return static_cast<Color>(n(r) + 256 * n(g) + 65536 * n(b));
}

void Pen(PictureBox& pic, double width, Color color) {
  // Scale() comes first, so width and drawing are in twips even when DrawText has left the
  // 500-unit scale in place.
  pic.Scale();
  pic.SetDrawWidth(width);
  pic.SetForeColor(color);
  pic.SetDrawMode(platform::vbCopyPen);
}

// The 500-unit scale; twips map onto it by the picture's width.
struct Scale500 {
  double W;
  double operator()(double twips) const { return twips * 500 / W; }
};

Scale500 Set500(PictureBox& pic) { return {kit::draw_func::sketch::SetScale(pic).W}; }

struct Pt {
  double x, y;
};

void Segment(PictureBox& pic, Pt a, Pt b) {
  pic.Line(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x), static_cast<float>(b.y));
}

// A support glyph: its own elements by `kind`, then the ground band.
enum class Support { Pin, Roller, Fixed };

void DrawSupport(PictureBox& pic, Support kind, double x, double y, double angle, double size, Color color) {
  const Scale500 k = Set500(pic);
  const double X = k(x), Y = k(y), S = k(size);
  // Example: size 300 twips on a 10000-twip width gives S = 15 units and T = 10, so the hinge
  // circles have radius 2.
  const double T = 2 * S / 3;
  const double c = std::cos(Rad(angle)), s = std::sin(Rad(angle));
  const double nx = s, ny = -c;
  pic.SetDrawWidth(1);
  pic.SetForeColor(color);
  pic.SetDrawMode(platform::vbCopyPen);
  const Pt anchor{X, Y};
  const auto along = [&](double a) { return Pt{X + a * c, Y + a * s}; };
  Pt base = anchor;
  switch (kind) {
    case Support::Pin: {
      // Pin: a hinge circle at the anchor and two legs to points T/2 either side of the axis at
      // distance T, where the band goes.
      base = along(T);
      pic.Circle(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(T / 5));
      Segment(pic, anchor, {base.x + T / 2 * nx, base.y + T / 2 * ny});
      Segment(pic, anchor, {base.x - T / 2 * nx, base.y - T / 2 * ny});
      break;
    }
    case Support::Roller: {
      // Roller: a hinge circle, a link from 3T/5 back to T/5, and a second circle at 4T/5 whose
      // radius T/5 reaches the band at T.
      base = along(T);
      pic.Circle(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(T / 5));
      Segment(pic, along(3 * T / 5), along(T / 5));
      const Pt second = along(4 * T / 5);
      pic.Circle(static_cast<float>(second.x), static_cast<float>(second.y), static_cast<float>(T / 5));
      break;
    }
    case Support::Fixed:
      // A fixed support is the band alone, drawn at the anchor itself.
      break;
  }
  kit::glyphs::GroundBand<double>(pic, base.x, base.y, c, s, S);
  pic.Scale();
}

}  // namespace

namespace Draw_Function {

void DrawArrowHead(PictureBox& pic, double x, double y, double angle, double length, const double& red,
                   const double& green, const double& blue) {
  Pen(pic, 1, ColorOf(red, green, blue));
  kit::glyphs::BarbedArrowHead<double>(pic, x, y, std::cos(Rad(angle)), std::sin(Rad(angle)), length);
  pic.Scale();
}

void DrawFixed(PictureBox& pic, double x, double y, double angle, double size, const double& red,
               const double& green, const double& blue) {
  DrawSupport(pic, Support::Fixed, x, y, angle, size, ColorOf(red, green, blue));
}

void DrawRoller(PictureBox& pic, double x, double y, double angle, double size, const double& red,
                const double& green, const double& blue) {
  DrawSupport(pic, Support::Roller, x, y, angle, size, ColorOf(red, green, blue));
}

void DrawLoadArrow(PictureBox& pic, double x, double y, double angle, double length, double red, double green,
                   double blue) {
  // θ = 180 − α is the screen direction from the tip back to the tail: α = 90 (pointing up) gives
  // θ = 90, so the tail lies below the tip.
  const double theta = 180 - angle;
  DrawArrowHead(pic, x, y, theta, ScreenUnit, red, green, blue);
  Pen(pic, 1, ColorOf(red, green, blue));
  pic.SetDrawStyle(platform::vbSolid);
  pic.Line(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + length * std::cos(Rad(theta))),
           static_cast<float>(y + length * std::sin(Rad(theta))));
}

void DrawForceArrow(PictureBox& pic, double x, double y, double angle, double length, double red, double green,
                    double blue) {
  const Color color = ColorOf(red, green, blue);
  Pen(pic, 1, color);
  pic.SetDrawStyle(platform::vbSolid);
  // The tip lies `length` along α, with y subtracted because screen y grows downward: α = 0 and
  // length 800 put the tip 800 right, with a 200-twip head turned back.
  const double fx = x + length * std::cos(Rad(angle)), fy = y - length * std::sin(Rad(angle));
  DrawArrowHead(pic, fx, fy, 180 - angle, length / 4, red, green, blue);
  // Set after the head, whose Pen call set width 1; only the shaft is drawn at width 2.
  pic.SetDrawWidth(2);
  pic.Line(static_cast<float>(x), static_cast<float>(y), static_cast<float>(fx), static_cast<float>(fy));
}

void DrawMomentArc(PictureBox& pic, double x, double y, double mode, double size, double red, double green,
                   double blue) {
  const Color color = ColorOf(red, green, blue);
  Pen(pic, 1, color);
  pic.SetDrawStyle(platform::vbSolid);
  // The head sits on the radius-300 circle: for mode 90 at 36° up and right, otherwise at 240°,
  // down and left; the radius does not follow size.
  if (mode == 90)
    DrawArrowHead(pic, x + 300 * std::cos(kPi / 5), y - 300 * std::sin(kPi / 5), 216, size / 2, red, green, blue);
  else
    DrawArrowHead(pic, x - 300 * std::cos(kPi / 3), y + 300 * std::sin(kPi / 3), 240, size / 2, red, green, blue);
  pic.SetDrawWidth(5);
  pic.Circle(static_cast<float>(x), static_cast<float>(y), 300.0f, std::nullopt, static_cast<float>(kPi / 5),
             static_cast<float>(12.566370616 / 3));
}

void DrawText(PictureBox& pic, double x, double y, const std::string& text, const std::int16_t& size,
              const std::int16_t& red, const std::int16_t& green, const std::int16_t& blue) {
  const Scale500 k = Set500(pic);
  pic.SetFontSize(size);
  pic.SetForeColor(platform::RGB(red, green, blue));
  pic.SetCurrentX(static_cast<float>(k(x)));
  pic.SetCurrentY(static_cast<float>(k(y)));
  pic.Print(QString::fromStdString(text));
}

}  // namespace Draw_Function

namespace Con_SubPro {

void DrawPin(PictureBox& pic, double x, double y, double angle, double size, const double& red,
             const double& green, const double& blue) {
  DrawSupport(pic, Support::Pin, x, y, angle, size, ColorOf(red, green, blue));
}

void ShortWait() {
  const float t0 = platform::Clock();
  // A busy wait; because of fabs, a backward jump of the clock of at least a thousandth also ends
  // it.
  while (std::fabs(platform::Clock() - t0) < 0.001f) {
  }
}

}  // namespace Con_SubPro
}  // namespace frame
