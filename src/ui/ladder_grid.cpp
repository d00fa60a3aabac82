#include "ui/ladder_grid.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "editor/grid_zoom.h"
#include "ui/cell_pictures.h"
#include "ui/qt_text.h"

namespace tavrin {

namespace grid {

QRect CellRect(const QRect& prototype, int index) {
  return prototype.translated(kColumnPitch * (index % kColumns), kRowPitch * (index / kColumns));
}

QRect RowRect(const QRect& prototype, int row) { return prototype.translated(0, kRowPitch * row); }

}  // namespace grid

namespace {

QColor BoxColor(BoxColour colour) {
  switch (colour) {
    case BoxColour::White:
      return Qt::white;
    case BoxColour::Cyan:
      return QColor(0, 255, 255);
    case BoxColour::Yellow:
      return QColor(255, 255, 0);
    case BoxColour::LightGrey:
      break;
  }
  return QColor(0xE0, 0xE0, 0xE0);
}

// The coverage marks: a pale amber ground under the rows of a circuit that never
// conducted, with a bar in the margin, and an amber frame round an output that never
// acted. Amber stands apart from the live green, cyan and yellow of the grid.
const QColor kCoverGround(0xFF, 0xF0, 0xD2);
const QColor kCoverAccent(0xE0, 0x8C, 0x00);
const QColor kHeldMark(0xD0, 0x40, 0x00);
// The difference marks: a violet frame and a light wash over the whole cell, its
// texts included, apart from the amber of the coverage and the live colours.
const QColor kDifferenceFrame(0x80, 0x30, 0xD0);
const QColor kDifferenceWash(0x80, 0x30, 0xD0, 40);

// A cell's box inside the grid lines: its pictures and both texts.
QRect DifferenceRect(int index) {
  return grid::CellRect(QRect(grid::kLeft.x() + 2, grid::kLeft.y() - 3, grid::kColumnPitch - 3,
                              grid::kComment.bottom() - grid::kLeft.y() + 4),
                        index);
}

// The ground of a marked row, from the left edge to the elapsed-value labels (the
// last column's text boxes reach to their first pixel).
QRect CoverRowRect(int row) {
  return QRect(0, grid::kLineNo.y() - 4 + grid::kRowPitch * row, grid::kElapsed.left() + 1,
               grid::kRowPitch);
}

// The grid's texts: a fixed-pitch face, 6 pixels for a half-width character.
QFont GridFont() {
  QFont font(QStringLiteral("ＭＳ ゴシック"));
  font.setPixelSize(12);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

}  // namespace

GridHit HitTest(QPoint point) {
  for (int row = 0; row < kScreenRows; ++row)
    if (grid::RowRect(grid::kLineNo, row).contains(point)) return {GridHit::Part::LineNumber, row};
  // Later controls lie on top: the symbol over its leads, the leads over the node.
  for (int index = 0; index < kScreenCells; ++index)
    if (grid::CellRect(grid::kSym, index).contains(point)) return {GridHit::Part::Symbol, index};
  for (int index = 0; index < kScreenCells; ++index)
    if (grid::CellRect(grid::kSymL, index).contains(point) ||
        grid::CellRect(grid::kSymR, index).contains(point))
      return {GridHit::Part::SymbolLead, index};
  for (int index = 0; index < kScreenCells; ++index)
    if (grid::CellRect(grid::kLeft, index).contains(point)) return {GridHit::Part::Node, index};
  return {};
}

LadderGrid::LadderGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picLadder"));
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  setFocusPolicy(Qt::StrongFocus);

  vsbLadScr = new QScrollBar(Qt::Vertical, this);
  vsbLadScr->setObjectName(QStringLiteral("vsbLadScr"));
  vsbLadScr->setPageStep(8);
  vsbLadScr->setSingleStep(1);
  vsbLadScr->setRange(0, 0);
  // Keys belong to the window, never to the scroll bar.
  vsbLadScr->setFocusPolicy(Qt::NoFocus);
  // The wheel over the scroll bar moves the rows as it does over the grid.
  vsbLadScr->installEventFilter(this);

  hsbView = new QScrollBar(Qt::Horizontal, this);
  hsbView->setObjectName(QStringLiteral("hsbView"));
  vsbView = new QScrollBar(Qt::Vertical, this);
  vsbView->setObjectName(QStringLiteral("vsbView"));
  hsbView->setSingleStep(grid::kColumnPitch / 2);
  vsbView->setSingleStep(grid::kRowPitch / 2);
  for (QScrollBar* bar : {hsbView, vsbView}) {
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();
    connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
  }
}

bool LadderGrid::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (HitTest(toDesign(help->pos())).part == GridHit::Part::LineNumber)
      QToolTip::showText(help->globalPos(), QStringLiteral("行番号"), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

void LadderGrid::setImage(const ScreenImage* image) {
  image_ = image;
  update();
}

void LadderGrid::setZoom(int percent) {
  if (percent <= 0 || percent == zoomPercent_) return;
  // The design point at the view's top left stays there.
  const QPointF corner(hsbView->value() / scale(), vsbView->value() / scale());
  zoomPercent_ = percent;
  layOutView();
  hsbView->setValue(static_cast<int>(std::lround(corner.x() * scale())));
  vsbView->setValue(static_cast<int>(std::lround(corner.y() * scale())));
  updateGeometry();
  update();
}

QPoint LadderGrid::toDesign(QPoint point) const {
  const QPointF shifted(point.x() + hsbView->value(), point.y() + vsbView->value());
  return QPoint(static_cast<int>(std::floor(shifted.x() / scale())),
                static_cast<int>(std::floor(shifted.y() / scale())));
}

QRect LadderGrid::viewRect() const {
  return QRect(
      0, 0, width() - grid::kScrollBarWidth - (vsbView->isVisibleTo(this) ? vsbView->width() : 0),
      height() - (hsbView->isVisibleTo(this) ? hsbView->height() : 0));
}

QSize LadderGrid::sizeHint() const {
  const QSize content = (QSizeF(grid::kContentSize) * scale()).toSize();
  return {content.width() + grid::kScrollBarWidth, content.height()};
}

QRect LadderGrid::toView(const QRect& design) const {
  const qreal s = scale();
  const int left = static_cast<int>(std::floor(design.left() * s)) - hsbView->value();
  const int top = static_cast<int>(std::floor(design.top() * s)) - vsbView->value();
  const int right = static_cast<int>(std::ceil((design.right() + 1) * s)) - hsbView->value();
  const int bottom = static_cast<int>(std::ceil((design.bottom() + 1) * s)) - vsbView->value();
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRegion LadderGrid::toDesign(const QRegion& view) const {
  QRegion design;
  for (const QRect& rect : view)
    design += QRect(toDesign(rect.topLeft()), toDesign(rect.bottomRight()));
  return design;
}

void LadderGrid::updateLiveStates() {
  // Few rectangles: the band of each row's nodes, leads and symbols, and the strip of
  // each column's node and link lines (they stay clear of the texts). The rail's
  // node has no left half, and the band leaves out its first column, the right
  // edge of the line-number box.
  const QRect band(grid::kLeft.x() + 1, grid::kLeft.y(),
                   grid::kSymR.right() + (kColumns - 1) * grid::kColumnPitch - grid::kLeft.x(),
                   grid::kLeft.height());
  const QRect strip(
      grid::kLinkLine.x(), grid::kLeft.y(), grid::kLinkLine.width(),
      grid::kLinkLine.bottom() + (kScreenRows - 1) * grid::kRowPitch - grid::kLeft.y() + 1);
  QRegion changed;
  for (int row = 0; row < kScreenRows; ++row) changed += toView(grid::RowRect(band, row));
  for (int col = 0; col < kColumns; ++col) changed += toView(grid::CellRect(strip, col));
  for (int row = 0; row < kElapsedLabels; ++row)
    changed += toView(grid::RowRect(grid::kElapsed, row));
  update(changed);
}

void LadderGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOutView();
}

// The row scroll bar keeps its column at the right edge in every mode; the view's
// own bars show only while the grid at its zoom is larger than what is left.
void LadderGrid::layOutView() {
  const int bar = grid::kScrollBarWidth;
  vsbLadScr->setGeometry(std::max(0, width() - bar), 1, bar, std::max(0, height() - 1));
  const QSize content = (QSizeF(grid::kContentSize) * scale()).toSize();
  int viewWidth = std::max(0, width() - bar);
  int viewHeight = height();
  bool wide = content.width() > viewWidth;
  if (wide) viewHeight -= bar;
  const bool tall = content.height() > viewHeight;
  if (tall) viewWidth -= bar;
  if (!wide && content.width() > viewWidth) {
    wide = true;
    viewHeight -= bar;
  }
  viewWidth = std::max(0, viewWidth);
  viewHeight = std::max(0, viewHeight);
  hsbView->setGeometry(0, viewHeight, viewWidth, bar);
  hsbView->setRange(0, wide ? content.width() - viewWidth : 0);
  hsbView->setPageStep(std::max(1, viewWidth));
  hsbView->setVisible(wide);
  vsbView->setGeometry(viewWidth, 0, bar, viewHeight);
  vsbView->setRange(0, tall ? content.height() - viewHeight : 0);
  vsbView->setPageStep(std::max(1, viewHeight));
  vsbView->setVisible(tall);
}

void LadderGrid::paintEvent(QPaintEvent* event) {
  // A simulation tick repaints only the pictures and labels that change: texts
  // outside that need no shaping.
  const QRegion dirty = toDesign(event->region());
  QPainter painter(this);
  painter.setClipRect(viewRect());
  painter.translate(-hsbView->value(), -vsbView->value());
  painter.scale(scale(), scale());
  painter.setFont(GridFont());
  painter.setPen(Qt::black);
  if (!image_) return;
  const ScreenImage& image = *image_;
  const CoverageScreen& coverage = image.Coverage;
  auto ground = [&coverage](int row) {
    return coverage.Rows[row] ? kCoverGround : QColor(Qt::white);
  };

  for (int row = 0; row < kScreenRows; ++row) {
    if (!coverage.Rows[row]) continue;
    const QRect band = CoverRowRect(row);
    painter.fillRect(band, kCoverGround);
    painter.fillRect(QRect(band.left() + 1, band.top(), 3, band.height()), kCoverAccent);
  }
  for (int index = 0; index < kScreenCells; ++index) {
    const ScreenCell& cell = image.Cells[index];
    const CellPower& power = cell.Power;
    DrawPicture(painter, grid::CellRect(grid::kLower, index).topLeft(), cell.Lower,
                {power.LowerLink});
    DrawPicture(painter, grid::CellRect(grid::kLowerL, index).topLeft(), cell.Lower,
                {power.LowerLink});
    DrawPicture(painter, grid::CellRect(grid::kLeft, index).topLeft(), cell.Left, {power.Node});
    DrawPicture(painter, grid::CellRect(grid::kSymL, index).topLeft(), cell.SymL, {power.Lead});
    const QRect sym = grid::CellRect(grid::kSym, index);
    if (cell.SymR != Picture::ICN_S) {
      // The right lead shows only beside the symbol: on the symbol's transparent
      // ground it would cross the open gap of a contact.
      painter.save();
      painter.setClipRect(QRect(sym.right() + 1, sym.top(), grid::kSymR.width(), sym.height()),
                          Qt::IntersectClip);
      DrawPicture(painter, grid::CellRect(grid::kSymR, index).topLeft(), cell.SymR,
                  {power.RightLead});
      painter.restore();
    }
    DrawPicture(painter, sym.topLeft(), cell.Sym, {power.Lead, power.RightLead});
  }
  for (int index = 0; index < kScreenCells; ++index) {
    if (!coverage.Cells[index]) continue;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kCoverAccent, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(grid::CellRect(grid::kSym, index)).adjusted(3, 3, -2, -2), 4, 4);
    painter.restore();
  }
  // A held relay: a small "H" tab at the symbol's top right.
  for (int index = 0; index < kScreenCells; ++index) {
    if (!image.Cells[index].Held) continue;
    const QRect sym = grid::CellRect(grid::kSym, index);
    const QRect tab(sym.right() - 11, sym.top(), 12, 12);
    painter.fillRect(tab, kHeldMark);
    painter.save();
    painter.setPen(Qt::white);
    QFont small = painter.font();
    small.setPixelSize(10);
    small.setBold(true);
    painter.setFont(small);
    painter.drawText(tab, Qt::AlignCenter, QStringLiteral("H"));
    painter.restore();
  }
  // The texts go over the pictures, as the text boxes stood over them.
  for (int index = 0; index < kScreenCells; ++index) {
    const ScreenCell& cell = image.Cells[index];
    const QRect ioRect = grid::CellRect(grid::kIoText, index);
    const QRect commentRect = grid::CellRect(grid::kComment, index);
    if (!dirty.intersects(ioRect.united(commentRect))) continue;
    if (!cell.IoText.empty()) {
      painter.fillRect(ioRect, ground(index / kColumns));
      painter.drawText(ioRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       ToQString(cell.IoText).left(12));
    }
    if (!cell.Comment.empty()) {
      painter.fillRect(commentRect, ground(index / kColumns));
      painter.drawText(commentRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       ToQString(cell.Comment).left(12));
    }
  }
  for (int row = 0; row < kScreenRows; ++row) {
    const LineNumberBox& box = image.LineNumbers[row];
    const QRect rect = grid::RowRect(grid::kLineNo, row);
    if (!dirty.intersects(rect)) continue;
    painter.fillRect(rect, box.Colour == BoxColour::White ? ground(row) : BoxColor(box.Colour));
    painter.drawText(rect, Qt::AlignCenter, ToQString(box.Text));
  }
  for (int row = 0; row < kElapsedLabels; ++row) {
    const QRect rect = grid::RowRect(grid::kElapsed, row);
    if (row == kElapsedLabels - 1)
      painter.fillRect(
          rect, image.ScanShown ? BoxColor(BoxColour::Cyan) : palette().color(QPalette::Button));
    painter.drawText(rect, Qt::AlignCenter, ToQString(image.Elapsed[row]));
  }
  // Over the texts, which would hide the frame where they reach into the next cell.
  for (int index = 0; index < kScreenCells; ++index) {
    if (!image.Differences[static_cast<size_t>(index)]) continue;
    const QRect box = DifferenceRect(index);
    painter.fillRect(box, kDifferenceWash);
    painter.save();
    painter.setPen(QPen(kDifferenceFrame, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(box).adjusted(1, 1, -1, -1));
    painter.restore();
  }
  if (!coverage.Status.empty()) {
    // Beside the scan counter's label, on the bottom line.
    const QString status = ToQString(coverage.Status);
    const QRect last = grid::RowRect(grid::kElapsed, kElapsedLabels - 1);
    const QRect rect(grid::kLineNo.x(), last.y(),
                     painter.fontMetrics().horizontalAdvance(status) + 12, last.height());
    painter.fillRect(rect, kCoverGround);
    painter.fillRect(QRect(rect.left(), rect.top(), 3, rect.height()), kCoverAccent);
    painter.drawText(rect.adjusted(3, 0, 0, 0), Qt::AlignCenter, status);
  }
}

void LadderGrid::mousePressEvent(QMouseEvent* event) {
  const GridHit hit = HitTest(toDesign(event->position().toPoint()));
  if (hit.part == GridHit::Part::LineNumber) {
    emit lineNumberPressed(hit.index, event->modifiers());
  } else if (hit.onCell() && event->button() == Qt::LeftButton) {
    emit cellClicked(hit.index);
  }
}

void LadderGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return;
  const GridHit hit = HitTest(toDesign(event->position().toPoint()));
  if (hit.part == GridHit::Part::LineNumber)
    emit lineNumberRightReleased(hit.index);
  else if (hit.part == GridHit::Part::Symbol)
    emit symbolRightReleased(hit.index, event->globalPosition().toPoint());
}

void LadderGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const GridHit hit = HitTest(toDesign(event->position().toPoint()));
  // The first press of the pair has already clicked; the second one only doubles.
  if (hit.part == GridHit::Part::LineNumber)
    emit lineNumberDoubleClicked(hit.index);
  else if (hit.part == GridHit::Part::Symbol && event->button() == Qt::LeftButton)
    emit symbolDoubleClicked(hit.index, event->modifiers());
}

void LadderGrid::wheelEvent(QWheelEvent* event) {
  event->accept();
  const QPoint delta = event->angleDelta();
  const bool sideways = event->modifiers().testFlag(Qt::ShiftModifier) &&
                        !event->modifiers().testFlag(Qt::ControlModifier);
  // A tilted wheel, a touchpad's sideways swipe, or Shift with the wheel moves the
  // view across a grid wider than the window.
  const int across = delta.x() != 0 ? delta.x() : sideways ? delta.y() : 0;
  if (across != 0 && hsbView->isVisibleTo(this))
    hsbView->setValue(hsbView->value() - across * hsbView->singleStep() / 120);
  if (delta.y() == 0 || sideways) return;
  const bool zooming = event->modifiers().testFlag(Qt::ControlModifier);
  const int notches = TakeWheelNotches(zooming ? zoomWheel_ : rowWheel_, delta.y());
  if (notches != 0) emit wheelTurned(notches, event->modifiers());
}

bool LadderGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == vsbLadScr && event->type() == QEvent::Wheel) {
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavrin
