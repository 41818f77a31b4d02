// Colours as the old toolkit held them: a 32-bit value 0x00BBGGRR
// (r + 256*g + 65536*b), or a system colour 0x800000nn.
#pragma once

#include <cstdint>

#include <QColor>

#include "platform/runtime_error.h"

namespace platform {

using Color = std::uint32_t;

// r + 256*g + 65536*b; a component above 255 counts as 255, a negative one
// raises RuntimeError 5.
constexpr Color RGB(int r, int g, int b) {
  if (r < 0 || g < 0 || b < 0) throw RuntimeError(5, "无效的过程调用或参数");
  r = r > 255 ? 255 : r;
  g = g > 255 ? 255 : g;
  b = b > 255 ? 255 : b;
  return static_cast<Color>(r | (g << 8) | (b << 16));
}

// One of the 16 basic colours 0..15 (0 black, 1 blue, ... 15 bright white).
// Any other number raises RuntimeError 5.
Color QBColor(int n);

// Named colours of the old toolkit.
inline constexpr Color vbBlack = 0x000000;
inline constexpr Color vbRed = 0x0000FF;
inline constexpr Color vbGreen = 0x00FF00;
inline constexpr Color vbYellow = 0x00FFFF;
inline constexpr Color vbBlue = 0xFF0000;
inline constexpr Color vbMagenta = 0xFF00FF;
inline constexpr Color vbCyan = 0xFFFF00;
inline constexpr Color vbWhite = 0xFFFFFF;

// System colours.
inline constexpr Color vbScrollBars = 0x80000000;
inline constexpr Color vbDesktop = 0x80000001;
inline constexpr Color vbActiveTitleBar = 0x80000002;
inline constexpr Color vbInactiveTitleBar = 0x80000003;
inline constexpr Color vbMenuBar = 0x80000004;
inline constexpr Color vbWindowBackground = 0x80000005;
inline constexpr Color vbWindowFrame = 0x80000006;
inline constexpr Color vbMenuText = 0x80000007;
inline constexpr Color vbWindowText = 0x80000008;
inline constexpr Color vbTitleBarText = 0x80000009;
inline constexpr Color vbActiveBorder = 0x8000000A;
inline constexpr Color vbInactiveBorder = 0x8000000B;
inline constexpr Color vbApplicationWorkspace = 0x8000000C;
inline constexpr Color vbHighlight = 0x8000000D;
inline constexpr Color vbHighlightText = 0x8000000E;
inline constexpr Color vbButtonFace = 0x8000000F;
inline constexpr Color vbButtonShadow = 0x80000010;
inline constexpr Color vbGrayText = 0x80000011;
inline constexpr Color vbButtonText = 0x80000012;
inline constexpr Color vbInactiveCaptionText = 0x80000013;
inline constexpr Color vb3DHighlight = 0x80000014;
inline constexpr Color vb3DDKShadow = 0x80000015;
inline constexpr Color vb3DLight = 0x80000016;
inline constexpr Color vbInfoText = 0x80000017;
inline constexpr Color vbInfoBackground = 0x80000018;

constexpr bool IsSystemColor(Color c) { return (c & 0xFF000000u) == 0x80000000u; }

// A system colour as the concrete 0x00BBGGRR value it shows (the classic
// Windows scheme); any other value with its high byte cleared.
Color ResolveColor(Color c);

QColor ToQColor(Color c);
Color FromQColor(const QColor& c);

}  // namespace platform
