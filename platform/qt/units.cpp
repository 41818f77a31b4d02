/*
 * Finds the program's screen as the largest centred 4:3 area, taken from a test-fixed size or from
 * the primary screen, and reports its size in twips.
 */
#include "platform/qt/units.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {

int fixed_width = 0;
int fixed_height = 0;

}  // namespace

// Tries full width first; for 1920 x 1080 that gives h=1440, which is too tall, so h=1080, w=1440
// and x=(1920-1440)/2=240.
PixelRect Largest4by3(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  int w = width;
  int h = width * 3 / 4;
  if (h > height) {
    h = height;
    w = height * 4 / 3;
  }
  return {(width - w) / 2, (height - h) / 2, w, h};
}

PixelRect ScreenPixels() {
  // A fixed size is used only when both sides are positive, so 0 x 0 falls through to the real
  // screen.
  if (fixed_width > 0 && fixed_height > 0) return Largest4by3(fixed_width, fixed_height);
  QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
  // Without a GUI application or a screen, a 1024 x 768 area stands in.
  if (!screen) return Largest4by3(1024, 768);
  const QRect g = screen->geometry();
  PixelRect r = Largest4by3(g.width(), g.height());
  // Shifts by the screen's origin, so the area lies on the primary screen of a multi-screen
  // desktop.
  r.x += g.x();
  r.y += g.y();
  return r;
}

int ScreenWidth() { return ScreenPixels().width * kTwipsPerPixel; }
int ScreenHeight() { return ScreenPixels().height * kTwipsPerPixel; }

void SetFixedScreenSize(int width, int height) {
  fixed_width = width;
  fixed_height = height;
}

}  // namespace platform
