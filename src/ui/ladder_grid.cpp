#include "ui/ladder_grid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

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
}

bool LadderGrid::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (HitTest(help->pos()).part == GridHit::Part::LineNumber)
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

QSize LadderGrid::sizeHint() const {
  return {grid::kElapsed.right() + 8 + grid::kScrollBarWidth,
          grid::RowRect(grid::kElapsed, 7).bottom() + 8};
}

void LadderGrid::updateLiveStates() {
  QRegion changed;
  for (int index = 0; index < kScreenCells; ++index) changed += grid::CellRect(grid::kSym, index);
  for (int row = 0; row < kElapsedLabels; ++row) changed += grid::RowRect(grid::kElapsed, row);
  update(changed);
}

void LadderGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  vsbLadScr->setGeometry(std::max(0, width() - grid::kScrollBarWidth), 1, grid::kScrollBarWidth,
                         std::max(0, height() - 1));
}

void LadderGrid::paintEvent(QPaintEvent* event) {
  // A simulation tick repaints only the pictures and labels that change: texts
  // outside that need no shaping.
  const QRegion dirty = event->region();
  QPainter painter(this);
  painter.setFont(GridFont());
  painter.setPen(Qt::black);
  if (!image_) return;
  const ScreenImage& image = *image_;

  for (int index = 0; index < kScreenCells; ++index) {
    const ScreenCell& cell = image.Cells[index];
    DrawPicture(painter, grid::CellRect(grid::kLower, index).topLeft(), cell.Lower);
    DrawPicture(painter, grid::CellRect(grid::kLowerL, index).topLeft(), cell.Lower);
    DrawPicture(painter, grid::CellRect(grid::kLeft, index).topLeft(), cell.Left);
    DrawPicture(painter, grid::CellRect(grid::kSymL, index).topLeft(), cell.SymL);
    DrawPicture(painter, grid::CellRect(grid::kSymR, index).topLeft(), cell.SymR);
    DrawPicture(painter, grid::CellRect(grid::kSym, index).topLeft(), cell.Sym);
  }
  // The texts go over the pictures, as the text boxes stood over them.
  for (int index = 0; index < kScreenCells; ++index) {
    const ScreenCell& cell = image.Cells[index];
    const QRect ioRect = grid::CellRect(grid::kIoText, index);
    const QRect commentRect = grid::CellRect(grid::kComment, index);
    if (!dirty.intersects(ioRect.united(commentRect))) continue;
    if (!cell.IoText.empty()) {
      painter.fillRect(ioRect, Qt::white);
      painter.drawText(ioRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       ToQString(cell.IoText).left(12));
    }
    if (!cell.Comment.empty()) {
      painter.fillRect(commentRect, Qt::white);
      painter.drawText(commentRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       ToQString(cell.Comment).left(12));
    }
  }
  for (int row = 0; row < kScreenRows; ++row) {
    const LineNumberBox& box = image.LineNumbers[row];
    const QRect rect = grid::RowRect(grid::kLineNo, row);
    if (!dirty.intersects(rect)) continue;
    painter.fillRect(rect, BoxColor(box.Colour));
    painter.drawText(rect, Qt::AlignCenter, ToQString(box.Text));
  }
  for (int row = 0; row < kElapsedLabels; ++row) {
    const QRect rect = grid::RowRect(grid::kElapsed, row);
    if (row == kElapsedLabels - 1)
      painter.fillRect(
          rect, image.ScanShown ? BoxColor(BoxColour::Cyan) : palette().color(QPalette::Button));
    painter.drawText(rect, Qt::AlignCenter, ToQString(image.Elapsed[row]));
  }
}

void LadderGrid::mousePressEvent(QMouseEvent* event) {
  const GridHit hit = HitTest(event->position().toPoint());
  if (hit.part == GridHit::Part::LineNumber) {
    emit lineNumberPressed(hit.index, event->modifiers());
  } else if (hit.onCell() && event->button() == Qt::LeftButton) {
    emit cellClicked(hit.index);
  }
}

void LadderGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return;
  const GridHit hit = HitTest(event->position().toPoint());
  if (hit.part == GridHit::Part::LineNumber)
    emit lineNumberRightReleased(hit.index);
  else if (hit.part == GridHit::Part::Symbol)
    emit symbolRightReleased(hit.index);
}

void LadderGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const GridHit hit = HitTest(event->position().toPoint());
  // The first press of the pair has already clicked; the second one only doubles.
  if (hit.part == GridHit::Part::LineNumber)
    emit lineNumberDoubleClicked(hit.index);
  else if (hit.part == GridHit::Part::Symbol && event->button() == Qt::LeftButton)
    emit symbolDoubleClicked(hit.index);
}

}  // namespace tavrin
