/*
 * Translates Qt key and mouse events into the integer codes and bit masks declared in the header.
 * It produces a key code for KeyDown and KeyUp, a character code for KeyPress, a shift mask from
 * the modifiers and a button mask. Each function reads only the event or modifiers it is given and
 * keeps no state.
 */
#include "platform/qt/input.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

int KeyCodeOf(const QKeyEvent* event) {
  const int key = event->key();
  // Letters and digits pass through unchanged because Qt's values for them equal their ASCII
  // codes, which are the 65-90 and 48-57 the header promises.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
  // Function keys map by offset: F5 is Key_F1 + 4, so it gives vbKeyF1 + 4 = 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vbKeyF1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Period: return 190;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Comma: return 188;
    default: return 0;
  }
}

int KeyAsciiOf(const QKeyEvent* event) {
  const int key = event->key();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  // Ctrl with a letter gives a control character before the text is read: Ctrl+C gives 'C' - 'A' +
  // 1 = 3.
  if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
  const QString text = event->text();
  if (text.isEmpty()) return 0;
  const char16_t c = text.at(0).unicode();
  // Other control characters and DEL report no character, so no KeyPress is raised for them.
  if (c < 32 || c == 127) return 0;
  return c;
}

int ShiftOf(Qt::KeyboardModifiers modifiers) {
  int n = 0;
  if (modifiers & Qt::ShiftModifier) n |= vbShiftMask;
  if (modifiers & Qt::ControlModifier) n |= vbCtrlMask;
  if (modifiers & Qt::AltModifier) n |= vbAltMask;
  return n;
}

int ButtonOf(const QMouseEvent* event) {
  // A move reports every button held, while a press or release reports only the one that changed.
  Qt::MouseButtons buttons = event->type() == QEvent::MouseMove ? event->buttons() : Qt::MouseButtons(event->button());
  int n = 0;
  if (buttons & Qt::LeftButton) n |= vbLeftButton;
  if (buttons & Qt::RightButton) n |= vbRightButton;
  if (buttons & Qt::MiddleButton) n |= vbMiddleButton;
  return n;
}

}  // namespace platform
