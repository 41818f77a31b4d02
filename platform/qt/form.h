// Forms: borderless top-level windows placed in twips on the program's 4:3
// screen, with a drawing surface of their own (background colour and image,
// the graphics methods) under their controls.
//
// A form is loaded when it is created and its Load event has run; Unload
// hides it and stops its timers. The form is destroyed (with its controls)
// only back in the event loop, once no handler and no event dispatch to a
// form or control runs any more: the code that unloaded it, or the Qt event
// whose handler did, may still be using it. A FormSlot is the program-wide variable
// of a form: referring to it loads a fresh form when none is loaded, so every
// load starts from the design state and runs the Load event again.
#pragma once

#include <functional>
#include <string>

#include <QImage>
#include <QWidget>

#include "platform/qt/picture.h"

class QEventLoop;

namespace platform {

inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;

// MousePointer values.
inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbHourglass = 11;
inline constexpr int vbArrowHourglass = 13;

class Form : public QWidget, public DrawSurface {
 public:
  Form();
  ~Form() override;

  // --- events ---------------------------------------------------------------
  // Form_Load: run once per load, before the form is first shown.
  std::function<void()> Load;
  // Pointer events over the bare form (not over its controls), in the form's
  // scale units (twips unless rescaled).
  std::function<void(int button, int shift, double x, double y)> MouseDown;
  std::function<void(int button, int shift, double x, double y)> MouseUp;
  std::function<void(int button, int shift, double x, double y)> MouseMove;
  std::function<void()> Click;
  std::function<void()> DblClick;
  // Keys that reach the form itself: only while no control has the focus.
  std::function<void(int& key_code, int shift)> KeyDown;
  std::function<void(int& key_code, int shift)> KeyUp;
  std::function<void(int& key_ascii)> KeyPress;

  // --- life -----------------------------------------------------------------
  bool Loaded() const { return loaded_; }
  // Shows the form (loading it first); vbModal waits until it is hidden or
  // unloaded, with every other form taking no input meanwhile.
  void Show(int modal = vbModeless);
  // The same with an owner: the form stays in front of `owner` while both
  // are shown, also when the owner is clicked (a modeless tool window).
  void Show(int modal, Form& owner);
  void Hide();
  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  // A disabled form takes no input; its controls keep their own settings.
  void SetEnabled(bool enabled);
  // 0 brings the form to the front, 1 sends it to the back.
  void ZOrder(int position = 0);
  void Refresh();

  // --- place, in twips of the program's screen -------------------------------
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double twips);
  void SetTop(double twips);
  void SetWidth(double twips);
  void SetHeight(double twips);
  void Move(double left, double top, double width, double height);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  int MousePointer() const { return mouse_pointer_; }
  void SetMousePointer(int pointer);

  // The control that has (or last had) the focus on this form.
  QWidget* ActiveControl() const { return focus_control_; }

  // Saves what the form shows, controls included.
  bool SaveFormPng(const QString& path);

  // --- for the layer --------------------------------------------------------
  void AttachSlot(std::function<void()> on_unload) { on_unload_ = std::move(on_unload); }
  bool InModalShow() const { return modal_loop_ != nullptr; }
  void NoteFocus(QWidget* control) { focus_control_ = control; }
  void ForgetFocus(QWidget* control) {
    if (focus_control_ == control) focus_control_ = nullptr;
  }
  // The form's default and cancel buttons (Enter and Esc press them).
  QWidget* default_button = nullptr;
  QWidget* cancel_button = nullptr;

 protected:
  void SurfaceChanged(const QRect& area) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend void Load(Form& form);
  friend void Unload(Form& form);
  friend void UnloadAllForms();
  void Place();
  bool OverBareForm(const QPoint& pos) const;
  bool KeyIsOurs() const;

  bool loaded_ = false;
  bool load_started_ = false;
  double left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
  std::string caption_;
  int mouse_pointer_ = vbDefault;
  QEventLoop* modal_loop_ = nullptr;
  QWidget* focus_control_ = nullptr;
  std::function<void()> on_unload_;
};

// Loads a form: runs its Load event unless it is loaded already.
void Load(Form& form);
// Unloads a form: hides it, stops its timers, ends a modal showing of it and
// posts its destruction to the event loop. Nothing happens to an unloaded form.
void Unload(Form& form);
// Unloads every form without further events (the end of the program).
void UnloadAllForms();
// The number of loaded forms.
int LoadedFormCount();
// Destroys unloaded forms now, if no handler or event dispatch runs (the
// event loop, and tests between their steps).
void DestroyUnloadedForms();
// Posts DestroyUnloadedForms to the event loop when forms wait for it.
void ScheduleFormDestruction();

// The program-wide variable of a form of class F.
template <class F>
class FormSlot {
 public:
  FormSlot() = default;
  FormSlot(const FormSlot&) = delete;
  FormSlot& operator=(const FormSlot&) = delete;

  // The loaded form; a fresh one is created and loaded when none is.
  F& Get() {
    if (!form_) {
      form_ = new F();
      form_->AttachSlot([this] { form_ = nullptr; });
      platform::Load(*form_);
    }
    return *form_;
  }
  F* operator->() { return &Get(); }
  F& operator*() { return Get(); }

  bool Loaded() const { return form_ != nullptr; }
  // The loaded form or nullptr, without loading one.
  F* IfLoaded() const { return form_; }
  void Load() { Get(); }
  void Unload() {
    if (form_) platform::Unload(*form_);
  }
  void Show(int modal = vbModeless) { Get().Show(modal); }
  void Hide() { Get().Hide(); }

 private:
  F* form_ = nullptr;
};

}  // namespace platform
