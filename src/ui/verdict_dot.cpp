/*
 * Draws a transparent 12-pixel square icon holding an antialiased dot in the given colour,
 * outlined in a darker shade.
 */
#include "ui/verdict_dot.h"

#include <QPainter>
#include <QPixmap>

namespace tavrin {

QIcon VerdictDot(const QColor& colour) {
  QPixmap dot(12, 12);
  dot.fill(Qt::transparent);
  QPainter painter(&dot);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(colour.darker(130));
  painter.setBrush(colour);
  painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
  return QIcon(dot);
}

}  // namespace tavrin
