#include "ui/app_icon.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

// The resource lives in the application's static library, where nothing else
// refers to it: without this call the linker would leave it out.
static void LoadIconResource() { Q_INIT_RESOURCE(tavrin_icon); }

namespace tavrin {

namespace {

// Where tavrin_icon.qrc puts the installed icon's SVG among the program's resources.
const char kIconResource[] = ":/tavrin/tavrin.svg";

// The sizes of the icon a window carries: what task bars, window lists and
// switchers ask for, up to a large switcher's.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QPixmap DrawnIcon(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 32.0, size / 32.0);
  painter.setBrush(QColor(0, 128, 128));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawLine(QPointF(5, 6), QPointF(5, 26));     // the left rail
  painter.drawLine(QPointF(5, 16), QPointF(11, 16));   // to the contact
  painter.drawLine(QPointF(11, 11), QPointF(11, 21));  // | |
  painter.drawLine(QPointF(15, 11), QPointF(15, 21));
  painter.drawLine(QPointF(15, 16), QPointF(20, 16));          // to the coil
  painter.drawArc(QRectF(19, 11, 5, 10), 120 * 16, 120 * 16);  // ( )
  painter.drawArc(QRectF(23, 11, 5, 10), -60 * 16, 120 * 16);
  painter.drawLine(QPointF(27, 16), QPointF(29, 16));
  return picture;
}

}  // namespace

QIcon AppIcon() {
  LoadIconResource();
  QIcon icon;
  for (int size : kIconSizes) {
    // Each size drawn from the SVG itself, sharp, rather than one picture scaled.
    QImageReader reader(QString::fromLatin1(kIconResource));
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read();
    if (image.isNull()) break;
    icon.addPixmap(QPixmap::fromImage(image));
  }
  if (!icon.isNull()) return icon;
  for (int size : kIconSizes) icon.addPixmap(DrawnIcon(size));
  return icon;
}

QPixmap AppIconPixmap(int size) {
  const QIcon windowIcon = QApplication::windowIcon();
  if (!windowIcon.isNull()) return windowIcon.pixmap(size, size);
  return DrawnIcon(size);
}

}  // namespace tavrin
