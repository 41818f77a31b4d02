/*
 * Paints the launcher's pictures with QPainter onto new RGB32 images whose sides are clamped to at
 * least one pixel. The menu background stacks three layers on one image: a vertical three-stop
 * blue gradient, a translucent radial glow near the top centre, and a faint grid. The two button
 * faces share one private plate painter and differ only in the light and dark colours passed to
 * it. Each call builds a fresh image, so the calls share no state.
 */
#include "launcher/artwork.h"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace launcher::artwork {

QImage MenuBackground(int width, int height) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0.0, QColor(10, 24, 72));
  sky.setColorAt(0.45, QColor(18, 44, 104));
  sky.setColorAt(1.0, QColor(6, 14, 44));
  p.fillRect(image.rect(), sky);
  // The glow is centred on the width and 14% of the way down, with a radius of 40% of the width,
  // and its alpha fades from 90 to 0 at the rim.
  QRadialGradient glow(width * 0.5, height * 0.14, width * 0.4);
  glow.setColorAt(0.0, QColor(120, 160, 230, 90));
  glow.setColorAt(1.0, QColor(120, 160, 230, 0));
  p.fillRect(image.rect(), glow);
  // a faint grid, as on drawing paper
  p.setPen(QPen(QColor(255, 255, 255, 14), 1));
  // The grid spacing is width/32 but never under 8 px: 1024 wide gives 32 px, and 200 wide gives
  // 8.
  const int step = std::max(8, width / 32);
  for (int x = step; x < width; x += step) p.drawLine(x, 0, x, height);
  for (int y = step; y < height; y += step) p.drawLine(0, y, width, y);
  return image;
}

namespace {

QImage Plate(int width, int height, QColor light, QColor dark) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient face(0, 0, 0, height);
  face.setColorAt(0.0, light);
  face.setColorAt(0.5, dark);
  // Past the midpoint the face keeps darkening, so the bottom edge is darker than the dark colour
  // itself.
  face.setColorAt(1.0, dark.darker(130));
  p.fillRect(image.rect(), face);
  // a thin inner line that catches the light
  p.setPen(QPen(light.lighter(140), 1));
  // The highlight is inset 4 px from the top and both sides.
  p.drawLine(4, 4, width - 5, 4);
  return image;
}

}  // namespace

QImage TopicFace(int width, int height) { return Plate(width, height, QColor(40, 150, 170), QColor(12, 82, 104)); }

QImage QuitFace(int width, int height) { return Plate(width, height, QColor(176, 52, 46), QColor(110, 20, 20)); }

}  // namespace launcher::artwork
