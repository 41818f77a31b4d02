// The controls of the forms: labels, 3-D command buttons, text boxes, list
// and combo boxes, frames, option buttons, the hidden rich text box, and
// control arrays. Positions and sizes are in twips of the container, or in its
// scale units when the container is a picture box. Events are std::function
// members run through RunHandler; the pointer goes to the topmost enabled
// control under it, keys to the focused control only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include <QComboBox>
#include <QPainter>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "platform/qt/application.h"
#include "platform/qt/color.h"
#include "platform/qt/fonts.h"
#include "platform/runtime_error.h"

namespace platform {

class Form;

// Alignment of a caption or text.
inline constexpr int vbLeftJustify = 0;
inline constexpr int vbRightJustify = 1;
inline constexpr int vbCenter = 2;
// BackStyle of a label.
inline constexpr int vbTransparent = 0;
inline constexpr int vbOpaque = 1;
// Style of a combo box.
inline constexpr int vbComboDropdown = 0;
inline constexpr int vbComboDropdownList = 2;

// What every control has, whatever Qt widget it is.
class ControlBase {
 public:
  explicit ControlBase(QWidget* self);
  virtual ~ControlBase();
  ControlBase(const ControlBase&) = delete;
  ControlBase& operator=(const ControlBase&) = delete;

  // Place in the container (twips, or the picture box's scale units).
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double v);
  void SetTop(double v);
  void SetWidth(double v);
  void SetHeight(double v);
  void Move(double left, double top);
  void Move(double left, double top, double width, double height);

  // The control's own settings (a control on a hidden form stays Visible).
  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // Gives the control the focus; a harmless no-op when it or its form is
  // hidden or disabled.
  void SetFocus();
  bool HasFocus() const;
  // 0 brings the control to the front of its container, 1 sends it back.
  void ZOrder(int position = 0);
  void Refresh();

  Color ForeColor() const { return fore_color_; }
  void SetForeColor(Color c);
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color c);

  const FontSpec& Font() const { return font_; }
  void SetFont(const FontSpec& font);
  std::string FontName() const { return font_.name; }
  void SetFontName(const std::string& name);
  double FontSize() const { return font_.size; }
  void SetFontSize(double points);
  bool FontBold() const { return font_.bold; }
  void SetFontBold(bool bold);
  bool FontItalic() const { return font_.italic; }
  void SetFontItalic(bool italic);
  bool FontUnderline() const { return font_.underline; }
  void SetFontUnderline(bool underline);

  std::string ToolTipText() const;
  void SetToolTipText(const std::string& text);
  bool TabStop() const;
  void SetTabStop(bool stop);

  // The place in its control array; -1 for a control of its own.
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }

  QWidget* Widget() const { return self_; }
  // The form the control stands on (nullptr while it has none).
  Form* ParentForm() const;

  // Events. Pointer positions are relative to the control, in the
  // container's units.
  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;
  std::function<void(int button, int shift, double x, double y)> MouseDown;
  std::function<void(int button, int shift, double x, double y)> MouseUp;
  std::function<void(int button, int shift, double x, double y)> MouseMove;
  std::function<void(int& key_code, int shift)> KeyDown;
  std::function<void(int& key_code, int shift)> KeyUp;
  // The character before it reaches the control: 0 swallows it, another code
  // replaces it.
  std::function<void(int& key_ascii)> KeyPress;

  // --- for the Qt side of the controls ---------------------------------------
  // Recomputes the widget's pixel geometry from the stored place.
  void Place();
  // Raised by the widget overrides.
  void OnMouse(QMouseEvent* event, QEvent::Type type);
  void OnFocusIn(QFocusEvent* event);
  void OnFocusOut(QFocusEvent* event);
  // KeyDown and KeyPress for a key press. Returns false when the key was
  // swallowed; `replacement` gets a changed character (or 0).
  bool OnKeyPress(QKeyEvent* event, int& replacement);
  void OnKeyRelease(QKeyEvent* event);
  // Enter and Esc pressing the form's default and cancel buttons.
  bool PressFormButton(QKeyEvent* event);

 protected:
  // Called after the font or the colours changed.
  virtual void Restyle();
  // The natural size of an auto-sized control, in pixels (none by default).
  double UnitsPerPixelX() const;
  double UnitsPerPixelY() const;
  void SetPixelSize(int width, int height);

  QWidget* self_;
  // Click and DblClick come from the pointer itself (labels, frames, boxes),
  // not from the widget's own signals.
  bool raw_click_ = false;
  bool after_double_ = false;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Color fore_color_;
  Color back_color_;
  FontSpec font_;
  int index_ = -1;
  bool placing_ = false;
};

// A Qt widget class W made into a control: pointer, key and focus events go
// through ControlBase.
template <class W>
class Control : public W, public ControlBase {
 public:
  explicit Control(QWidget* container) : W(container), ControlBase(this) {
    W::setMouseTracking(true);
    if (container && container->isVisible()) W::show();
  }

 protected:
  // The pointer over a disabled control belongs to its container (Qt's
  // disabled buttons would keep it). While an event is dispatched here, no
  // unloaded form is destroyed.
  bool event(QEvent* e) override {
    HandlerScope scope;
    if (!W::isEnabled()) {
      switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
          e->ignore();
          return false;
        default:
          break;
      }
    }
    return W::event(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    W::mousePressEvent(e);
    OnMouse(e, QEvent::MouseButtonPress);
    e->accept();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    OnMouse(e, QEvent::MouseButtonRelease);
    W::mouseReleaseEvent(e);
    e->accept();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    // A plain widget would take the second press for another one.
    if constexpr (!std::is_same_v<W, QWidget>) W::mouseDoubleClickEvent(e);
    OnMouse(e, QEvent::MouseButtonDblClick);
    e->accept();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    W::mouseMoveEvent(e);
    OnMouse(e, QEvent::MouseMove);
    e->accept();
  }
  void focusInEvent(QFocusEvent* e) override {
    W::focusInEvent(e);
    OnFocusIn(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    W::focusOutEvent(e);
    OnFocusOut(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    int replacement = 0;
    if (!OnKeyPress(e, replacement)) {
      e->accept();
      return;
    }
    if (replacement) {
      QKeyEvent changed(QEvent::KeyPress, 0, e->modifiers(), QString(QChar(replacement)));
      DefaultKeyPress(&changed);
    } else if (!PressFormButton(e)) {
      DefaultKeyPress(e);
    }
    e->accept();
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    OnKeyRelease(e);
    W::keyReleaseEvent(e);
    e->accept();
  }
  // What the widget does with a key that its handlers let through.
  virtual void DefaultKeyPress(QKeyEvent* e) { W::keyPressEvent(e); }
  void resizeEvent(QResizeEvent* e) override { W::resizeEvent(e); }
};

// A label: a caption on the container, transparent or opaque, sized to its
// text when AutoSize is on. A caption wider than the label wraps inside it;
// what does not fit its height is not shown.
class Label : public Control<QWidget> {
 public:
  explicit Label(QWidget* container);

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);
  int BackStyle() const { return back_style_; }
  void SetBackStyle(int style);
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  int BorderStyle() const { return border_style_; }
  void SetBorderStyle(int style);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on);

  // Where the caption goes (the label less its border), and the caption
  // drawn into a room as the label draws it, without clipping.
  QRect CaptionRoom() const;
  void DrawCaption(QPainter& p, const QRect& room) const;

 protected:
  void Restyle() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Fit();
  QString Shown() const;
  // A bold that the face lacks is drawn by thickening it, a pixel past its
  // measures above and to the right: the caption keeps that pixel inside.
  int BoldOverhang() const { return font_.bold ? 1 : 0; }

  std::string caption_;
  bool auto_size_ = false;
  int back_style_ = vbOpaque;
  int alignment_ = vbLeftJustify;
  int border_style_ = 0;
  bool word_wrap_ = false;
};

// A 3-D command button: a raised bevel with the caption in its fore colour
// ("&" marks the access key: Alt and the letter press the button), an
// optional picture. Enter or Space on the focused button presses it.
class CommandButton : public Control<QPushButton> {
 public:
  explicit CommandButton(QWidget* container);

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);
  // Enter anywhere on the form presses the default button; Esc the cancel one.
  bool Default() const;
  void SetDefault(bool on);
  bool Cancel() const;
  void SetCancel(bool on);
  // Presses the button as a click would.
  void Press() { click(); }

  // Where the caption goes (inside the bevel), and the caption drawn into a
  // room as the button draws it, without clipping.
  QRect CaptionRoom() const;
  void DrawCaption(QPainter& p, const QRect& room) const;

 protected:
  void Restyle() override;
  void paintEvent(QPaintEvent* event) override;
  void DefaultKeyPress(QKeyEvent* e) override;

 private:
  std::string caption_;
  QImage picture_;
};

// A single-line text box. KeyPress sees each character before the text
// changes; Change follows every change of the text, also one made by code.
// Text set by code puts the cursor at the start, so that a narrow box shows
// the first characters; typing leaves the cursor where the user puts it.
class TextBox : public Control<QLineEdit> {
 public:
  explicit TextBox(QWidget* container);

  std::string Text() const;
  void SetText(const std::string& text);
  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);
  std::string SelText() const;
  void SetSelText(const std::string& text);
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  bool Locked() const { return isReadOnly(); }
  void SetLocked(bool locked) { setReadOnly(locked); }
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length);
  int BorderStyle() const { return border_style_; }
  void SetBorderStyle(int style);

  std::function<void()> Change;

 protected:
  void Restyle() override;

 private:
  int alignment_ = vbLeftJustify;
  int max_length_ = 0;
  int border_style_ = 1;
  // SetText is putting its text in: the cursor goes to the start before Change.
  bool filling_ = false;
};

// A list box of text rows. Click follows every choice of a row by the
// pointer (the same row again too), by the arrow keys and by code setting
// ListIndex; ListIndex is -1 while no row is chosen.
class ListBox : public Control<QListWidget> {
 public:
  explicit ListBox(QWidget* container);

  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  std::string List(int index) const;
  void SetList(int index, const std::string& item);
  int ListCount() const { return count(); }
  int ListIndex() const { return currentRow(); }
  void SetListIndex(int index);
  // The chosen row's text, "" when none.
  std::string Text() const;

 protected:
  void Restyle() override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  // Getting the focus chooses no row.
  void focusInEvent(QFocusEvent* e) override;

 private:
  bool quiet_ = false;
};

// A combo box: a drop-down combo (the text may be typed) or a drop-down list.
// Click follows a choice from the list (and code setting ListIndex); Change
// follows every change of the text, also one made by code; KeyPress sees the
// characters typed into the text before they change it. Text set by code
// (Text, ListIndex) puts the cursor at the start; a change of the list leaves
// the text and its cursor as they were.
class ComboBox : public Control<QComboBox> {
 public:
  explicit ComboBox(QWidget* container, int style = vbComboDropdown);

  int Style() const { return style_; }
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  std::string List(int index) const;
  int ListCount() const { return count(); }
  int ListIndex() const;
  void SetListIndex(int index);
  std::string Text() const;
  void SetText(const std::string& text);

  std::function<void()> Change;

 protected:
  void Restyle() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs a change of the list; the typed text stays, its cursor too.
  void KeepingText(const std::function<void()>& change);

  int style_;
  bool quiet_ = false;
};

// A frame: an etched border with its caption, holding controls placed in
// twips from its top-left corner.
class Frame : public Control<QWidget> {
 public:
  explicit Frame(QWidget* container);

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int BorderStyle() const { return border_style_; }
  void SetBorderStyle(int style);

 protected:
  void Restyle() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string caption_;
  int border_style_ = 1;
};

// An option button; the buttons of one container exclude each other. Click
// follows its selection, by the pointer or by code.
class OptionButton : public Control<QRadioButton> {
 public:
  explicit OptionButton(QWidget* container);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Value() const { return isChecked(); }
  void SetValue(bool on);

 protected:
  void Restyle() override;
};

// The rich text box, kept hidden by the forms as a holder of a status text.
// Text gives back exactly what was set.
class RichTextBox : public Control<QPlainTextEdit> {
 public:
  explicit RichTextBox(QWidget* container);

  std::string Text() const { return text_; }
  void SetText(const std::string& text);

  std::function<void()> Change;

 protected:
  void Restyle() override;

 private:
  std::string text_;
  bool quiet_ = false;
};

// Controls sharing one name, told apart by index: val_text(0) .. val_text(5).
template <class T>
class ControlArray {
 public:
  // The element with this index; RuntimeError 340 when there is none.
  T* operator()(int index) const {
    auto it = items_.find(index);
    if (it == items_.end()) throw RuntimeError(340, "控件数组元素 " + std::to_string(index) + " 不存在");
    return it->second;
  }
  T* operator[](int index) const { return (*this)(index); }
  void Add(int index, T* control) {
    control->SetIndex(index);
    items_[index] = control;
  }
  bool Has(int index) const { return items_.count(index) != 0; }
  int Count() const { return static_cast<int>(items_.size()); }
  int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
  int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::map<int, T*> items_;
};

}  // namespace platform
