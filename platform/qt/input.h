// Key and mouse codes as the old toolkit's events report them.
#pragma once

#include <Qt>

class QKeyEvent;
class QMouseEvent;

namespace platform {

// Key codes (KeyDown, KeyUp).
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyShift = 16;
inline constexpr int vbKeyControl = 17;
inline constexpr int vbKeyMenu = 18;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyInsert = 45;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyF1 = 112;

// Mouse buttons and shift states.
inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;
inline constexpr int vbMiddleButton = 4;
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// The key code of a key event (A-Z 65-90, 0-9 48-57, F1-F12 112-123, ...); 0
// for keys without one.
int KeyCodeOf(const QKeyEvent* event);
// The character code KeyPress reports (13 Enter, 27 Esc, 8 Backspace, Ctrl+A
// 1, printable characters by their code); 0 when the key makes none.
int KeyAsciiOf(const QKeyEvent* event);
int ShiftOf(Qt::KeyboardModifiers modifiers);
// The button that changed (press, release) or the buttons held (move).
int ButtonOf(const QMouseEvent* event);

}  // namespace platform
