/*
 * Draws the title picture: the kit's default title image with a faint pinned column near its lower
 * left. The column is drawn both straight and as a dashed half-sine buckle, with a pin triangle
 * and ground line at its foot and a filled load arrow on its top.
 */
#include "topics/column/artwork.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "topics/kit/title_menu.h"

namespace column::artwork {

QImage TitlePicture(int width, int height) {
  QImage image = kit::DefaultTitlePicture(width, height);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A pinned column, straight and in its first buckled shape, low on the left.
  const double x = width * 0.14, top = height * 0.40, bottom = height * 0.88;
  const QColor faint(120, 150, 195, 110);
  p.setPen(QPen(faint, 3));
  p.drawLine(QPointF(x, top), QPointF(x, bottom));
  QPainterPath bent;
  for (int i = 0; i <= 60; ++i) {
    const double t = i / 60.0;
    // The column bows sideways by half a sine wave, which is 0 at both ends and widest at
    // mid-height. For example, a width of 800 bows 36 px at t = 0.5.
    const QPointF pt(x + width * 0.045 * std::sin(3.14159265 * t), top + (bottom - top) * t);
    if (i == 0)
      bent.moveTo(pt);
    else
      bent.lineTo(pt);
  }
  p.setPen(QPen(faint, 2, Qt::DashLine));
  p.drawPath(bent);
  p.setPen(QPen(faint, 2));
  p.setBrush(Qt::NoBrush);
  // s scales the pin and the arrow with the width. For example, 800 px gives s = 20, so the pin
  // triangle is 40 px wide and 26 px tall.
  const double s = width * 0.025;
  p.drawPolygon(QPolygonF({QPointF(x, bottom), QPointF(x - s, bottom + s * 1.3), QPointF(x + s, bottom + s * 1.3)}));
  // The ground line reaches 1.8 s to each side, wider than the pin triangle's base of s to each
  // side.
  p.drawLine(QPointF(x - 1.8 * s, bottom + s * 1.3), QPointF(x + 1.8 * s, bottom + s * 1.3));
  // the load on the top
  p.drawLine(QPointF(x, top - height * 0.09), QPointF(x, top - 4));
  p.setBrush(faint);
  // The arrowhead is filled with the faint brush; its tip stops 2 px above the column top, under
  // the shaft that ends 4 px above it.
  p.drawPolygon(QPolygonF({QPointF(x, top - 2), QPointF(x - s * 0.45, top - s * 1.1), QPointF(x + s * 0.45, top - s * 1.1)}));
  return image;
}

}  // namespace column::artwork
