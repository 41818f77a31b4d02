/*
 * Implements the old toolkit's controls on Qt widgets. ControlBase, which each control here builds
 * on, keeps position and size in container units along with the colours and font. It turns them
 * into pixel geometry, Qt fonts and palettes, and maps Qt mouse, key and focus events onto the
 * control's own handlers through Raise. Each control class sets its default size and raises Click,
 * Change and DblClick from Qt signals or its own mouse code; a quiet_ flag held around
 * programmatic changes keeps those signals from raising events. The form's default and cancel
 * buttons are Form pointers that CommandButton sets and PressFormButton follows.
 */
#include "platform/qt/controls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include "platform/qt/application.h"
#include "platform/qt/form.h"
#include "platform/qt/input.h"
#include "platform/qt/picture.h"
#include "platform/qt/units.h"

namespace platform {
namespace {

// Rounds to the nearest pixel with halves going up: 2.5 becomes 3 and -2.5 becomes -2, since
// floor(-2.0) is -2.
int Snap(double pixels) { return static_cast<int>(std::floor(pixels + 0.5)); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// These reasons mean another window became active or a popup opened; OnFocusOut ignores them, so
// switching windows is not a loss of focus.
bool IsActivation(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// Right-justify and center map to Qt; left-justify and any unknown value align left.
Qt::Alignment HorizontalAlignment(int alignment) {
  switch (alignment) {
    case vbRightJustify: return Qt::AlignRight;
    case vbCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// Raises error 6 on any NaN or infinity. Move calls it first because a NaN width would pass its
// "width < 0" check, since every comparison with NaN is false.
void CheckFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) throw RuntimeError(6, "溢出");
}

// A raised (or, pressed, sunken) 3-D bevel two pixels wide.
void DrawBevel(QPainter& p, const QRect& r, bool sunken) {
  // The four shades of the classic 3-D look: white, light grey, shadow grey and black.
  const QColor light(255, 255, 255), face_light(223, 223, 223), shadow(128, 128, 128), dark(0, 0, 0);
  const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
  // Draws one rectangular ring, inset pixels in from the edge: top and left in the first colour,
  // then bottom and right in the second, which overdraw the bottom-left and top-right corners.
  auto edge = [&](const QColor& top_left, const QColor& bottom_right, int inset) {
    p.setPen(top_left);
    p.drawLine(l + inset, t + inset, rr - inset, t + inset);
    p.drawLine(l + inset, t + inset, l + inset, b - inset);
    p.setPen(bottom_right);
    p.drawLine(l + inset, b - inset, rr - inset, b - inset);
    p.drawLine(rr - inset, t + inset, rr - inset, b - inset);
  };
  // When sunken, the dark shade is on the outer top-left and white on the outer bottom-right, the
  // reverse of raised, so a pressed button looks pushed in; the inner ring does the same with the
  // greys.
  if (sunken) {
    edge(dark, light, 0);
    edge(shadow, face_light, 1);
  } else {
    edge(light, dark, 0);
    edge(face_light, shadow, 1);
  }
}

}  // namespace

// --- ControlBase -------------------------------------------------------------

ControlBase::ControlBase(QWidget* self) : self_(self), fore_color_(vbButtonText), back_color_(vbButtonFace) {}

// Drops the form's focus record and its default and cancel pointers to this widget, so none of
// them is left pointing at a destroyed control.
ControlBase::~ControlBase() {
  if (Form* f = ParentForm()) {
    f->ForgetFocus(self_);
    if (f->default_button == self_) f->default_button = nullptr;
    if (f->cancel_button == self_) f->cancel_button = nullptr;
  }
}

// Each single-value setter goes through the four-value Move, so the checks and the pixel placement
// happen in one place.
void ControlBase::SetLeft(double v) { Move(v, top_, width_, height_); }
void ControlBase::SetTop(double v) { Move(left_, v, width_, height_); }
void ControlBase::SetWidth(double v) { Move(left_, top_, v, height_); }
void ControlBase::SetHeight(double v) { Move(left_, top_, width_, v); }
void ControlBase::Move(double left, double top) { Move(left, top, width_, height_); }

// Left and top may be negative, but a negative width or height raises 380. Values are stored in
// container units and turned into pixels by Place.
void ControlBase::Move(double left, double top, double width, double height) {
  CheckFinite({left, top, width, height});
  if (width < 0 || height < 0) throw RuntimeError(380, "属性值无效");
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Place();
}

// Converts the stored units to pixels. Inside a DrawSurface whose scale is nonzero on both axes,
// that surface's scale and origin are used, so a parent with its own scale places children in its
// units. Otherwise the values count as twips, and a width of 1215 becomes 1215 / kTwipsPerPixel
// pixels.
void ControlBase::Place() {
  double x, y, w, h;
  auto* surface = dynamic_cast<DrawSurface*>(self_->parentWidget());
  if (surface && surface->ScaleToPixelsX(1) != 0 && surface->ScaleToPixelsY(1) != 0) {
    x = surface->ToPixelX(left_);
    y = surface->ToPixelY(top_);
    // The scale may be negative, so its magnitude is taken to keep the size positive, while the
    // position keeps its sign through ToPixelX and ToPixelY.
    w = std::fabs(surface->ScaleToPixelsX(width_));
    h = std::fabs(surface->ScaleToPixelsY(height_));
  } else {
    x = left_ / kTwipsPerPixel;
    y = top_ / kTwipsPerPixel;
    w = width_ / kTwipsPerPixel;
    h = height_ / kTwipsPerPixel;
  }
  // placing_ is true only while this setGeometry call runs.
  placing_ = true;
  self_->setGeometry(Snap(x), Snap(y), std::max(0, Snap(w)), std::max(0, Snap(h)));
  placing_ = false;
}

// Gives the inverse of Place's scale, the units one pixel spans, and is used to turn mouse
// positions and fitted sizes back into units. A scale of 0.5 pixel per unit gives 2; without a
// usable surface the result is kTwipsPerPixel.
double ControlBase::UnitsPerPixelX() const {
  auto* surface = dynamic_cast<DrawSurface*>(self_->parentWidget());
  if (surface && surface->ScaleToPixelsX(1) != 0) return std::fabs(1.0 / surface->ScaleToPixelsX(1));
  return kTwipsPerPixel;
}

double ControlBase::UnitsPerPixelY() const {
  auto* surface = dynamic_cast<DrawSurface*>(self_->parentWidget());
  if (surface && surface->ScaleToPixelsY(1) != 0) return std::fabs(1.0 / surface->ScaleToPixelsY(1));
  return kTwipsPerPixel;
}

// Sizes the widget in pixels and stores the matching units, so Width and Height read what is
// shown. Left and top are untouched and nothing goes through Place; at 2 units per pixel, a width
// of 40 stores 80.
void ControlBase::SetPixelSize(int width, int height) {
  width_ = width * UnitsPerPixelX();
  height_ = height * UnitsPerPixelY();
  placing_ = true;
  self_->resize(width, height);
  placing_ = false;
}

// Reads the Visible property, not whether the control is on screen: it counts as visible unless it
// was hidden explicitly, so a control on a form not yet shown still reads true.
bool ControlBase::Visible() const {
  return !(self_->testAttribute(Qt::WA_WState_ExplicitShowHide) && self_->testAttribute(Qt::WA_WState_Hidden));
}

void ControlBase::SetVisible(bool visible) { self_->setVisible(visible); }

// WA_ForceDisabled is set only when this widget itself is disabled, so a control inside a disabled
// container still reports its own setting.
bool ControlBase::Enabled() const { return !self_->testAttribute(Qt::WA_ForceDisabled); }

void ControlBase::SetEnabled(bool enabled) { self_->setEnabled(enabled); }

// Does nothing for a control that is hidden, disabled or cannot take focus.
void ControlBase::SetFocus() {
  if (!self_->isVisible() || !self_->isEnabled()) return;
  if (self_->focusPolicy() == Qt::NoFocus) return;
  QWidget* window = self_->window();
  // Focus takes effect only in the active window, so the control's window is activated first,
  // unless a different window is modal, which must stay active.
  if (QApplication::activeWindow() != window) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window) QApplication::setActiveWindow(window);
  }
  self_->setFocus(Qt::OtherFocusReason);
}

// Also true when focus is on a child of the control, such as the line edit of an editable combo
// box.
bool ControlBase::HasFocus() const {
  QWidget* focus = QApplication::focusWidget();
  return focus && (focus == self_ || self_->isAncestorOf(focus));
}

// Position 0 brings the control in front of its siblings, and any other value sends it behind
// them.
void ControlBase::ZOrder(int position) {
  if (position == 0)
    self_->raise();
  else
    self_->lower();
}

void ControlBase::Refresh() { self_->repaint(); }

void ControlBase::SetForeColor(Color c) {
  fore_color_ = c;
  Restyle();
}

void ControlBase::SetBackColor(Color c) {
  back_color_ = c;
  Restyle();
}

void ControlBase::SetFont(const FontSpec& font) {
  font_ = font;
  Restyle();
}
void ControlBase::SetFontName(const std::string& name) {
  font_.name = name;
  Restyle();
}
void ControlBase::SetFontSize(double points) {
  // Writing the test as !(points > 0) also rejects NaN; allowed sizes are above 0 up to 2048
  // points.
  if (!(points > 0) || points > 2048) throw RuntimeError(380, "属性值无效");
  font_.size = points;
  Restyle();
}
void ControlBase::SetFontBold(bool bold) {
  font_.bold = bold;
  Restyle();
}
void ControlBase::SetFontItalic(bool italic) {
  font_.italic = italic;
  Restyle();
}
void ControlBase::SetFontUnderline(bool underline) {
  font_.underline = underline;
  Restyle();
}

std::string ControlBase::ToolTipText() const { return self_->toolTip().toStdString(); }
void ControlBase::SetToolTipText(const std::string& text) { self_->setToolTip(Q(text)); }

bool ControlBase::TabStop() const { return self_->focusPolicy() != Qt::NoFocus; }
// Off keeps click focus, so Tab skips the control but a click still focuses it.
void ControlBase::SetTabStop(bool stop) {
  if (stop)
    self_->setFocusPolicy(Qt::StrongFocus);
  else
    self_->setFocusPolicy(Qt::ClickFocus);
}

// The control's top-level window as a Form, or null when that window is not a Form.
Form* ControlBase::ParentForm() const { return dynamic_cast<Form*>(self_->window()); }

// Base restyle sets only the font; the subclasses that also set palettes do so in their own
// Restyle.
void ControlBase::Restyle() {
  self_->setFont(ToQFont(font_));
  self_->update();
}

// Converts the pixel position to container units before raising the mouse events. Click and
// DblClick come from here only for controls with raw_click_ set (Label, TextBox, Frame). A left
// release inside the control raises Click, except the release after a double click: DblClick sets
// after_double_ and that release clears it, so a double click gives one Click, then DblClick.
void ControlBase::OnMouse(QMouseEvent* e, QEvent::Type type) {
  const int button = ButtonOf(e);
  const int shift = ShiftOf(e->modifiers());
  const double x = e->position().x() * UnitsPerPixelX();
  const double y = e->position().y() * UnitsPerPixelY();
  switch (type) {
    case QEvent::MouseButtonPress: Raise(MouseDown, button, shift, x, y); break;
    case QEvent::MouseButtonRelease: {
      Raise(MouseUp, button, shift, x, y);
      const bool inside = self_->rect().contains(e->position().toPoint());
      if (raw_click_ && e->button() == Qt::LeftButton && inside && !after_double_) Raise(Click);
      after_double_ = false;
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (raw_click_ && e->button() == Qt::LeftButton) {
        after_double_ = true;
        Raise(DblClick);
      }
      break;
    case QEvent::MouseMove: Raise(MouseMove, button, shift, x, y); break;
    default: break;
  }
}

// GotFocus is raised only when the control is not already the form's active control. Because an
// activation focus-out keeps the control active, returning to the window raises nothing.
void ControlBase::OnFocusIn(QFocusEvent* e) {
  Form* f = ParentForm();
  if (!f) return;
  if (f->ActiveControl() == self_) return;
  (void)e;
  f->NoteFocus(self_);
  Raise(GotFocus);
}

// Losing focus to another window or a popup leaves the control as the form's active control, so no
// LostFocus is raised.
void ControlBase::OnFocusOut(QFocusEvent* e) {
  Form* f = ParentForm();
  if (!f || IsActivation(e->reason())) return;
  if (f->ActiveControl() != self_) return;
  f->ForgetFocus(self_);
  Raise(LostFocus);
}

// Keys without a character raise only KeyDown and return true. The KeyPress handler may change
// key: 0 swallows the key (returns false), and a new code is handed back in replacement. For
// example, 97 changed to 65 leaves replacement 65 for the caller to insert.
bool ControlBase::OnKeyPress(QKeyEvent* e, int& replacement) {
  replacement = 0;
  int code = KeyCodeOf(e);
  if (code) Raise(KeyDown, code, ShiftOf(e->modifiers()));
  const int ascii = KeyAsciiOf(e);
  if (!ascii) return true;
  int key = ascii;
  Raise(KeyPress, key);
  if (key == 0) return false;
  if (key != ascii) replacement = key;
  return true;
}

void ControlBase::OnKeyRelease(QKeyEvent* e) {
  int code = KeyCodeOf(e);
  if (code) Raise(KeyUp, code, ShiftOf(e->modifiers()));
}

// Enter clicks the form's default button and Escape its cancel button, but only if that button is
// a visible, enabled CommandButton. It returns true when a button was clicked, so the caller
// swallows the key. Enter on a command button is left to that button, which clicks itself.
bool ControlBase::PressFormButton(QKeyEvent* e) {
  const int key = e->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (!enter && key != Qt::Key_Escape) return false;
  if (enter && dynamic_cast<CommandButton*>(self_)) return false;
  Form* f = ParentForm();
  if (!f) return false;
  auto* button = dynamic_cast<CommandButton*>(enter ? f->default_button : f->cancel_button);
  if (!button || !button->isVisible() || !button->isEnabled()) return false;
  button->click();
  return true;
}

// --- Label -------------------------------------------------------------------

Label::Label(QWidget* container) : Control<QWidget>(container) {
  // Labels take no focus and raise their Click through OnMouse.
  raw_click_ = true;
  setFocusPolicy(Qt::NoFocus);
  // The default size is in container units and is set directly, so Place runs once afterwards.
  left_ = 0, top_ = 0, width_ = 1215, height_ = 255;
  Place();
  Restyle();
}

void Label::SetCaption(const std::string& caption) {
  caption_ = caption;
  Fit();
  update();
}

void Label::SetAutoSize(bool on) {
  auto_size_ = on;
  Fit();
  update();
}

void Label::SetBackStyle(int style) {
  back_style_ = style;
  update();
}

void Label::SetAlignment(int alignment) {
  alignment_ = alignment;
  update();
}

void Label::SetBorderStyle(int style) {
  border_style_ = style;
  Fit();
  update();
}

void Label::SetWordWrap(bool on) {
  word_wrap_ = on;
  Fit();
  update();
}

// The caption as DisplayText makes it for this font; Fit and painting both measure this same text.
QString Label::Shown() const { return DisplayText(font_, Q(caption_)); }

// A font change alters the text size, so AutoSize is redone.
void Label::Restyle() {
  ControlBase::Restyle();
  Fit();
}

// Only with AutoSize on, fits the label to its text plus 2 px of border and the bold overhang.
// With WordWrap the width stays and only the height follows the wrapped text; without it both
// follow one line. Text 50x12 with a border gives 52x14 plus the overhang.
void Label::Fit() {
  if (!auto_size_) return;
  const QFontMetrics fm(ToQFont(font_));
  const int border = border_style_ ? 2 : 0;
  const int bold = BoldOverhang();
  const QString text = Shown();
  if (word_wrap_) {
    // The floor of 1 keeps the wrap width positive on a label narrower than its border.
    const int w = std::max(1, width() - border - bold);
    const QRect r = fm.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, text);
    SetPixelSize(width(), std::max(r.height(), fm.height()) + border + bold);
  } else {
    const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
    SetPixelSize(std::max(r.width(), fm.horizontalAdvance(text)) + border + bold,
                 std::max(r.height(), fm.height()) + border + bold);
  }
}

// The 1 px inset keeps the caption off the border line.
QRect Label::CaptionRoom() const { return border_style_ ? rect().adjusted(1, 1, -1, -1) : rect(); }

void Label::DrawCaption(QPainter& p, const QRect& room) const {
  p.setFont(ToQFont(font_));
  int flags = static_cast<int>(HorizontalAlignment(alignment_)) | Qt::AlignTop | Qt::TextDontClip;
  // Text wraps except on an autosized label without WordWrap, whose width already fits its one
  // line.
  if (!(auto_size_ && !word_wrap_)) flags |= Qt::TextWordWrap;
  const int bold = BoldOverhang();
  const QRect text_room = room.adjusted(0, bold, -bold, 0);
  // A disabled caption is drawn twice, white one pixel down and right and then grey on top, for an
  // engraved look.
  if (!isEnabled()) {
    p.setPen(QColor(255, 255, 255));
    p.drawText(text_room.translated(1, 1), flags, Shown());
    p.setPen(ToQColor(vbGrayText));
  } else {
    p.setPen(ToQColor(fore_color_));
  }
  p.drawText(text_room, flags, Shown());
}

void Label::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  // Only the opaque style fills; a transparent label shows whatever lies behind it.
  if (back_style_ == vbOpaque) p.fillRect(r, ToQColor(back_color_));
  if (border_style_) {
    p.setPen(QColor(0, 0, 0));
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  // Clipping to the caption room keeps TextDontClip text from painting over the border.
  p.setClipRect(CaptionRoom());
  DrawCaption(p, CaptionRoom());
}

// --- CommandButton -----------------------------------------------------------

CommandButton::CommandButton(QWidget* container) : Control<QPushButton>(container) {
  // Qt's own default-button handling is off; Enter and Escape go through the form's pointers in
  // PressFormButton.
  setAutoDefault(false);
  QPushButton::setDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  // The clicked signal covers mouse clicks, the keyboard and click(), so Click is raised here for
  // all of them.
  connect(this, &QAbstractButton::clicked, this, [this] { Raise(Click); });
  width_ = 1215, height_ = 495;
  Place();
  Restyle();
}

void CommandButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  setText(Q(caption));
  update();
}

void CommandButton::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

bool CommandButton::Default() const {
  Form* f = ParentForm();
  return f && f->default_button == this;
}

// Each form holds one default, so setting it replaces any other. Turning it off clears the pointer
// only if it points at this button, and without a form nothing happens.
void CommandButton::SetDefault(bool on) {
  Form* f = ParentForm();
  if (!f) return;
  if (on)
    f->default_button = this;
  else if (f->default_button == this)
    f->default_button = nullptr;
}

bool CommandButton::Cancel() const {
  Form* f = ParentForm();
  return f && f->cancel_button == this;
}

// Same rule as SetDefault, for the form's single cancel button.
void CommandButton::SetCancel(bool on) {
  Form* f = ParentForm();
  if (!f) return;
  if (on)
    f->cancel_button = this;
  else if (f->cancel_button == this)
    f->cancel_button = nullptr;
}

void CommandButton::Restyle() {
  QWidget::setFont(ToQFont(font_));
  update();
}

// With focus on this button, Enter clicks it; other keys keep Qt's handling.
void CommandButton::DefaultKeyPress(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QPushButton::keyPressEvent(e);
}

// Inset 3 px to stay inside the bevel; when pressed, the whole room shifts 1 px down and right,
// moving the caption with the picture.
QRect CommandButton::CaptionRoom() const {
  const int shift = isDown() ? 1 : 0;
  return rect().adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
}

// The disabled caption is engraved like Label's, with a fixed grey.
void CommandButton::DrawCaption(QPainter& p, const QRect& room) const {
  p.setFont(ToQFont(font_));
  const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap | Qt::TextDontClip;
  const QString text = Q(caption_);
  if (!isEnabled()) {
    p.setPen(QColor(255, 255, 255));
    p.drawText(room.translated(1, 1), flags, text);
    p.setPen(QColor(128, 128, 128));
  } else {
    p.setPen(ToQColor(fore_color_));
  }
  p.drawText(room, flags, text);
}

// Painting order matters: background, then picture, then bevel over the picture's edge, then the
// clipped caption, then the focus rectangle.
void CommandButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  const bool down = isDown();
  p.fillRect(r, ToQColor(back_color_));
  const int shift = down ? 1 : 0;
  if (!picture_.isNull()) {
    const QRect room = r.adjusted(3, 3, -3, -3);
    // The picture is scaled to fit the room with its aspect ratio kept, then centred: a 100x50
    // image in a 60x60 room becomes 60x30 at a vertical offset of 15.
    const QImage scaled = picture_.scaled(room.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage(room.left() + (room.width() - scaled.width()) / 2 + shift,
                room.top() + (room.height() - scaled.height()) / 2 + shift, scaled);
  }
  DrawBevel(p, r, down);
  // save and restore drop the caption's clip, so the focus rectangle is not clipped by it.
  p.save();
  p.setClipRect(CaptionRoom());
  DrawCaption(p, CaptionRoom());
  p.restore();
  if (hasFocus()) {
    QPen pen(QColor(0, 0, 0));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    // A dotted focus rectangle 4 px inside the edge.
    p.drawRect(r.adjusted(4, 4, -5, -5));
  }
}

// --- TextBox -----------------------------------------------------------------

TextBox::TextBox(QWidget* container) : Control<QLineEdit>(container) {
  // Text boxes raise Click and DblClick through OnMouse.
  raw_click_ = true;
  fore_color_ = vbWindowText;
  back_color_ = vbWindowBackground;
  setFocusPolicy(Qt::StrongFocus);
  // 32767 is the limit that applies while MaxLength is 0.
  setMaxLength(32767);
  // filling_ is set only by SetText, so only a text it changes moves the cursor to the start, and
  // a typed edit leaves the cursor alone. std::exchange clears the flag, which tells SetText that
  // the signal fired.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (std::exchange(filling_, false)) setCursorPosition(0);
    Raise(Change);
  });
  width_ = 1215, height_ = 375;
  Place();
  Restyle();
}

std::string TextBox::Text() const { return text().toStdString(); }

void TextBox::SetText(const std::string& text) {
  filling_ = true;
  setText(Q(text));
  // The same text again is no change: the cursor goes to the start all the same.
  if (std::exchange(filling_, false)) setCursorPosition(0);
}

// Gives the start of the selection whichever end the cursor is at, or the cursor position when
// nothing is selected.
int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

// A start past the end clamps to the text length.
void TextBox::SetSelStart(int start) {
  if (start < 0) throw RuntimeError(380, "属性值无效");
  setCursorPosition(std::min<int>(start, text().size()));
}

int TextBox::SelLength() const { return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0; }

// Selects from SelStart and stops at the end of the text: start 3 with length 10 in a 5-character
// text selects 2.
void TextBox::SetSelLength(int length) {
  if (length < 0) throw RuntimeError(380, "属性值无效");
  const int start = SelStart();
  setSelection(start, std::min<int>(length, text().size() - start));
}

std::string TextBox::SelText() const { return selectedText().toStdString(); }

// Replaces the selection, or inserts at the cursor when nothing is selected.
void TextBox::SetSelText(const std::string& text) { insert(Q(text)); }

void TextBox::SetAlignment(int alignment) {
  alignment_ = alignment;
  setAlignment(HorizontalAlignment(alignment) | Qt::AlignVCenter);
}

// 0 or less means no limit of its own, so 32767 applies; max_length_ keeps the value as given.
void TextBox::SetMaxLength(int length) {
  max_length_ = length;
  setMaxLength(length > 0 ? length : 32767);
}

// Any nonzero style draws the frame.
void TextBox::SetBorderStyle(int style) {
  border_style_ = style;
  setFrame(style != 0);
}

void TextBox::Restyle() {
  QWidget::setFont(ToQFont(font_));
  QPalette pal = palette();
  pal.setColor(QPalette::Base, ToQColor(back_color_));
  pal.setColor(QPalette::Text, ToQColor(fore_color_));
  setPalette(pal);
  update();
}

// --- ListBox -----------------------------------------------------------------

ListBox::ListBox(QWidget* container) : Control<QListWidget>(container) {
  fore_color_ = vbWindowText;
  back_color_ = vbWindowBackground;
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFocusPolicy(Qt::StrongFocus);
  // No horizontal scroll bar; long items are cut off at the right edge.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setMouseTracking(true);
  // Only changes the user makes raise Click here; the methods below hold quiet_ around their own
  // row changes.
  connect(this, &QListWidget::currentRowChanged, this, [this](int) {
    if (!quiet_) Raise(Click);
  });
  width_ = 1215, height_ = 1035;
  Place();
  Restyle();
}

void ListBox::AddItem(const std::string& item, int index) {
  quiet_ = true;
  // An index of -1 or one past the end appends.
  if (index < 0 || index >= count())
    addItem(Q(item));
  else
    insertItem(index, Q(item));
  quiet_ = false;
}

// An index out of range raises 5, and the removed item is deleted.
void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= count()) throw RuntimeError(5, "无效的过程调用或参数");
  quiet_ = true;
  delete takeItem(index);
  quiet_ = false;
}

void ListBox::Clear() {
  quiet_ = true;
  clear();
  quiet_ = false;
}

// An index out of range reads as an empty string rather than an error, unlike SetList, which
// raises 381.
std::string ListBox::List(int index) const {
  if (index < 0 || index >= count()) return std::string();
  return item(index)->text().toStdString();
}

void ListBox::SetList(int index, const std::string& text) {
  if (index < 0 || index >= count()) throw RuntimeError(381, "无效的属性数组索引");
  item(index)->setText(Q(text));
}

// -1 clears the selection. Setting the row already current does nothing and raises no Click; any
// other change raises Click once, after the silenced Qt call.
void ListBox::SetListIndex(int index) {
  if (index < -1 || index >= count()) throw RuntimeError(380, "属性值无效");
  if (index == currentRow()) return;
  quiet_ = true;
  setCurrentRow(index);
  if (index < 0) clearSelection();
  quiet_ = false;
  Raise(Click);
}

std::string ListBox::Text() const { return currentRow() < 0 ? std::string() : List(currentRow()); }

void ListBox::Restyle() {
  QWidget::setFont(ToQFont(font_));
  QPalette pal = palette();
  pal.setColor(QPalette::Base, ToQColor(back_color_));
  pal.setColor(QPalette::Text, ToQColor(fore_color_));
  setPalette(pal);
  update();
}

// Qt makes the first row current when a list with no current row gains focus. That is undone here,
// silently, so tabbing into the list selects nothing.
void ListBox::focusInEvent(QFocusEvent* e) {
  const int before = currentRow();
  quiet_ = true;
  Control<QListWidget>::focusInEvent(e);
  if (before < 0 && currentRow() >= 0) {
    setCurrentRow(-1);
    clearSelection();
  }
  quiet_ = false;
}

// Qt's press handling runs silenced, then MouseDown is raised. A left press on a row makes it
// current and raises Click even if it already was, so clicking the selected item raises Click
// again; a press below the last row raises none.
void ListBox::mousePressEvent(QMouseEvent* e) {
  quiet_ = true;
  QListWidget::mousePressEvent(e);
  quiet_ = false;
  OnMouse(e, QEvent::MouseButtonPress);
  const int row = indexAt(e->position().toPoint()).row();
  if (row >= 0 && e->button() == Qt::LeftButton) {
    if (currentRow() != row) {
      quiet_ = true;
      setCurrentRow(row);
      quiet_ = false;
    }
    Raise(Click);
  }
  // The press is accepted so it does not reach the parent widget.
  e->accept();
}

// DblClick is raised only for a left double click on a row, not on empty space below the items.
void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
  quiet_ = true;
  QListWidget::mouseDoubleClickEvent(e);
  quiet_ = false;
  const int row = indexAt(e->position().toPoint()).row();
  if (row >= 0 && e->button() == Qt::LeftButton) Raise(DblClick);
  e->accept();
}

// --- ComboBox ----------------------------------------------------------------

ComboBox::ComboBox(QWidget* container, int style) : Control<QComboBox>(container), style_(style) {
  fore_color_ = vbWindowText;
  back_color_ = vbWindowBackground;
  setFocusPolicy(Qt::StrongFocus);
  setMaxVisibleItems(8);
  // Only the drop-down style is editable. Its line edit is filtered by eventFilter below, so
  // typing there raises this control's key and focus events.
  if (style_ == vbComboDropdown) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // No completer, so typing never fills in item text.
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
    lineEdit()->setMouseTracking(true);
    // textEdited comes from typing, so Change here is only for user edits; the methods below raise
    // it themselves.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
      if (!quiet_) Raise(Change);
    });
  }
  // activated fires when the user picks an item, not when the index is set in code.
  connect(this, &QComboBox::activated, this, [this](int) {
    if (!quiet_) Raise(Click);
  });
  width_ = 1215, height_ = 315;
  Place();
  Restyle();
}

// Runs a list change silenced and restores the edit text and cursor position it found, since
// adding or removing items can make Qt replace the edit text. The drop-down list style has no
// edit, so only the silencing applies.
void ComboBox::KeepingText(const std::function<void()>& change) {
  quiet_ = true;
  QLineEdit* edit = style_ == vbComboDropdown ? lineEdit() : nullptr;
  const QString text = edit ? edit->text() : QString();
  const int cursor = edit ? edit->cursorPosition() : 0;
  change();
  if (edit) {
    if (edit->text() != text) edit->setText(text);
    if (edit->cursorPosition() != cursor) edit->setCursorPosition(cursor);
  }
  quiet_ = false;
}

void ComboBox::AddItem(const std::string& item, int index) {
  KeepingText([&] {
    if (index < 0 || index >= count())
      addItem(Q(item));
    else
      insertItem(index, Q(item));
    // Qt makes the first item added to an empty drop-down list current; -1 keeps the box blank
    // until something is chosen.
    if (style_ == vbComboDropdownList && count() == 1) setCurrentIndex(-1);
  });
}

void ComboBox::RemoveItem(int index) {
  if (index < 0 || index >= count()) throw RuntimeError(5, "无效的过程调用或参数");
  KeepingText([&] { removeItem(index); });
}

// Change is raised only for the editable style, and only if there was text to clear.
void ComboBox::Clear() {
  quiet_ = true;
  const bool had_text = !Text().empty();
  clear();
  if (style_ == vbComboDropdown) lineEdit()->clear();
  quiet_ = false;
  if (had_text && style_ == vbComboDropdown) Raise(Change);
}

std::string ComboBox::List(int index) const {
  if (index < 0 || index >= count()) return std::string();
  return itemText(index).toStdString();
}

// In the editable style, text typed over the chosen item makes the index -1 though Qt keeps a
// current index: item 2 "abc" chosen with the edit reading "abd" gives -1.
int ComboBox::ListIndex() const {
  const int i = currentIndex();
  if (i < 0) return -1;
  if (style_ == vbComboDropdown && lineEdit()->text() != itemText(i)) return -1;
  return i;
}

// Compares against ListIndex, not Qt's index, so re-choosing an item whose text was typed over
// still acts. Change is raised when the shown text changed, then Click.
void ComboBox::SetListIndex(int index) {
  if (index < -1 || index >= count()) throw RuntimeError(380, "属性值无效");
  if (index == ListIndex()) return;
  const std::string before = Text();
  quiet_ = true;
  setCurrentIndex(index);
  if (style_ == vbComboDropdown) {
    if (index < 0) lineEdit()->clear();
    lineEdit()->setCursorPosition(0);
  }
  quiet_ = false;
  if (style_ == vbComboDropdown && Text() != before) Raise(Change);
  Raise(Click);
}

std::string ComboBox::Text() const {
  if (style_ == vbComboDropdown) return lineEdit()->text().toStdString();
  return currentIndex() < 0 ? std::string() : itemText(currentIndex()).toStdString();
}

// In the list styles, text can only name an existing item, which is then selected; any other text
// raises 383. In the editable style, the same text only moves the cursor to the start. Otherwise
// an exactly matching item becomes current, the given text is shown, and Change is raised once.
void ComboBox::SetText(const std::string& text) {
  if (style_ != vbComboDropdown) {
    const int i = findText(Q(text), Qt::MatchExactly);
    if (i < 0) throw RuntimeError(383, "'Text' 属性是只读的");
    SetListIndex(i);
    return;
  }
  if (Text() == text) {
    lineEdit()->setCursorPosition(0);
    return;
  }
  quiet_ = true;
  const int i = findText(Q(text), Qt::MatchExactly);
  if (i >= 0) setCurrentIndex(i);
  lineEdit()->setText(Q(text));
  lineEdit()->setCursorPosition(0);
  quiet_ = false;
  Raise(Change);
}

void ComboBox::Restyle() {
  QWidget::setFont(ToQFont(font_));
  QPalette pal = palette();
  pal.setColor(QPalette::Base, ToQColor(back_color_));
  pal.setColor(QPalette::Text, ToQColor(fore_color_));
  // Button colours paint the closed box in the list styles.
  pal.setColor(QPalette::Button, ToQColor(back_color_));
  pal.setColor(QPalette::ButtonText, ToQColor(fore_color_));
  setPalette(pal);
  if (style_ == vbComboDropdown) {
    lineEdit()->setFont(ToQFont(font_));
    lineEdit()->setPalette(pal);
  }
  update();
}

// Handles only the drop-down style's line edit; anything else goes to the base filter. A key press
// is swallowed when the KeyPress handler cancels it, when it replaces the character (which is
// inserted here, with Change raised), or when Enter or Escape clicks a form button. Release and
// focus events are passed on after raising.
bool ComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (style_ != vbComboDropdown || watched != lineEdit()) return Control<QComboBox>::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* e = static_cast<QKeyEvent*>(event);
      int replacement = 0;
      if (!OnKeyPress(e, replacement)) return true;
      if (replacement) {
        lineEdit()->insert(QString(QChar(replacement)));
        Raise(Change);
        return true;
      }
      return PressFormButton(e);
    }
    case QEvent::KeyRelease:
      OnKeyRelease(static_cast<QKeyEvent*>(event));
      return false;
    case QEvent::FocusIn:
      OnFocusIn(static_cast<QFocusEvent*>(event));
      return false;
    case QEvent::FocusOut:
      OnFocusOut(static_cast<QFocusEvent*>(event));
      return false;
    default:
      return false;
  }
}

// --- Frame -------------------------------------------------------------------

Frame::Frame(QWidget* container) : Control<QWidget>(container) {
  // Frames take no focus and raise Click through OnMouse.
  raw_click_ = true;
  setFocusPolicy(Qt::NoFocus);
  width_ = 2055, height_ = 1455;
  Place();
  Restyle();
}

void Frame::SetCaption(const std::string& caption) {
  caption_ = caption;
  update();
}

void Frame::SetBorderStyle(int style) {
  border_style_ = style;
  update();
}

void Frame::Restyle() {
  ControlBase::Restyle();
  // paintEvent fills the background itself, so Qt's automatic fill is turned off.
  setAutoFillBackground(false);
}

void Frame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, ToQColor(back_color_));
  // With no border, the caption is not drawn either.
  if (!border_style_) return;
  const QFont font = ToQFont(font_);
  const QFontMetrics fm(font);
  // Putting the top line at half the font height centres the caption on it.
  const int top = fm.height() / 2;
  const QRect box(0, top, r.width() - 2, r.height() - top - 2);
  p.setPen(QColor(128, 128, 128));
  p.drawRect(box);
  p.setPen(QColor(255, 255, 255));
  // A white copy one pixel down and right of the grey rectangle gives the etched line.
  p.drawRect(box.translated(1, 1));
  if (caption_.empty()) return;
  const QString text = DisplayText(font_, Q(caption_));
  const int w = fm.horizontalAdvance(text);
  // The caption gap starts 7 px in and is cut to the width less 14, so it ends at least 7 px from
  // the right edge. Filling it erases the border line behind the text.
  const QRect caption_rect(7, 0, std::min(w + 4, std::max(0, r.width() - 14)), fm.height());
  p.fillRect(caption_rect, ToQColor(back_color_));
  p.setFont(font);
  p.setPen(isEnabled() ? ToQColor(fore_color_) : QColor(128, 128, 128));
  p.drawText(caption_rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text);
}

// --- OptionButton ------------------------------------------------------------

OptionButton::OptionButton(QWidget* container) : Control<QRadioButton>(container) {
  setFocusPolicy(Qt::StrongFocus);
  // Click is raised only when the button becomes checked, by the user or by SetValue(true); being
  // turned off raises nothing.
  connect(this, &QAbstractButton::toggled, this, [this](bool on) {
    if (on) Raise(Click);
  });
  width_ = 1215, height_ = 255;
  Place();
  Restyle();
}

std::string OptionButton::Caption() const { return text().toStdString(); }
void OptionButton::SetCaption(const std::string& caption) { setText(Q(caption)); }
void OptionButton::SetValue(bool on) { setChecked(on); }

void OptionButton::Restyle() {
  QWidget::setFont(ToQFont(font_));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(back_color_));
  pal.setColor(QPalette::WindowText, ToQColor(fore_color_));
  setPalette(pal);
  // Without autofill the Window colour would not be painted, and the container would show through.
  setAutoFillBackground(true);
  update();
}

// --- RichTextBox -------------------------------------------------------------

RichTextBox::RichTextBox(QWidget* container) : Control<QPlainTextEdit>(container) {
  fore_color_ = vbWindowText;
  back_color_ = vbWindowBackground;
  // text_ follows user edits, and SetText compares against it, so setting the same text raises no
  // Change.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (quiet_) return;
    text_ = toPlainText().toStdString();
    Raise(Change);
  });
  width_ = 1215, height_ = 495;
  Place();
  Restyle();
}

// The signal is silenced during setPlainText, so Change is raised once, here.
void RichTextBox::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  quiet_ = true;
  setPlainText(Q(text));
  quiet_ = false;
  Raise(Change);
}

void RichTextBox::Restyle() {
  QWidget::setFont(ToQFont(font_));
  QPalette pal = palette();
  pal.setColor(QPalette::Base, ToQColor(back_color_));
  pal.setColor(QPalette::Text, ToQColor(fore_color_));
  setPalette(pal);
}

}  // namespace platform
