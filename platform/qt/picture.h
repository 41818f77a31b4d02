// The picture box and the drawing surface behind it: a user scale, the
// graphics methods of the old toolkit (Line, Circle, PSet, Print, Cls), its
// pen, fill and font properties, a kept image (AutoRedraw) and a record of
// every call in scale units with the pen state it used.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include "platform/qt/color.h"
#include "platform/qt/fonts.h"

class QPainter;

namespace platform {

// ScaleMode values.
inline constexpr int vbUser = 0;
inline constexpr int vbTwips = 1;
inline constexpr int vbPoints = 2;
inline constexpr int vbPixels = 3;
inline constexpr int vbCharacters = 4;
inline constexpr int vbInches = 5;
inline constexpr int vbMillimeters = 6;
inline constexpr int vbCentimeters = 7;

// DrawStyle values.
inline constexpr int vbSolid = 0;
inline constexpr int vbDash = 1;
inline constexpr int vbDot = 2;
inline constexpr int vbDashDot = 3;
inline constexpr int vbDashDotDot = 4;
inline constexpr int vbInvisible = 5;
inline constexpr int vbInsideSolid = 6;

// DrawMode values (the pen P combined with the pixel D).
inline constexpr int vbBlackness = 1;   // 0
inline constexpr int vbNotMergePen = 2; // ~(P | D)
inline constexpr int vbMaskNotPen = 3;  // ~P & D
inline constexpr int vbNotCopyPen = 4;  // ~P
inline constexpr int vbMaskPenNot = 5;  // P & ~D
inline constexpr int vbInvert = 6;      // ~D
inline constexpr int vbXorPen = 7;      // P ^ D
inline constexpr int vbNotMaskPen = 8;  // ~(P & D)
inline constexpr int vbMaskPen = 9;     // P & D
inline constexpr int vbNotXorPen = 10;  // ~(P ^ D)
inline constexpr int vbNop = 11;        // D
inline constexpr int vbMergeNotPen = 12;// ~P | D
inline constexpr int vbCopyPen = 13;    // P
inline constexpr int vbMergePenNot = 14;// P | ~D
inline constexpr int vbMergePen = 15;   // P | D
inline constexpr int vbWhiteness = 16;  // 1

// FillStyle values.
inline constexpr int vbFSSolid = 0;
inline constexpr int vbFSTransparent = 1;
inline constexpr int vbHorizontalLine = 2;
inline constexpr int vbVerticalLine = 3;
inline constexpr int vbUpwardDiagonal = 4;
inline constexpr int vbDownwardDiagonal = 5;
inline constexpr int vbCross = 6;
inline constexpr int vbDiagonalCross = 7;

// A point of a graphics method, absolute or (Step) relative to the current point.
struct At {
  double x = 0;
  double y = 0;
  bool step = false;
};
constexpr At Step(double dx, double dy) { return {dx, dy, true}; }

// The B and BF options of Line.
enum class Box { None, B, BF };

struct PenState {
  Color fore_color = 0;
  int draw_width = 1;
  int draw_style = vbSolid;
  int draw_mode = vbCopyPen;
  int fill_style = vbFSTransparent;
  Color fill_color = 0;
  bool operator==(const PenState&) const = default;
};

enum class DrawKind { Line, Box, FilledBox, Circle, PSet, Print, Cls };

// One recorded call, in the scale units of the moment.
struct DrawCall {
  DrawKind kind = DrawKind::Line;
  double x1 = 0, y1 = 0;  // line start, box corner, circle centre, point, text top-left
  double x2 = 0, y2 = 0;  // line end, opposite box corner
  Color color = 0;        // the colour drawn with: the given one or the fore colour
  double radius = 0;      // Circle, in horizontal scale units
  std::optional<double> start, end;  // Circle angles as given (radians)
  double aspect = 1;
  QString text;           // Print, as given
  FontSpec font;          // Print
  PenState pen;
};

// The drawing part of a picture box; a form can carry one as well.
class DrawSurface {
 public:
  DrawSurface();
  virtual ~DrawSurface();
  DrawSurface(const DrawSurface&) = delete;
  DrawSurface& operator=(const DrawSurface&) = delete;

  // --- scale -------------------------------------------------------------
  void Scale(double x1, double y1, double x2, double y2);  // user scale, corners of the area
  void Scale();                                             // back to twips
  int ScaleMode() const { return scale_mode_; }
  void SetScaleMode(int mode);
  double ScaleLeft() const { return scale_left_; }
  double ScaleTop() const { return scale_top_; }
  double ScaleWidth() const;
  double ScaleHeight() const;
  void SetScaleLeft(double v);
  void SetScaleTop(double v);
  void SetScaleWidth(double v);
  void SetScaleHeight(double v);

  // Scale units to pixels of the owning widget (the drawing area may be
  // inset by a border) and back; sizes without the origin.
  double ToPixelX(double x) const;
  double ToPixelY(double y) const;
  double ScaleToPixelsX(double w) const;
  double ScaleToPixelsY(double h) const;
  double FromPixelX(double px) const;
  double FromPixelY(double py) const;

  // --- pen, fill, text ---------------------------------------------------
  Color ForeColor() const { return fore_color_; }
  void SetForeColor(Color c) { fore_color_ = c; }
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color c);  // erases the drawing, like the old toolkit
  Color FillColor() const { return fill_color_; }
  void SetFillColor(Color c) { fill_color_ = c; }
  int FillStyle() const { return fill_style_; }
  void SetFillStyle(int style);
  int DrawWidth() const { return draw_width_; }
  void SetDrawWidth(double pixels);  // rounded half to even; below 1 raises RuntimeError 380
  int DrawStyle() const { return draw_style_; }
  void SetDrawStyle(int style);
  int DrawMode() const { return draw_mode_; }
  void SetDrawMode(int mode);
  bool FontTransparent() const { return font_transparent_; }
  void SetFontTransparent(bool v) { font_transparent_ = v; }
  bool AutoRedraw() const { return auto_redraw_; }
  void SetAutoRedraw(bool v) { auto_redraw_ = v; }
  double CurrentX() const { return current_x_; }
  void SetCurrentX(double x) { current_x_ = x; }
  double CurrentY() const { return current_y_; }
  void SetCurrentY(double y) { current_y_ = y; }
  PenState Pen() const;

  const FontSpec& Font() const { return font_; }
  void SetFont(const FontSpec& f) { font_ = f; }
  std::string FontName() const { return font_.name; }
  void SetFontName(const std::string& name) { font_.name = name; }
  double FontSize() const { return font_.size; }
  void SetFontSize(double points);
  bool FontBold() const { return font_.bold; }
  void SetFontBold(bool v) { font_.bold = v; }
  bool FontItalic() const { return font_.italic; }
  void SetFontItalic(bool v) { font_.italic = v; }
  bool FontUnderline() const { return font_.underline; }
  void SetFontUnderline(bool v) { font_.underline = v; }

  // The background picture; clearing leaves it in place.
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& image);

  // --- graphics methods ---------------------------------------------------
  // Line (x1, y1)-(x2, y2) [, color] [, B | BF]; a Step point is relative to
  // the current point (the second one to the first). Ends at the second point.
  void Line(At p1, At p2, std::optional<Color> color = std::nullopt, Box box = Box::None);
  void Line(double x1, double y1, double x2, double y2, std::optional<Color> color = std::nullopt,
            Box box = Box::None);
  // Line -(x2, y2): from the current point.
  void LineTo(At p2, std::optional<Color> color = std::nullopt, Box box = Box::None);
  void LineTo(double x2, double y2, std::optional<Color> color = std::nullopt, Box box = Box::None);

  // Circle (x, y), radius [, color [, start, end [, aspect]]]. The radius is in
  // horizontal units; angles in radians, counter-clockwise on the screen from
  // 3 o'clock, -2π..2π, a negative angle also draws the radius to that end.
  // Aspect is height / width; the radius is the larger of the two.
  void Circle(At centre, double radius, std::optional<Color> color = std::nullopt,
              std::optional<double> start = std::nullopt, std::optional<double> end = std::nullopt,
              std::optional<double> aspect = std::nullopt);
  void Circle(double x, double y, double radius, std::optional<Color> color = std::nullopt,
              std::optional<double> start = std::nullopt, std::optional<double> end = std::nullopt,
              std::optional<double> aspect = std::nullopt);

  void PSet(At p, std::optional<Color> color = std::nullopt);
  void PSet(double x, double y, std::optional<Color> color = std::nullopt);
  // The colour shown at a point, or -1 outside the drawing area.
  std::int64_t Point(double x, double y) const;

  // Print text at (CurrentX, CurrentY), its top-left corner there. Ending the
  // line moves the current point to the left edge, one text height lower;
  // otherwise (Print text;) it stays at the end of the text.
  void Print(const QString& text = QString(), bool end_line = true);
  void Print(const std::string& text, bool end_line = true);
  void Print(const char* text, bool end_line = true);
  double TextWidth(const QString& text) const;
  double TextWidth(const std::string& text) const { return TextWidth(QString::fromStdString(text)); }
  double TextWidth(const char* text) const { return TextWidth(QString::fromUtf8(text)); }
  double TextHeight(const QString& text) const;
  double TextHeight(const std::string& text) const { return TextHeight(QString::fromStdString(text)); }
  double TextHeight(const char* text) const { return TextHeight(QString::fromUtf8(text)); }

  // Clears the drawing to the back colour and the background picture; keeps
  // pen, fill, font and scale; the current point goes to 0, 0.
  void Cls();

  // The kept image (what AutoRedraw draws on) and what is shown.
  const QImage& Image() const { return image_; }
  const QImage& Displayed() const { return screen_is_image_ ? image_ : screen_; }
  bool SavePng(const QString& path) const;

  // Every call, in order, while KeepDrawLog is on (tests turn it on, read
  // and clear it); a running program keeps none.
  std::vector<DrawCall> draw_log;
  void ClearDrawLog() { draw_log.clear(); }
  static void KeepDrawLog(bool on);

 protected:
  // The drawing area's size in pixels and its offset inside the widget.
  void ResizeSurface(int width, int height);
  void SetSurfaceOffset(int x, int y);
  int SurfaceWidth() const { return width_px_; }
  int SurfaceHeight() const { return height_px_; }
  // Called after something visible changed within `area` (pixels of the
  // drawing area, already cut to it).
  virtual void SurfaceChanged(const QRect& area) { (void)area; }
  // Paints what the area shows within `region` (widget pixels), the area's
  // top-left at `origin`.
  void ShowRegion(QPainter& p, const QRegion& region, const QPoint& origin) const;

 private:
  double UnitsPerTwipX() const;
  double UnitsPerTwipY() const;
  double PixelsPerUnitX() const;
  double PixelsPerUnitY() const;
  double InnerX(double x) const { return (x - scale_left_) * PixelsPerUnitX(); }
  double InnerY(double y) const { return (y - scale_top_) * PixelsPerUnitY(); }
  void FixUserScale();
  void ResetImage();
  QImage& Target();
  // Draws on the target; `bounds` holds everything the call may touch (pixels
  // of the drawing area, before the pen's margin).
  bool Paint(const QRectF& bounds, const std::function<void(QPainter&)>& draw, bool text = false);
  void WholeChanged();
  void Record(DrawCall call);
  void DrawBox(double x1, double y1, double x2, double y2, Color color, Box box);

  int width_px_ = 0, height_px_ = 0;
  int offset_x_ = 0, offset_y_ = 0;
  int scale_mode_ = vbTwips;
  double scale_left_ = 0, scale_top_ = 0;
  double user_width_ = 0, user_height_ = 0;

  Color fore_color_ = vbButtonText;
  Color back_color_ = vbButtonFace;
  Color fill_color_ = 0;
  int fill_style_ = vbFSTransparent;
  int draw_width_ = 1;
  int draw_style_ = vbSolid;
  int draw_mode_ = vbCopyPen;
  bool font_transparent_ = true;
  bool auto_redraw_ = false;
  double current_x_ = 0, current_y_ = 0;
  FontSpec font_;

  QImage picture_;
  QImage image_;
  QImage screen_;
  bool screen_is_image_ = true;
};

// A picture box: a widget whose drawing area is a DrawSurface. Its outer size
// and position are in twips of the container (in the container's scale units
// when that is a picture box). BorderStyle 1 (the default) is a sunken 3-D
// border 2 pixels wide around the drawing area.
class PictureBox : public QWidget, public DrawSurface {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const;
  double Height() const;
  void SetLeft(double v);
  void SetTop(double v);
  void SetWidth(double v);
  void SetHeight(double v);
  void Move(double left, double top, double width, double height);
  int BorderStyle() const { return border_style_; }
  void SetBorderStyle(int style);

  // The box's own Visible setting (it may still be hidden with its container).
  bool Visible() const;
  void SetVisible(bool v) { setVisible(v); }
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool v) { setEnabled(v); }
  // 0 brings the box to the front, 1 sends it to the back.
  void ZOrder(int position = 0);
  void Refresh() { repaint(); }

  // Mouse events: button (1 left, 2 right, 4 middle), shift (1 shift, 2 ctrl,
  // 4 alt), position in the box's scale units.
  std::function<void(int button, int shift, double x, double y)> MouseDown;
  std::function<void(int button, int shift, double x, double y)> MouseUp;
  std::function<void(int button, int shift, double x, double y)> MouseMove;
  std::function<void()> Click;
  std::function<void()> DblClick;
  // Keys while the box has the focus (a click gives it the focus).
  std::function<void(int& key_code, int shift)> KeyDown;
  std::function<void(int& key_code, int shift)> KeyUp;
  std::function<void(int& key_ascii)> KeyPress;
  // A harmless no-op while the box is hidden or disabled.
  void SetFocus();

 protected:
  void SurfaceChanged(const QRect& area) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Place();
  int BorderPixels() const { return border_style_ == 1 ? 2 : 0; }

  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int border_style_ = 1;
  bool double_clicked_ = false;
};

}  // namespace platform
