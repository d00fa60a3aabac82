#include "ui/cell_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {
namespace {

// Pixel 15 is the centre; a one-pixel line there covers 15.0 .. 16.0.
constexpr qreal kMid = 15.5;
constexpr qreal kEdge = kPictureSize;
const QColor kCursorGround(0xC0, 0xC0, 0xC0);
const QColor kLiveFill(0, 255, 0);

// Contact bars stand at pixels 11 and 20, from row 7 to row 24.
constexpr qreal kBarLeft = 11.5;
constexpr qreal kBarRight = 20.5;
constexpr qreal kBarTop = 7;
constexpr qreal kBarBottom = 25;
constexpr qreal kCoilRadius = 8;

void HLine(QPainter& p, qreal x1, qreal x2) { p.drawLine(QPointF(x1, kMid), QPointF(x2, kMid)); }
void VLine(QPainter& p, qreal y1, qreal y2) { p.drawLine(QPointF(kMid, y1), QPointF(kMid, y2)); }

void Contact(QPainter& p, bool closedType, bool live) {
  if (live)
    p.fillRect(QRectF(kBarLeft, kBarTop, kBarRight - kBarLeft, kBarBottom - kBarTop), kLiveFill);
  HLine(p, 0, kBarLeft);
  HLine(p, kBarRight, kEdge);
  p.drawLine(QPointF(kBarLeft, kBarTop), QPointF(kBarLeft, kBarBottom));
  p.drawLine(QPointF(kBarRight, kBarTop), QPointF(kBarRight, kBarBottom));
  if (closedType) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.drawLine(QPointF(kBarLeft - 3, kBarBottom - 1), QPointF(kBarRight + 3, kBarTop + 1));
    p.setRenderHint(QPainter::Antialiasing, false);
  }
}

void Coil(QPainter& p, bool live) {
  HLine(p, 0, kMid - kCoilRadius);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(live ? QBrush(kLiveFill) : QBrush(Qt::NoBrush));
  p.drawEllipse(QPointF(kMid, kMid), kCoilRadius, kCoilRadius);
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, false);
}

void Node(QPainter& p, int bits) {
  if (bits & 8) VLine(p, 0, kMid);
  if (bits & 4) VLine(p, kMid, kEdge);
  if (bits & 2) HLine(p, 0, kMid);
  if (bits & 1) HLine(p, kMid, kEdge);
}

}  // namespace

void DrawPicture(QPainter& painter, QPoint origin, Picture picture) {
  painter.save();
  painter.translate(origin);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(Qt::black, 1);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);

  const QRectF whole(0, 0, kEdge, kEdge);
  switch (picture) {
    case Picture::ICN_AR:
    case Picture::ICN_BR:
    case Picture::ICN_CR:
    case Picture::ICN_LR:
    case Picture::ICN_SR:
      painter.fillRect(whole, kCursorGround);
      break;
    default:
      break;
  }

  switch (picture) {
    case Picture::ICN_A:
    case Picture::ICN_AR:
      Contact(painter, false, false);
      break;
    case Picture::ICN_AG:
      Contact(painter, false, true);
      break;
    case Picture::ICN_B:
    case Picture::ICN_BR:
      Contact(painter, true, false);
      break;
    case Picture::ICN_BG:
      Contact(painter, true, true);
      break;
    case Picture::ICN_C:
    case Picture::ICN_CR:
      Coil(painter, false);
      break;
    case Picture::ICN_CG:
      Coil(painter, true);
      break;
    case Picture::ICN_L:
    case Picture::ICN_LR:
      HLine(painter, 0, kEdge);
      break;
    case Picture::ICN_S:
    case Picture::ICN_SR:
      break;
    case Picture::ICN_ERR:
      painter.fillRect(QRectF(4, 4, 24, 24), Qt::black);
      break;
    default: {
      const int bits = static_cast<int>(picture) - static_cast<int>(Picture::ICN_0000);
      if (bits >= 0 && bits < 16) Node(painter, bits);
      break;
    }
  }
  painter.restore();
}

}  // namespace tavrin
