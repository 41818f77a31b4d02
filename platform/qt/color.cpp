#include "platform/qt/color.h"

#include "platform/runtime_error.h"

namespace platform {
namespace {

constexpr Color kBasic[16] = {
    RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(0, 128, 0),     RGB(0, 128, 128),
    RGB(128, 0, 0),     RGB(128, 0, 128),   RGB(128, 128, 0),   RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 255),     RGB(0, 255, 0),     RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255),   RGB(255, 255, 0),   RGB(255, 255, 255),
};

// The classic Windows scheme, by system colour index.
constexpr Color kSystem[25] = {
    RGB(192, 192, 192),  // scroll bars
    RGB(0, 128, 128),    // desktop
    RGB(0, 0, 128),      // active title bar
    RGB(128, 128, 128),  // inactive title bar
    RGB(192, 192, 192),  // menu bar
    RGB(255, 255, 255),  // window background
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // title bar text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(192, 192, 192),  // inactive title bar text
    RGB(255, 255, 255),  // 3-D highlight
    RGB(0, 0, 0),        // 3-D dark shadow
    RGB(223, 223, 223),  // 3-D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
};

}  // namespace

Color QBColor(int n) {
  if (n < 0 || n > 15) throw RuntimeError(5, "无效的过程调用或参数");
  return kBasic[n];
}

Color ResolveColor(Color c) {
  if (IsSystemColor(c)) {
    const unsigned index = c & 0xFFu;
    return index < 25 ? kSystem[index] : RGB(0, 0, 0);
  }
  return c & 0x00FFFFFFu;
}

QColor ToQColor(Color c) {
  const Color v = ResolveColor(c);
  return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

Color FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

}  // namespace platform
