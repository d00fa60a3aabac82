/*
 * Draws the grid pictures in 32-pixel design coordinates. DrawPicture saves the painter, moves it
 * to the origin, grounds the cursor variants grey and hands the symbol to a contact, coil, line or
 * node helper. Each helper takes its pen from UsePen, so a part is either a one-pixel black line
 * or a two-pixel line in kPowerColour.
 */
#include "ui/cell_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {
namespace {

// Pixel 15 is the centre; a one-pixel line there covers 15.0 .. 16.0. A powered
// line, two pixels wide, covers 15.0 .. 17.0.
constexpr qreal kMid = 15.5;
constexpr qreal kEdge = kPictureSize;
const QColor kCursorGround(0xC0, 0xC0, 0xC0);
const QColor kLiveFill(0, 255, 0);

// Contact bars stand at pixels 11 and 20 (and 12 and 21 when powered), from row 7
// to row 24.
constexpr qreal kBarLeft = 11.5;
constexpr qreal kBarRight = 20.5;
constexpr qreal kBarTop = 7;
constexpr qreal kBarBottom = 25;
constexpr qreal kCoilRadius = 8;

// Centre uses this width: Centre(kBarLeft, true) is 11.5 + 0.5 = 12.0, so the two-pixel bar covers
// pixels 11 and 12, and Centre(kMid, true) is 16.0.
qreal Width(bool powered) { return powered ? 2 : 1; }
// The centre of a line whose first pixel is that of the one-pixel line at |at|.
qreal Centre(qreal at, bool powered) { return at + (Width(powered) - 1) / 2; }

void UsePen(QPainter& p, bool powered) {
  QPen pen(powered ? kPowerColour : QColor(Qt::black), Width(powered));
  // Flat caps end a line at its end points; square or round caps would run half a width past them
  // into the neighbouring part.
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
}

void HLine(QPainter& p, bool powered, qreal x1, qreal x2) {
  UsePen(p, powered);
  const qreal y = Centre(kMid, powered);
  p.drawLine(QPointF(x1, y), QPointF(x2, y));
}
void VLine(QPainter& p, bool powered, qreal y1, qreal y2) {
  UsePen(p, powered);
  const qreal x = Centre(kMid, powered);
  p.drawLine(QPointF(x, y1), QPointF(x, y2));
}

void Contact(QPainter& p, bool closedType, bool live, PictureInk ink) {
  if (live)
    p.fillRect(QRectF(kBarLeft, kBarTop, kBarRight - kBarLeft, kBarBottom - kBarTop), kLiveFill);
  // The left lead and both bars follow ink.powered; only the right lead follows ink.rightPowered.
  HLine(p, ink.powered, 0, kBarLeft);
  HLine(p, ink.rightPowered, kBarRight, kEdge);
  UsePen(p, ink.powered);
  const qreal left = Centre(kBarLeft, ink.powered);
  const qreal right = Centre(kBarRight, ink.powered);
  p.drawLine(QPointF(left, kBarTop), QPointF(left, kBarBottom));
  p.drawLine(QPointF(right, kBarTop), QPointF(right, kBarBottom));
  if (closedType) {
    // The slash is antialiased and antialiasing is turned off again at once, so the later straight
    // lines stay crisp.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.drawLine(QPointF(kBarLeft - 3, kBarBottom - 1), QPointF(kBarRight + 3, kBarTop + 1));
    p.setRenderHint(QPainter::Antialiasing, false);
  }
}

void Coil(QPainter& p, bool live, bool powered) {
  HLine(p, powered, 0, kMid - kCoilRadius);
  UsePen(p, powered);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(live ? QBrush(kLiveFill) : QBrush(Qt::NoBrush));
  p.drawEllipse(QPointF(kMid, kMid), kCoilRadius, kCoilRadius);
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, false);
}

// Each half runs on over the centre by half its width, so that the halves of a
// corner meet without a notch.
void Node(QPainter& p, int bits, bool powered) {
  // Unpowered, mid is 15.5 and over 0.5, so an upper half runs from 0 to 16.0 and a lower half
  // from 15.0 to the edge.
  const qreal mid = Centre(kMid, powered);
  const qreal over = Width(powered) / 2;
  // Bit 8 is the upper half, 4 the lower, 2 the left and 1 the right; bits 3 is a straight
  // horizontal line and 10 a corner joining top and left.
  if (bits & 8) VLine(p, powered, 0, mid + over);
  if (bits & 4) VLine(p, powered, mid - over, kEdge);
  if (bits & 2) HLine(p, powered, 0, mid + over);
  if (bits & 1) HLine(p, powered, mid - over, kEdge);
}

}  // namespace

void DrawPicture(QPainter& painter, QPoint origin, Picture picture, PictureInk ink) {
  painter.save();
  painter.translate(origin);
  painter.setRenderHint(QPainter::Antialiasing, false);
  UsePen(painter, ink.powered);
  painter.setBrush(Qt::NoBrush);

  const QRectF whole(0, 0, kEdge, kEdge);
  switch (picture) {
    // The cursor variants get a grey ground here; the next switch then draws them like their plain
    // pictures.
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
      Contact(painter, false, false, ink);
      break;
    case Picture::ICN_AG:
      Contact(painter, false, true, ink);
      break;
    case Picture::ICN_B:
    case Picture::ICN_BR:
      Contact(painter, true, false, ink);
      break;
    case Picture::ICN_BG:
      Contact(painter, true, true, ink);
      break;
    case Picture::ICN_C:
    case Picture::ICN_CR:
      Coil(painter, false, ink.powered);
      break;
    case Picture::ICN_CG:
      Coil(painter, true, ink.powered);
      break;
    case Picture::ICN_L:
    case Picture::ICN_LR:
      HLine(painter, ink.powered, 0, kEdge);
      break;
    case Picture::ICN_S:
    case Picture::ICN_SR:
      break;
    case Picture::ICN_ERR:
      painter.fillRect(QRectF(4, 4, 24, 24), Qt::black);
      break;
    default: {
      // Any other picture is read as a node: its offset from ICN_0000 is Node's bit mask, and an
      // offset outside 0 .. 15 draws nothing.
      const int bits = static_cast<int>(picture) - static_cast<int>(Picture::ICN_0000);
      if (bits >= 0 && bits < 16) Node(painter, bits, ink.powered);
      break;
    }
  }
  painter.restore();
}

}  // namespace tavrin
