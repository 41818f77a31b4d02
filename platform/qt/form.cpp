/*
 * Runs the life of forms. Load records a form in the loaded list and raises its Load event. Unload
 * takes it out, stops its timers, hides it, ends a modal showing and queues it for deletion.
 * DestroyUnloadedForms, posted on a zero-delay timer, deletes the queue once no handler runs. Show
 * loads on first use and, for vbModal, runs a nested event loop that Hide or Unload quits; mouse
 * and key events reach the form's own handlers only when no enabled control or focused widget
 * takes them.
 */
#include "platform/qt/form.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/qt/application.h"
#include "platform/qt/input.h"
#include "platform/qt/services.h"
#include "platform/qt/tables.h"
#include "platform/qt/timer.h"
#include "platform/qt/units.h"

namespace platform {
namespace {

std::vector<Form*>& LoadedForms() {
  static std::vector<Form*> forms;
  return forms;
}

std::vector<Form*>& UnloadedForms() {
  static std::vector<Form*> forms;
  return forms;
}

// Set while a destruction timer is pending, so a burst of unloads posts only one.
bool g_destruction_posted = false;

// Halves round up: 2.5 pixels' worth of twips gives 3, and -2.5 gives -2.
int Pixels(double twips) { return static_cast<int>(std::floor(twips / kTwipsPerPixel + 0.5)); }

void Activate(QWidget* window) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) window->raise();
  window->activateWindow();
  QWidget* modal = QApplication::activeModalWidget();
  // While another window is modal, the active window is left alone, so the modal box keeps the
  // input.
  if (!modal || modal == window) QApplication::setActiveWindow(window);
}

}  // namespace

Form::Form() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  // Closing never deletes the widget; deletion goes only through the unloaded list.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  SetCaption("");
  SetBackColor(vbButtonFace);
  Place();
}

Form::~Form() {
  auto& loaded = LoadedForms();
  loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
  auto& unloaded = UnloadedForms();
  unloaded.erase(std::remove(unloaded.begin(), unloaded.end(), this), unloaded.end());
}

void Load(Form& form) {
  // load_started_ never resets, so a form object loads once and stays unloaded after Unload. A
  // fresh load needs a new object, as FormSlot makes.
  if (form.load_started_) return;
  HandlerScope scope;
  form.load_started_ = true;
  // The form is marked loaded before Load runs, so the handler may unload it; the check after
  // Raise then skips opening data controls.
  form.loaded_ = true;
  LoadedForms().push_back(&form);
  Raise(form.Load);
  if (!form.loaded_) return;
  // Data controls open only after Load, so the handler can set them up first.
  for (QObject* child : form.findChildren<QObject*>())
    if (auto* data = dynamic_cast<DataControl*>(child)) data->OpenIfClosed();
}

void Unload(Form& form) {
  if (!form.loaded_) return;
  // Cleared first, so an Unload reached again from the steps below returns at once.
  form.loaded_ = false;
  auto& loaded = LoadedForms();
  loaded.erase(std::remove(loaded.begin(), loaded.end(), &form), loaded.end());
  for (QObject* child : form.findChildren<QObject*>())
    if (auto* timer = dynamic_cast<TimerControl*>(child)) timer->SetEnabled(false);
  form.hide();
  if (form.modal_loop_) form.modal_loop_->quit();
  if (form.on_unload_) {
    // The callback is moved out and cleared before it runs, so it runs once even if it re-enters
    // Unload.
    auto on_unload = std::move(form.on_unload_);
    form.on_unload_ = nullptr;
    on_unload();
  }
  UnloadedForms().push_back(&form);
  ScheduleFormDestruction();
}

void UnloadAllForms() {
  // Works on a copy, because each Unload erases from the list; the most recently loaded form goes
  // first.
  auto loaded = LoadedForms();
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) Unload(**it);
}

int LoadedFormCount() { return static_cast<int>(LoadedForms().size()); }

void ScheduleFormDestruction() {
  if (g_destruction_posted || UnloadedForms().empty() || !qApp) return;
  g_destruction_posted = true;
  QTimer::singleShot(0, qApp, [] { DestroyUnloadedForms(); });
}

void DestroyUnloadedForms() {
  // Cleared first, so an Unload during the deletions can post again.
  g_destruction_posted = false;
  // Posted again when the outermost handler or dispatch returns.
  if (HandlerDepth() > 0) return;
  auto forms = std::move(UnloadedForms());
  UnloadedForms().clear();
  for (Form* f : forms) {
    if (f->InModalShow()) {
      // A form still inside its modal Show has the nested loop on the stack, so it is kept for a
      // later pass.
      UnloadedForms().push_back(f);
      continue;
    }
    // Deleting the form also deletes its child controls.
    delete f;
  }
}

// A tool window with the owner as its transient parent: window systems keep
// it above the owner (a plain window's transient parent is not told to X11).
void Form::Show(int modal, Form& owner) {
  if (&owner != this) {
    if (windowType() != Qt::Tool) setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    // winId forces both native windows into being, so neither windowHandle is null.
    winId();
    owner.winId();
    windowHandle()->setTransientParent(owner.windowHandle());
  }
  Show(modal);
}

void Form::Show(int modal) {
  // The scope holds off destruction until Show returns, even if Load or the modal loop unloads the
  // form.
  HandlerScope scope;
  if (!load_started_) platform::Load(*this);
  if (!loaded_) return;
  if (modal != vbModal) {
    show();
    Activate(this);
    return;
  }
  // A second vbModal Show of a form already in its loop returns at once.
  if (modal_loop_) return;
  // The window that was active gets the input back afterwards, with the
  // control that had the focus there.
  QPointer<QWidget> previous = QApplication::activeWindow();
  if (previous == this) previous = nullptr;
  if (isVisible()) hide();
  setWindowModality(Qt::ApplicationModal);
  show();
  Activate(this);
  // Tests replace the loop with a hook. A form the hook leaves loaded and shown is hidden, so the
  // hook's return ends the showing.
  if (TestSeams().modal_form) {
    TestSeams().modal_form(*this);
    if (loaded_ && isVisible()) hide();
  } else {
    QEventLoop loop;
    modal_loop_ = &loop;
    loop.exec();
    modal_loop_ = nullptr;
  }
  setWindowModality(Qt::NonModal);
  if (previous && previous->isVisible()) Activate(previous);
  // Nothing may touch the form after the scope: it may be destroyed then.
}

void Form::Hide() {
  hide();
  // Hiding ends a vbModal showing as well, not only Unload.
  if (modal_loop_) modal_loop_->quit();
}

// An unloaded form reads as invisible whatever its widget state.
bool Form::Visible() const { return loaded_ && !isHidden(); }

void Form::SetVisible(bool visible) {
  if (visible)
    Show();
  else
    Hide();
}

bool Form::Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
void Form::SetEnabled(bool enabled) { setEnabled(enabled); }

void Form::ZOrder(int position) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  // Any non-zero position sends the form back; on the offscreen platform the call does nothing.
  if (position == 0)
    raise();
  else
    lower();
}

void Form::Refresh() { repaint(); }

void Form::SetLeft(double twips) { Move(twips, top_, width_, height_); }
void Form::SetTop(double twips) { Move(left_, twips, width_, height_); }
void Form::SetWidth(double twips) { Move(left_, top_, twips, height_); }
void Form::SetHeight(double twips) { Move(left_, top_, width_, twips); }

void Form::Move(double left, double top, double width, double height) {
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) || !std::isfinite(height))
    throw RuntimeError(6, "溢出");
  // Negative sizes throw error 380; negative left and top are allowed.
  if (width < 0 || height < 0) throw RuntimeError(380, "属性值无效");
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Place();
}

void Form::Place() {
  const PixelRect screen = ScreenPixels();
  // Pixel positions are offsets from the program's screen rectangle.
  setGeometry(screen.x + Pixels(left_), screen.y + Pixels(top_), Pixels(width_), Pixels(height_));
  ResizeSurface(Pixels(width_), Pixels(height_));
}

std::string Form::Caption() const { return caption_; }

// A window system puts a name of its own ("Untitled", the program's) on a
// window without a title; a blank keeps the bar empty.
void Form::SetCaption(const std::string& caption) {
  caption_ = caption;
  setWindowTitle(caption.empty() ? QStringLiteral(" ") : QString::fromStdString(caption));
}

void Form::SetMousePointer(int pointer) {
  mouse_pointer_ = pointer;
  switch (pointer) {
    case vbHourglass: setCursor(Qt::WaitCursor); break;
    case vbArrowHourglass: setCursor(Qt::BusyCursor); break;
    case vbArrow: setCursor(Qt::ArrowCursor); break;
    // vbDefault and any unknown value clear the cursor, while MousePointer still returns the
    // stored number.
    default: unsetCursor(); break;
  }
}

bool Form::SaveFormPng(const QString& path) { return grab().save(path, "PNG"); }

void Form::SurfaceChanged(const QRect& area) { update(area); }

bool Form::event(QEvent* e) {
  // Every event dispatch counts as a handler, so a form unloaded during the dispatch outlives it.
  HandlerScope scope;
  return QWidget::event(e);
}

void Form::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  ShowRegion(p, event->region(), QPoint(0, 0));
}

void Form::resizeEvent(QResizeEvent*) { ResizeSurface(width(), height()); }

bool Form::OverBareForm(const QPoint& pos) const {
  // Walks from the deepest widget under the point up to the form. An enabled control on the way
  // takes the event, while disabled ones let it through to the form.
  for (QWidget* c = childAt(pos); c && c != this; c = c->parentWidget()) {
    if (c->isEnabled()) return false;
  }
  return true;
}

void Form::mousePressEvent(QMouseEvent* e) {
  if (!OverBareForm(e->position().toPoint())) return;
  Raise(MouseDown, ButtonOf(e), ShiftOf(e->modifiers()), FromPixelX(e->position().x()), FromPixelY(e->position().y()));
}

void Form::mouseReleaseEvent(QMouseEvent* e) {
  if (!OverBareForm(e->position().toPoint())) return;
  Raise(MouseUp, ButtonOf(e), ShiftOf(e->modifiers()), FromPixelX(e->position().x()), FromPixelY(e->position().y()));
  // Click follows MouseUp only for the left button released inside the form.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Raise(Click);
}

void Form::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!OverBareForm(e->position().toPoint())) return;
  Raise(DblClick);
}

void Form::mouseMoveEvent(QMouseEvent* e) {
  if (!OverBareForm(e->position().toPoint())) return;
  Raise(MouseMove, ButtonOf(e), ShiftOf(e->modifiers()), FromPixelX(e->position().x()), FromPixelY(e->position().y()));
}

bool Form::KeyIsOurs() const {
  QWidget* focus = focusWidget();
  return !focus || focus == this;
}

void Form::keyPressEvent(QKeyEvent* e) {
  if (!KeyIsOurs()) {
    e->ignore();
    return;
  }
  int code = KeyCodeOf(e);
  // KeyDown is raised only for keys with a code and KeyPress only for keys with a character;
  // Escape gives both.
  if (code) Raise(KeyDown, code, ShiftOf(e->modifiers()));
  int ascii = KeyAsciiOf(e);
  if (ascii) Raise(KeyPress, ascii);
}

void Form::keyReleaseEvent(QKeyEvent* e) {
  if (!KeyIsOurs()) {
    e->ignore();
    return;
  }
  int code = KeyCodeOf(e);
  if (code) Raise(KeyUp, code, ShiftOf(e->modifiers()));
}

void Form::closeEvent(QCloseEvent* e) {
  // Ignoring the event keeps Qt from closing the window itself, so the close button ends in
  // Unload, run as a handler.
  e->ignore();
  RunHandler([this] { platform::Unload(*this); });
}

}  // namespace platform
