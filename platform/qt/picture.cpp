/*
 * Implements a drawing surface with a selectable coordinate scale, pen and font state, and
 * graphics methods for lines, boxes, circles, points and text, plus a widget that hosts such a
 * surface. DrawSurface turns scale units into pixels through UnitsPerTwip and PixelsPerUnit plus a
 * pixel offset. It paints each call into either the kept image or a screen copy, chosen by
 * auto_redraw_, and reports the dirtied pixel area through SurfaceChanged. PictureBox takes its
 * geometry from a parent DrawSurface's scale when there is one, and sizes its own surface to its
 * interior inside the border. It repaints only the requested region and raises events with pointer
 * positions in its own scale units.
 */
#include "platform/qt/picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include "platform/qt/application.h"
#include "platform/qt/input.h"
#include "platform/qt/units.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

// Start and end angles of Circle must lie within plus or minus this value.
constexpr double kTwoPi = 2 * std::numbers::pi;
// Beyond this many pixels from the drawing area nothing is drawn (the old
// graphics device ignored such coordinates as well).
constexpr double kFarPixels = 1 << 24;

// Being [[noreturn]] lets callers use these in a bare if without a following return.
[[noreturn]] void InvalidProperty() { throw RuntimeError(380, "属性值无效"); }
[[noreturn]] void InvalidCall() { throw RuntimeError(5, "无效的过程调用或参数"); }

// Throws on the first NaN or infinity. Callers run it before touching any state, so a failing call
// leaves the current position and log unchanged.
void CheckFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) throw RuntimeError(6, "溢出");
  }
}

// A point of a graphics method made absolute: a Step point counts from (from_x, from_y).
QPointF Absolute(At p, double from_x, double from_y) {
  CheckFinite({p.x, p.y});
  const QPointF a = p.step ? QPointF(p.x + from_x, p.y + from_y) : QPointF(p.x, p.y);
  // The sum is checked too: a Step of 1e308 from 1e308 overflows to infinity and is caught here.
  CheckFinite({a.x(), a.y()});
  return a;
}

// Rounds halves toward plus infinity: 2.5 gives 3, -2.5 gives -2.
double Snap(double pixels) { return std::floor(pixels + 0.5); }

// Any mode not listed, vbNop aside, draws with ordinary source-over painting. Paint handles vbNop
// before this is reached.
QPainter::CompositionMode ModeFor(int draw_mode) {
  switch (draw_mode) {
    case vbBlackness: return QPainter::RasterOp_ClearDestination;
    case vbNotMergePen: return QPainter::RasterOp_NotSourceAndNotDestination;
    case vbMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case vbNotCopyPen: return QPainter::RasterOp_NotSource;
    case vbMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case vbInvert: return QPainter::RasterOp_NotDestination;
    case vbXorPen: return QPainter::RasterOp_SourceXorDestination;
    case vbNotMaskPen: return QPainter::RasterOp_NotSourceOrNotDestination;
    case vbMaskPen: return QPainter::RasterOp_SourceAndDestination;
    case vbNotXorPen: return QPainter::RasterOp_NotSourceXorDestination;
    case vbMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case vbMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case vbMergePen: return QPainter::RasterOp_SourceOrDestination;
    case vbWhiteness: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

QBrush FillBrush(int fill_style, Color fill_color) {
  const QColor c = ToQColor(fill_color);
  switch (fill_style) {
    case vbFSSolid: return QBrush(c, Qt::SolidPattern);
    case vbHorizontalLine: return QBrush(c, Qt::HorPattern);
    case vbVerticalLine: return QBrush(c, Qt::VerPattern);
    case vbUpwardDiagonal: return QBrush(c, Qt::BDiagPattern);
    case vbDownwardDiagonal: return QBrush(c, Qt::FDiagPattern);
    case vbCross: return QBrush(c, Qt::CrossPattern);
    case vbDiagonalCross: return QBrush(c, Qt::DiagCrossPattern);
    // Styles other than solid and the six hatches give no brush, so the shape's interior is left
    // untouched.
    default: return QBrush(Qt::NoBrush);
  }
}

// vbInvisible gives no pen at any width.
QPen MakePen(const QColor& c, int width, int style) {
  if (style == vbInvisible) return QPen(Qt::NoPen);
  QPen pen(c);
  pen.setWidth(width);
  // Flat caps and miter joins make a 1-pixel line end exactly on its endpoints. Qt counts dash
  // lengths in pen widths, which here equal pixels.
  if (width <= 1) {
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Dashes of the old graphics device; they apply to 1-pixel lines only.
    switch (style) {
      case vbDash: pen.setDashPattern({18, 6}); break;
      case vbDot: pen.setDashPattern({3, 3}); break;
      case vbDashDot: pen.setDashPattern({9, 6, 3, 6}); break;
      case vbDashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
      default: break;
    }
  } else {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  return pen;
}

// Cuts the segment a-b to the rectangle [lo, hi]; false when nothing is left.
bool ClipSegment(QPointF& a, QPointF& b, double lox, double loy, double hix, double hiy) {
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - lox, hix - a.x(), a.y() - loy, hiy - a.y()};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge is either wholly outside it (q < 0) or unaffected by it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  // The start is copied because a is overwritten before b is computed from it.
  const QPointF a0 = a;
  a = QPointF(a0.x() + t0 * dx, a0.y() + t0 * dy);
  b = QPointF(a0.x() + t1 * dx, a0.y() + t1 * dy);
  return true;
}

QStringList SplitLines(const QString& text) {
  QString t = text;
  // CRLF is replaced first so it counts as one break, not two. A trailing break leaves an empty
  // last line: "a\n" gives ["a", ""].
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  return t.split(u'\n');
}

}  // namespace

// --- DrawSurface ------------------------------------------------------------

DrawSurface::DrawSurface() = default;
DrawSurface::~DrawSurface() = default;

// Twips to units for the fixed modes. Characters are 120 twips wide, with the height handled in
// UnitsPerTwipY. Twips and user scale give 1; user scale never uses this value for its extents.
double DrawSurface::UnitsPerTwipX() const {
  switch (scale_mode_) {
    case vbPoints: return 1.0 / 20;
    case vbPixels: return 1.0 / kTwipsPerPixel;
    case vbCharacters: return 1.0 / 120;
    case vbInches: return 1.0 / 1440;
    case vbMillimeters: return 25.4 / 1440;
    case vbCentimeters: return 2.54 / 1440;
    default: return 1;
  }
}

double DrawSurface::UnitsPerTwipY() const {
  return scale_mode_ == vbCharacters ? 1.0 / 240 : UnitsPerTwipX();
}

double DrawSurface::ScaleWidth() const {
  // In fixed modes the extent follows the pixel size: in vbPixels, width_px_ * kTwipsPerPixel /
  // kTwipsPerPixel gives width_px_.
  return scale_mode_ == vbUser ? user_width_ : width_px_ * kTwipsPerPixel * UnitsPerTwipX();
}

double DrawSurface::ScaleHeight() const {
  return scale_mode_ == vbUser ? user_height_ : height_px_ * kTwipsPerPixel * UnitsPerTwipY();
}

double DrawSurface::PixelsPerUnitX() const {
  if (scale_mode_ != vbUser) return 1.0 / (kTwipsPerPixel * UnitsPerTwipX());
  // A zero user extent gives 0 rather than dividing. Every shown divider by this value checks for
  // 0.
  return user_width_ == 0 ? 0 : width_px_ / user_width_;
}

double DrawSurface::PixelsPerUnitY() const {
  if (scale_mode_ != vbUser) return 1.0 / (kTwipsPerPixel * UnitsPerTwipY());
  return user_height_ == 0 ? 0 : height_px_ / user_height_;
}

// Freezes the current mode's extents as user values, so changing one of ScaleLeft, Top, Width or
// Height keeps the others as they looked. On a zero-size surface this copies a zero extent.
void DrawSurface::FixUserScale() {
  if (scale_mode_ == vbUser) return;
  user_width_ = ScaleWidth();
  user_height_ = ScaleHeight();
  scale_mode_ = vbUser;
}

void DrawSurface::Scale(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
      x1 == x2 || y1 == y2) {
    InvalidProperty();
  }
  scale_mode_ = vbUser;
  scale_left_ = x1;
  scale_top_ = y1;
  // x2 below x1 gives a negative width, which flips the axis through a negative PixelsPerUnitX.
  user_width_ = x2 - x1;
  user_height_ = y2 - y1;
}

void DrawSurface::Scale() { SetScaleMode(vbTwips); }

void DrawSurface::SetScaleMode(int mode) {
  // Setting vbUser keeps the current origin and extents. Any other mode resets the origin to 0.
  if (mode < vbUser || mode > vbCentimeters) InvalidProperty();
  if (mode == vbUser) {
    FixUserScale();
    return;
  }
  scale_mode_ = mode;
  scale_left_ = scale_top_ = 0;
}

void DrawSurface::SetScaleLeft(double v) {
  CheckFinite({v});
  FixUserScale();
  scale_left_ = v;
}

void DrawSurface::SetScaleTop(double v) {
  CheckFinite({v});
  FixUserScale();
  scale_top_ = v;
}

void DrawSurface::SetScaleWidth(double v) {
  if (!std::isfinite(v) || v == 0) InvalidProperty();
  FixUserScale();
  user_width_ = v;
}

void DrawSurface::SetScaleHeight(double v) {
  if (!std::isfinite(v) || v == 0) InvalidProperty();
  FixUserScale();
  user_height_ = v;
}

double DrawSurface::ToPixelX(double x) const { return offset_x_ + InnerX(x); }
double DrawSurface::ToPixelY(double y) const { return offset_y_ + InnerY(y); }
double DrawSurface::ScaleToPixelsX(double w) const { return w * PixelsPerUnitX(); }
double DrawSurface::ScaleToPixelsY(double h) const { return h * PixelsPerUnitY(); }

// Inverse of ToPixelX. It throws rather than divide by a zero scale.
double DrawSurface::FromPixelX(double px) const {
  const double k = PixelsPerUnitX();
  if (k == 0) throw RuntimeError(11, "除数为零");
  return scale_left_ + (px - offset_x_) / k;
}

double DrawSurface::FromPixelY(double py) const {
  const double k = PixelsPerUnitY();
  if (k == 0) throw RuntimeError(11, "除数为零");
  return scale_top_ + (py - offset_y_) / k;
}

void DrawSurface::SetBackColor(Color c) {
  back_color_ = c;
  // Rebuilding the kept image discards everything drawn so far, leaving the new colour with the
  // picture on top.
  ResetImage();
  screen_is_image_ = true;
  WholeChanged();
}

void DrawSurface::SetFillStyle(int style) {
  if (style < vbFSSolid || style > vbDiagonalCross) InvalidProperty();
  fill_style_ = style;
}

void DrawSurface::SetDrawWidth(double pixels) {
  // Values outside plus or minus 32767.5 overflow. Rounding is to even: 1.5 gives 2, 2.5 gives 2,
  // and 0.5 gives 0, which is rejected.
  if (!std::isfinite(pixels) || std::fabs(pixels) > 32767.5) throw RuntimeError(6, "溢出");
  const double n = std::nearbyint(pixels);  // halves to even
  if (n < 1) InvalidProperty();
  draw_width_ = static_cast<int>(n);
}

void DrawSurface::SetDrawStyle(int style) {
  if (style < vbSolid || style > vbInsideSolid) InvalidProperty();
  draw_style_ = style;
}

void DrawSurface::SetDrawMode(int mode) {
  if (mode < vbBlackness || mode > vbWhiteness) InvalidProperty();
  draw_mode_ = mode;
}

void DrawSurface::SetFontSize(double points) {
  // Sizes are accepted only in (0, 2160] points.
  if (!std::isfinite(points) || points <= 0 || points > 2160) InvalidProperty();
  font_.size = points;
}

PenState DrawSurface::Pen() const {
  return {fore_color_, draw_width_, draw_style_, draw_mode_, fill_style_, fill_color_};
}

void DrawSurface::SetPicture(const QImage& image) {
  picture_ = image;
  ResetImage();
  screen_is_image_ = true;
  WholeChanged();
}

void DrawSurface::ResizeSurface(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // An unchanged size returns early, so repeated calls do not wipe the screen copy or trigger a
  // repaint.
  if (width == width_px_ && height == height_px_) return;
  const QImage old = image_;
  width_px_ = width;
  height_px_ = height;
  ResetImage();
  // Earlier drawings are copied to the top left of the new image, so growing keeps them and
  // shrinking crops them. Only the kept image is carried over; the screen copy is replaced on the
  // next draw.
  if (!old.isNull() && !image_.isNull()) {
    QPainter p(&image_);
    p.drawImage(0, 0, old);
  }
  screen_is_image_ = true;
  WholeChanged();
}

void DrawSurface::SetSurfaceOffset(int x, int y) {
  offset_x_ = x;
  offset_y_ = y;
}

void DrawSurface::ResetImage() {
  // A surface with no area holds null images, and every drawing or reading method checks for that.
  if (width_px_ <= 0 || height_px_ <= 0) {
    image_ = QImage();
    screen_ = QImage();
    return;
  }
  image_ = QImage(width_px_, height_px_, QImage::Format_RGB32);
  image_.fill(ToQColor(back_color_));
  if (!picture_.isNull()) {
    QPainter p(&image_);
    p.drawImage(0, 0, picture_);
  }
}

QImage& DrawSurface::Target() {
  // With auto_redraw_ on, drawings go into the kept image, so they survive Cls and resizing.
  if (auto_redraw_) {
    screen_is_image_ = true;  // the window shows the kept image again
    return image_;
  }
  // The first drawing after the kept image was shown copies it, and later drawings go into that
  // copy only.
  if (screen_is_image_) {
    screen_ = image_.copy();
    screen_is_image_ = false;
  }
  return screen_;
}

void DrawSurface::WholeChanged() { SurfaceChanged(QRect(0, 0, width_px_, height_px_)); }

bool DrawSurface::Paint(const QRectF& bounds, const std::function<void(QPainter&)>& draw, bool text) {
  // Returns false when nothing is drawn. Text ignores vbNop and is always painted with
  // source-over, whatever the draw mode.
  if (!text && draw_mode_ == vbNop) return false;
  if (width_px_ <= 0 || height_px_ <= 0) return false;
  // Going back to the kept image shows it all again.
  const bool shows_other = auto_redraw_ && !screen_is_image_;
  QImage& target = Target();
  {
    QPainter p(&target);
    // Antialiasing is off so each pixel is either painted or not, which keeps edges pixel-exact
    // under the raster-op modes.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setCompositionMode(text ? QPainter::CompositionMode_SourceOver : ModeFor(draw_mode_));
    draw(p);
  }
  if (shows_other) {
    WholeChanged();
  } else {
    // The pen's width, its caps and antialiased text may reach past the
    // geometry by a few pixels.
    const int m = draw_width_ + 3;
    // For draw_width_ 1, m is 4: bounds (10,10,5,5) become (6,6,13,13), then are cut to the
    // surface.
    const QRect area = bounds.toAlignedRect().adjusted(-m, -m, m, m) & QRect(0, 0, width_px_, height_px_);
    if (!area.isEmpty()) SurfaceChanged(area);
  }
  return true;
}

namespace {
// One flag for the whole process: switching it affects the logging of every surface, though each
// keeps its own draw_log.
bool keep_draw_log = false;
}  // namespace

void DrawSurface::KeepDrawLog(bool on) { keep_draw_log = on; }

void DrawSurface::Record(DrawCall call) {
  if (!keep_draw_log) return;
  // The pen in effect at call time is stored with each entry.
  call.pen = Pen();
  draw_log.push_back(std::move(call));
}

// --- graphics methods -------------------------------------------------------

void DrawSurface::Line(At p1, At p2, std::optional<Color> color, Box box) {
  CheckFinite({p1.x, p1.y, p2.x, p2.y});
  const QPointF from = Absolute(p1, current_x_, current_y_);
  // A Step second point counts from the resolved first point: Line (1,1)-Step(10,5) ends at
  // (11,6).
  const QPointF to = Absolute(p2, from.x(), from.y());
  const double x1 = from.x(), y1 = from.y(), x2 = to.x(), y2 = to.y();
  const Color c = color.value_or(fore_color_);
  if (box != Box::None) {
    DrawBox(x1, y1, x2, y2, c, box);
  } else {
    DrawCall call;
    call.kind = DrawKind::Line;
    call.x1 = x1, call.y1 = y1, call.x2 = x2, call.y2 = y2;
    call.color = c;
    Record(call);
    QPointF a(Snap(InnerX(x1)), Snap(InnerY(y1)));
    QPointF b(Snap(InnerX(x2)), Snap(InnerY(y2)));
    const double m = draw_width_ + 4;
    // Clipping to the surface plus a margin keeps huge coordinates away from QPainter, while caps
    // just outside the edge still show.
    if (ClipSegment(a, b, -m, -m, width_px_ + m, height_px_ + m)) {
      Paint(QRectF(a, b).normalized(), [&](QPainter& p) {
        p.setPen(MakePen(ToQColor(c), draw_width_, draw_style_));
        p.drawLine(QLineF(a, b));
      });
    }
  }
  // The current position moves to the end point even when nothing was painted.
  current_x_ = x2;
  current_y_ = y2;
}

void DrawSurface::Line(double x1, double y1, double x2, double y2, std::optional<Color> color, Box box) {
  Line(At{x1, y1}, At{x2, y2}, color, box);
}

void DrawSurface::LineTo(At p2, std::optional<Color> color, Box box) {
  // The start is the current position taken as absolute, so a Step end counts from it.
  Line(At{current_x_, current_y_}, p2, color, box);
}

void DrawSurface::LineTo(double x2, double y2, std::optional<Color> color, Box box) {
  LineTo(At{x2, y2}, color, box);
}

void DrawSurface::DrawBox(double x1, double y1, double x2, double y2, Color color, Box box) {
  DrawCall call;
  call.kind = box == Box::BF ? DrawKind::FilledBox : DrawKind::Box;
  call.x1 = x1, call.y1 = y1, call.x2 = x2, call.y2 = y2;
  call.color = color;
  Record(call);

  const double m = draw_width_ + 4;
  // Corners are clamped to the same margin Line uses, so an off-surface box still paints its
  // visible part.
  auto clampx = [&](double v) { return std::clamp(Snap(v), -m, width_px_ + m); };
  auto clampy = [&](double v) { return std::clamp(Snap(v), -m, height_px_ + m); };
  double l = clampx(InnerX(x1)), r = clampx(InnerX(x2));
  double t = clampy(InnerY(y1)), b = clampy(InnerY(y2));
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const QColor qc = ToQColor(color);
  // The + 1 includes both edge pixels: l = 2 and r = 5 cover 4 pixels.
  Paint(QRectF(l, t, r - l + 1, b - t + 1), [&](QPainter& p) {
    if (box == Box::BF) {
      p.setPen(Qt::NoPen);
      p.setBrush(qc);
      p.drawRect(QRectF(l, t, r - l + 1, b - t + 1));
      // A 1-pixel filled box needs no outline, because the fill already covers the edge pixels.
      if (draw_width_ > 1 && draw_style_ != vbInvisible) {
        p.setBrush(Qt::NoBrush);
        p.setPen(MakePen(qc, draw_width_, vbSolid));
        p.drawRect(QRectF(l, t, r - l, b - t));
      }
      return;
    }
    QRectF rect(l, t, r - l, b - t);
    if (draw_style_ == vbInsideSolid && draw_width_ > 1) {
      // vbInsideSolid pulls the outline inward by half the width so a thick border stays within
      // the corners: width 5 moves it 2 pixels in.
      const double in = std::floor(draw_width_ / 2.0);
      rect.adjust(in, in, -in, -in);
    }
    // The interior uses the fill style and colour; only the outline uses the given colour.
    p.setBrush(FillBrush(fill_style_, fill_color_));
    p.setPen(MakePen(qc, draw_width_, draw_style_));
    p.drawRect(rect);
  });
}

void DrawSurface::Circle(At centre, double radius, std::optional<Color> color, std::optional<double> start,
                         std::optional<double> end, std::optional<double> aspect) {
  CheckFinite({centre.x, centre.y, radius, start.value_or(0), end.value_or(0), aspect.value_or(1)});
  for (const auto& a : {start, end}) {
    // Angles may exceed 2π only by a 1e-6 tolerance; larger ones are an invalid call.
    if (a && std::fabs(*a) > kTwoPi + 1e-6) InvalidCall();
  }
  const QPointF at = Absolute(centre, current_x_, current_y_);
  const double x = at.x(), y = at.y();
  const Color c = color.value_or(fore_color_);
  DrawCall call;
  call.kind = DrawKind::Circle;
  call.x1 = x, call.y1 = y;
  call.radius = radius;
  call.start = start;
  call.end = end;
  call.aspect = aspect.value_or(1);
  call.color = c;
  Record(call);
  current_x_ = x;
  current_y_ = y;

  const double cx = Snap(InnerX(x)), cy = Snap(InnerY(y));
  // The radius is scaled by the X unit for both axes, and aspect then shortens one of them.
  const double r = std::fabs(radius * PixelsPerUnitX());
  const double k = std::fabs(aspect.value_or(1));
  // An aspect of 1 or less shortens the vertical radius, and above 1 the horizontal: r = 10 with
  // aspect 2 gives rx = 5, ry = 10.
  double rx = k <= 1 ? r : r / k;
  double ry = k <= 1 ? r * k : r;
  // Far-off circles are skipped after the current position and log are updated.
  if (std::fabs(cx) > kFarPixels || std::fabs(cy) > kFarPixels || rx > kFarPixels || ry > kFarPixels) return;
  if (draw_style_ == vbInsideSolid && draw_width_ > 1) {
    const double in = std::floor(draw_width_ / 2.0);
    rx = std::max(0.0, rx - in);
    ry = std::max(0.0, ry - in);
  }
  const QRectF rect(cx - rx, cy - ry, 2 * rx, 2 * ry);
  const QColor qc = ToQColor(c);
  // The union with the centre pixel keeps a zero-radius circle's dirty area non-empty.
  Paint(rect.united(QRectF(cx, cy, 1, 1)), [&](QPainter& p) {
    p.setPen(MakePen(qc, draw_width_, draw_style_));
    if (!start && !end) {
      p.setBrush(FillBrush(fill_style_, fill_color_));
      p.drawEllipse(rect);
      return;
    }
    const double s = std::fabs(start.value_or(0));
    const double e = std::fabs(end.value_or(kTwoPi));
    double sweep = e - s;
    // The arc always sweeps counterclockwise from start to end: start 3π/2 with end π/2 gives -π,
    // wrapped to π.
    if (sweep <= 0) sweep += kTwoPi;
    // A negative angle means a radius line to the centre at that end. Its magnitude is still the
    // angle.
    const bool radius_at_start = start && *start < 0;
    const bool radius_at_end = end && *end < 0;
    const double deg = 180 / std::numbers::pi;
    QPainterPath path;
    if (radius_at_start) {
      path.moveTo(cx, cy);
      path.arcTo(rect, s * deg, sweep * deg);
    } else {
      path.arcMoveTo(rect, s * deg);
      path.arcTo(rect, s * deg, sweep * deg);
    }
    if (radius_at_end) path.lineTo(cx, cy);
    // Only with both radii is the shape a closed pie, and only then is it filled.
    if (radius_at_start && radius_at_end) {
      path.closeSubpath();
      p.setBrush(FillBrush(fill_style_, fill_color_));
    } else {
      p.setBrush(Qt::NoBrush);
    }
    p.drawPath(path);
  });
}

void DrawSurface::Circle(double x, double y, double radius, std::optional<Color> color, std::optional<double> start,
                         std::optional<double> end, std::optional<double> aspect) {
  Circle(At{x, y}, radius, color, start, end, aspect);
}

void DrawSurface::PSet(At pt, std::optional<Color> color) {
  const QPointF at = Absolute(pt, current_x_, current_y_);
  const double x = at.x(), y = at.y();
  const Color c = color.value_or(fore_color_);
  DrawCall call;
  call.kind = DrawKind::PSet;
  call.x1 = x, call.y1 = y;
  call.color = c;
  Record(call);
  current_x_ = x;
  current_y_ = y;
  const double px = Snap(InnerX(x)), py = Snap(InnerY(y));
  // Points more than one pen width past any edge are skipped after updating the current position.
  if (px < -draw_width_ || py < -draw_width_ || px > width_px_ + draw_width_ || py > height_px_ + draw_width_) return;
  Paint(QRectF(px, py, 1, 1), [&](QPainter& p) {
    // A 1-pixel point is a filled 1x1 rectangle; wider pens draw a round dot of that width.
    if (draw_width_ <= 1) {
      p.setPen(Qt::NoPen);
      p.setBrush(ToQColor(c));
      p.drawRect(QRectF(px, py, 1, 1));
    } else {
      QPen pen(ToQColor(c), draw_width_, Qt::SolidLine, Qt::RoundCap);
      p.setPen(pen);
      p.drawPoint(QPointF(px, py));
    }
  });
}

void DrawSurface::PSet(double x, double y, std::optional<Color> color) { PSet(At{x, y}, color); }

std::int64_t DrawSurface::Point(double x, double y) const {
  // -1 marks coordinates that are not finite or fall off the displayed image. Rounding matches
  // Snap, so it reads the pixel PSet writes.
  if (!std::isfinite(x) || !std::isfinite(y)) return -1;
  const double px = std::floor(InnerX(x) + 0.5), py = std::floor(InnerY(y) + 0.5);
  // Reads whichever image the window shows, so drawings made while auto-redraw was off are seen.
  const QImage& shown = Displayed();
  if (shown.isNull() || px < 0 || py < 0 || px >= shown.width() || py >= shown.height()) return -1;
  return FromQColor(QColor(shown.pixel(static_cast<int>(px), static_cast<int>(py))));
}

void DrawSurface::Print(const QString& text, bool end_line) {
  CheckFinite({current_x_, current_y_});
  DrawCall call;
  call.kind = DrawKind::Print;
  call.x1 = current_x_, call.y1 = current_y_;
  call.color = fore_color_;
  call.text = text;
  call.font = font_;
  Record(call);

  const QFont qfont = ToQFont(font_);
  const QFontMetrics fm(qfont);
  // Empty text still yields one empty line, so only the current position moves.
  const QStringList lines = SplitLines(text);
  double x = current_x_, y = current_y_;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString shown = DisplayText(font_, lines[i]);
    if (!shown.isEmpty()) {
      const double px = Snap(InnerX(x)), py = Snap(InnerY(y));
      if (std::fabs(px) < kFarPixels && std::fabs(py) < kFarPixels) {
        // The text's top left sits at (px, py) because the baseline is drawn ascent pixels below.
        const QRectF box(px, py, fm.horizontalAdvance(shown), fm.height());
        Paint(
            box.united(QRectF(fm.boundingRect(shown)).translated(px, py + fm.ascent())),
            [&](QPainter& p) {
              p.setFont(qfont);
              if (!font_transparent_) {
                // Opaque text first fills its cell with the back colour.
                p.fillRect(QRectF(px, py, fm.horizontalAdvance(shown), fm.height()), ToQColor(back_color_));
              }
              p.setPen(ToQColor(fore_color_));
              p.drawText(QPointF(px, py + fm.ascent()), shown);
            },
            true);
      }
    }
    if (i + 1 < lines.size()) {
      // After each line break the next line starts at the left edge of the scale, one line height
      // lower.
      x = scale_left_;
      y += TextHeight(lines[i]);
    } else if (end_line) {
      current_x_ = scale_left_;
      current_y_ = y + TextHeight(lines[i]);
    } else {
      current_x_ = x + TextWidth(lines[i]);
      current_y_ = y;
    }
  }
}

void DrawSurface::Print(const std::string& text, bool end_line) { Print(QString::fromStdString(text), end_line); }
void DrawSurface::Print(const char* text, bool end_line) { Print(QString::fromUtf8(text), end_line); }

double DrawSurface::TextWidth(const QString& text) const {
  const QFontMetrics fm(ToQFont(font_));
  int widest = 0;
  // The width is that of the widest line, measured on the text as DisplayText shows it.
  for (const QString& line : SplitLines(text)) widest = std::max(widest, fm.horizontalAdvance(DisplayText(font_, line)));
  const double k = PixelsPerUnitX();
  if (k == 0) throw RuntimeError(11, "除数为零");
  return widest / k;
}

double DrawSurface::TextHeight(const QString& text) const {
  const QFontMetrics fm(ToQFont(font_));
  const double k = PixelsPerUnitY();
  if (k == 0) throw RuntimeError(11, "除数为零");
  // The height is the number of lines times the font height, so a trailing break counts as an
  // extra line.
  return static_cast<double>(SplitLines(text).size()) * fm.height() / k;
}

void DrawSurface::Cls() {
  DrawCall call;
  call.kind = DrawKind::Cls;
  call.color = back_color_;
  Record(call);
  // With auto-redraw off, the kept image survives and shows again, which removes only what was
  // drawn since. The current position returns to (0,0) in scale units, not to ScaleLeft and
  // ScaleTop.
  if (auto_redraw_) ResetImage();
  screen_is_image_ = true;
  current_x_ = current_y_ = 0;
  WholeChanged();
}

void DrawSurface::ShowRegion(QPainter& p, const QRegion& region, const QPoint& origin) const {
  const QImage& shown = Displayed();
  const QRect area(origin, shown.size());
  for (const QRect& r : region) {
    const QRect part = r & area;
    // Each rectangle is cut to the image placed at origin and read from the image at the matching
    // offset.
    if (!part.isEmpty()) p.drawImage(part.topLeft(), shown, part.translated(-origin));
  }
}

bool DrawSurface::SavePng(const QString& path) const {
  const QImage& shown = Displayed();
  // Returns false for an empty surface or a failed save.
  return !shown.isNull() && shown.save(path, "PNG");
}

// --- PictureBox -------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  // Opaque painting is declared because paintEvent covers every pixel it is asked for. Mouse
  // tracking makes moves without a held button raise MouseMove.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  Place();
}

void PictureBox::SetFocus() {
  // Requests on a hidden or disabled box are ignored.
  if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
}

namespace {

// The drawing surface the box is placed on, in that surface's scale units.
const DrawSurface* Container(const QWidget* parent) {
  const auto* surface = dynamic_cast<const DrawSurface*>(parent);
  // A parent with a zero scale counts as no container, so Place falls back to twips and nothing
  // divides by zero.
  if (!surface || surface->ScaleToPixelsX(1) == 0 || surface->ScaleToPixelsY(1) == 0) return nullptr;
  return surface;
}

bool InScaleUnits(const QWidget* parent) {
  const DrawSurface* surface = Container(parent);
  return surface && surface->ScaleMode() != vbTwips;
}

}  // namespace

// In twips the size is whole pixels, as the old toolkit reported it.
double PictureBox::Width() const {
  // A width of 2.4 pixels' worth of twips is reported as 2 pixels' worth.
  if (InScaleUnits(parentWidget())) return width_;
  return Snap(width_ / kTwipsPerPixel) * kTwipsPerPixel;
}

double PictureBox::Height() const {
  if (InScaleUnits(parentWidget())) return height_;
  return Snap(height_ / kTwipsPerPixel) * kTwipsPerPixel;
}

bool PictureBox::Visible() const {
  // Reports hidden only after an explicit hide; a box inside a hidden parent still reads as
  // visible.
  return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

void PictureBox::SetLeft(double v) { Move(v, top_, width_, height_); }
void PictureBox::SetTop(double v) { Move(left_, v, width_, height_); }
void PictureBox::SetWidth(double v) { Move(left_, top_, v, height_); }
void PictureBox::SetHeight(double v) { Move(left_, top_, width_, v); }

void PictureBox::Move(double left, double top, double width, double height) {
  // All four values are checked before any is stored, so a rejected call leaves the box where it
  // was.
  CheckFinite({left, top, width, height});
  if (width < 0 || height < 0) InvalidProperty();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Place();
}

void PictureBox::SetBorderStyle(int style) {
  if (style != 0 && style != 1) InvalidProperty();
  border_style_ = style;
  Place();
  update();
}

void PictureBox::ZOrder(int position) {
  // Position 0 brings the box to the front; any other value sends it to the back.
  if (position == 0) raise();
  else lower();
}

void PictureBox::Place() {
  int x, y, w, h;
  if (const DrawSurface* surface = Container(parentWidget())) {
    x = static_cast<int>(Snap(surface->ToPixelX(left_)));
    y = static_cast<int>(Snap(surface->ToPixelY(top_)));
    // fabs keeps the size positive when the parent's scale flips an axis.
    w = static_cast<int>(Snap(std::fabs(surface->ScaleToPixelsX(width_))));
    h = static_cast<int>(Snap(std::fabs(surface->ScaleToPixelsY(height_))));
  } else {
    x = static_cast<int>(Snap(left_ / kTwipsPerPixel));
    y = static_cast<int>(Snap(top_ / kTwipsPerPixel));
    w = static_cast<int>(Snap(width_ / kTwipsPerPixel));
    h = static_cast<int>(Snap(height_ / kTwipsPerPixel));
  }
  setGeometry(x, y, w, h);
  // The surface lies inside the border on every side, so its pixel (0,0) is at widget pixel (b,
  // b).
  const int b = BorderPixels();
  SetSurfaceOffset(b, b);
  // ResizeSurface ignores a repeated size, so resizeEvent asking again after setGeometry costs
  // nothing.
  ResizeSurface(w - 2 * b, h - 2 * b);
}

void PictureBox::SurfaceChanged(const QRect& area) {
  const int b = BorderPixels();
  // Surface coordinates are shifted by the border into widget coordinates.
  update(area.translated(b, b));
}

// Only the region asked for is painted: what was drawn since the last paint,
// or what the window system exposed.
void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const int b = BorderPixels();
  const QRect inner = rect().adjusted(b, b, -b, -b);
  // The bevelled border is redrawn only when the requested region reaches outside the interior.
  if (b > 0 && !inner.contains(event->region().boundingRect())) {
    const int w = width(), h = height();
    p.fillRect(rect(), QColor(192, 192, 192));
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(1, 1, w - 2, 1);
    p.drawLine(1, 1, 1, h - 2);
    p.setPen(QColor(223, 223, 223));
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);
  }
  // The interior is copied from the displayed image, cut to the requested region.
  ShowRegion(p, event->region() & inner, QPoint(b, b));
}

void PictureBox::resizeEvent(QResizeEvent*) {
  const int b = BorderPixels();
  ResizeSurface(width() - 2 * b, height() - 2 * b);
}

namespace {

// A pointer position in scale units; 0 on a drawing area without size.
double SafeX(const DrawSurface& s, double px) {
  // The guard keeps FromPixelX from throwing inside an event handler on a zero-size scale.
  return s.ScaleToPixelsX(1) == 0 ? 0 : s.FromPixelX(px);
}
double SafeY(const DrawSurface& s, double py) {
  return s.ScaleToPixelsY(1) == 0 ? 0 : s.FromPixelY(py);
}

}  // namespace

void PictureBox::mousePressEvent(QMouseEvent* event) {
  // Each press clears the double-click flag, so a later release can raise Click again.
  double_clicked_ = false;
  Raise(MouseDown, ButtonOf(event), ShiftOf(event->modifiers()), SafeX(*this, event->position().x()),
        SafeY(*this, event->position().y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  Raise(MouseUp, ButtonOf(event), ShiftOf(event->modifiers()), SafeX(*this, event->position().x()),
        SafeY(*this, event->position().y()));
  // Qt sends press, release, double-click, release: the first release raises Click, and the flag
  // stops the second from doing so. Releases outside the box raise no Click.
  if (!double_clicked_ && rect().contains(event->position().toPoint())) Raise(Click);
  double_clicked_ = false;
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*) {
  double_clicked_ = true;
  Raise(DblClick);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  Raise(MouseMove, ButtonOf(event), ShiftOf(event->modifiers()), SafeX(*this, event->position().x()),
        SafeY(*this, event->position().y()));
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
  // KeyDown is raised before KeyPress. Either is skipped when its code is 0.
  if (int code = KeyCodeOf(event)) Raise(KeyDown, code, ShiftOf(event->modifiers()));
  if (int ascii = KeyAsciiOf(event)) Raise(KeyPress, ascii);
  // Accepting the event keeps it from reaching the parent widget.
  event->accept();
}

void PictureBox::keyReleaseEvent(QKeyEvent* event) {
  if (int code = KeyCodeOf(event)) Raise(KeyUp, code, ShiftOf(event->modifiers()));
  event->accept();
}

}  // namespace platform
