#include "ui/timing_chart_window.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "base/app_info.h"
#include "model/ladder_program.h"
#include "sim/timing_record.h"
#include "ui/fonts.h"
#include "ui/menu_items.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

namespace tavrin {
namespace {

constexpr int kHeaderHeight = 22;
constexpr int kRowHeight = 24;
constexpr int kNameWidth = 96;
constexpr int kValueWidth = 56;
constexpr int kWavesLeft = kNameWidth + kValueWidth;
constexpr int kMinScanWidth = 1;
constexpr int kMaxScanWidth = 48;

const QColor kTraceColour(0, 128, 0);
const QColor kUnknownColour(0xD8, 0xD8, 0xD8);
const QColor kGridColour(0xE8, 0xE8, 0xE8);
const QColor kCursorColour(220, 0, 0);

// A scan step between numbered ticks wide enough for their labels.
int TickStep(int scanWidth) {
  for (int step : {1, 2, 5, 10, 20, 50, 100, 200, 500})
    if (step * scanWidth >= 56) return step;
  return 1000;
}

}  // namespace

TimingChartView::TimingChartView(const TimingRecord& record, QWidget* parent)
    : QAbstractScrollArea(parent), record_(record) {
  setObjectName(QStringLiteral("picChart"));
  viewport()->setAutoFillBackground(true);
  QPalette colours = viewport()->palette();
  colours.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(colours);
  viewport()->setFont(GothicFont());
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(),
          [this] { viewport()->update(); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
          [this] { viewport()->update(); });
  updateRanges();
}

int TimingChartView::visibleScans() const {
  return std::max(1, (viewport()->width() - kWavesLeft) / scanWidth_);
}

int TimingChartView::visibleRows() const {
  return std::max(1, (viewport()->height() - kHeaderHeight) / kRowHeight);
}

void TimingChartView::updateRanges() {
  QScrollBar* h = horizontalScrollBar();
  const bool atEnd = h->value() >= h->maximum();
  const int64_t first = record_.Empty() ? 0 : record_.FirstScan();
  const int64_t last = record_.Empty() ? 0 : record_.LastScan();
  // Scroll positions count scans from the first one held.
  const int span = static_cast<int>(last - first + 1);
  h->blockSignals(true);
  h->setRange(0, std::max(0, span - visibleScans()));
  h->setPageStep(visibleScans());
  if (atEnd) h->setValue(h->maximum());
  h->blockSignals(false);
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, std::max(0, static_cast<int>(record_.Signals().size()) - visibleRows()));
  v->setPageStep(visibleRows());
}

void TimingChartView::refresh() {
  updateRanges();
  viewport()->update();
}

int64_t TimingChartView::firstShownScan() const {
  return (record_.Empty() ? 0 : record_.FirstScan()) + horizontalScrollBar()->value();
}

int TimingChartView::xOfScan(int64_t scan) const {
  return kWavesLeft + static_cast<int>(scan - firstShownScan()) * scanWidth_ + scanWidth_ / 2;
}

int64_t TimingChartView::scanAtX(int x) const {
  return firstShownScan() + std::max(0, x - kWavesLeft) / scanWidth_;
}

int64_t TimingChartView::cursorScan() const {
  if (record_.Empty()) return -1;
  if (cursor_ < 0) return record_.LastScan();
  return std::clamp(cursor_, record_.FirstScan(), record_.LastScan());
}

void TimingChartView::setCursorScan(int64_t scan) {
  cursor_ =
      scan < 0 || record_.Empty() ? -1 : std::clamp(scan, record_.FirstScan(), record_.LastScan());
  // Keep the cursor in view.
  if (cursor_ >= 0) {
    QScrollBar* h = horizontalScrollBar();
    const int64_t first = firstShownScan();
    if (cursor_ < first) h->setValue(h->value() - static_cast<int>(first - cursor_));
    if (cursor_ >= first + visibleScans())
      h->setValue(h->value() + static_cast<int>(cursor_ - first - visibleScans() + 1));
  }
  viewport()->update();
}

void TimingChartView::zoom(int steps) {
  const int64_t keep = cursorScan();
  for (; steps > 0; --steps) scanWidth_ = std::min(kMaxScanWidth, scanWidth_ * 2);
  for (; steps < 0; ++steps) scanWidth_ = std::max(kMinScanWidth, scanWidth_ / 2);
  updateRanges();
  if (keep >= 0 && cursor_ >= 0) setCursorScan(keep);
  viewport()->update();
}

void TimingChartView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateRanges();
}

void TimingChartView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const int width = viewport()->width();
  const int height = viewport()->height();
  painter.setPen(Qt::black);
  if (record_.Empty()) {
    painter.drawText(viewport()->rect(), Qt::AlignCenter, ToQString(kMsgNoRecordedRun));
    return;
  }
  const int64_t first = firstShownScan();
  const int64_t last = std::min(record_.LastScan(), first + visibleScans());
  const int64_t cursor = cursorScan();
  const QFontMetrics metrics(painter.font());

  // The scan axis: a tick at every scan when there is room, a number at every step.
  const int step = TickStep(scanWidth_);
  painter.setPen(kGridColour);
  for (int64_t scan = first; scan <= last; ++scan)
    if (scan % step == 0) painter.drawLine(xOfScan(scan), kHeaderHeight, xOfScan(scan), height);
  painter.setPen(Qt::black);
  for (int64_t scan = first - first % step; scan <= last; scan += step) {
    if (scan < first) continue;
    painter.drawLine(xOfScan(scan), kHeaderHeight - 5, xOfScan(scan), kHeaderHeight - 1);
    const QRect label(xOfScan(scan) - 30, 0, 60, kHeaderHeight - 5);
    // A number that would run under the names is left out rather than cut.
    if (label.left() >= kWavesLeft) painter.drawText(label, Qt::AlignCenter, QString::number(scan));
  }
  painter.drawLine(0, kHeaderHeight - 1, width, kHeaderHeight - 1);
  painter.fillRect(QRect(0, 0, kWavesLeft - 1, kHeaderHeight - 1), Qt::white);
  painter.drawText(QRect(4, 0, kWavesLeft - 8, kHeaderHeight - 1), Qt::AlignVCenter,
                   QStringLiteral("SCAN:%1").arg(cursor));

  const auto& traces = record_.Signals();
  const int firstRow = verticalScrollBar()->value();
  for (int row = firstRow; row < static_cast<int>(traces.size()); ++row) {
    const int top = kHeaderHeight + (row - firstRow) * kRowHeight;
    if (top >= height) break;
    const VcdSignal& signal = traces[static_cast<size_t>(row)];
    const size_t index = static_cast<size_t>(row);
    const int high = top + 5;
    const int low = top + kRowHeight - 5;
    painter.setPen(kGridColour);
    painter.drawLine(0, top + kRowHeight - 1, width, top + kRowHeight - 1);

    // Runs of one value: a bit at its level, an elapsed value as a bus with its number.
    int64_t runStart = first;
    for (int64_t scan = first; scan <= last; ++scan) {
      const int value = record_.ValueAt(index, scan);
      if (scan < last && record_.ValueAt(index, scan + 1) == value) continue;
      const int x1 = xOfScan(runStart) - scanWidth_ / 2;
      const int x2 = xOfScan(scan) - scanWidth_ / 2 + scanWidth_;
      if (value == kUnknownValue) {
        painter.fillRect(QRect(x1, high, x2 - x1, low - high), kUnknownColour);
      } else if (!signal.Elapsed) {
        painter.setPen(QPen(kTraceColour, 2));
        const int y = value ? high : low;
        painter.drawLine(x1, y, x2, y);
        if (runStart > first && record_.ValueAt(index, runStart - 1) != kUnknownValue)
          painter.drawLine(x1, high, x1, low);
        if (value) painter.fillRect(QRect(x1, high, x2 - x1, low - high), QColor(0, 200, 0, 40));
      } else {
        painter.setPen(QPen(kTraceColour, 1));
        painter.drawLine(x1 + 2, high, x2, high);
        painter.drawLine(x1 + 2, low, x2, low);
        painter.drawLine(x1, (high + low) / 2, x1 + 2, high);
        painter.drawLine(x1, (high + low) / 2, x1 + 2, low);
        const QString text = QString::number(value);
        if (metrics.horizontalAdvance(text) + 6 <= x2 - x1) {
          painter.setPen(Qt::black);
          painter.drawText(QRect(x1 + 3, high, x2 - x1 - 4, low - high), Qt::AlignCenter, text);
        }
      }
      runStart = scan + 1;
    }

    // The names and the values at the cursor stand over the waves' left edge.
    painter.fillRect(QRect(0, top, kWavesLeft, kRowHeight - 1), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QRect(4, top, kNameWidth - 4, kRowHeight - 1), Qt::AlignVCenter,
                     ToQString(TimingSignalName(signal)));
    painter.drawText(QRect(kNameWidth, top, kValueWidth - 6, kRowHeight - 1),
                     Qt::AlignVCenter | Qt::AlignRight,
                     ToQString(TimingValueText(record_.ValueAt(index, cursor), signal.Elapsed)));
  }
  painter.setPen(Qt::gray);
  painter.drawLine(kWavesLeft - 1, 0, kWavesLeft - 1, height);

  if (cursor >= first && cursor <= last) {
    painter.setPen(QPen(kCursorColour, 1));
    const int x = xOfScan(cursor);
    painter.drawLine(x, kHeaderHeight, x, height);
  }
}

void TimingChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && event->position().x() >= kWavesLeft)
    setCursorScan(scanAtX(static_cast<int>(event->position().x())));
}

void TimingChartView::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton)
    setCursorScan(scanAtX(std::max(kWavesLeft, static_cast<int>(event->position().x()))));
}

void TimingChartView::mouseDoubleClickEvent(QMouseEvent*) { setCursorScan(-1); }

void TimingChartView::keyPressEvent(QKeyEvent* event) {
  const int64_t cursor = cursorScan();
  switch (event->key()) {
    case Qt::Key_Left:
      if (cursor >= 0) setCursorScan(std::max<int64_t>(record_.FirstScan(), cursor - 1));
      return;
    case Qt::Key_Right:
      if (cursor >= 0) setCursorScan(cursor + 1);
      return;
    case Qt::Key_Home:
      if (!record_.Empty()) setCursorScan(record_.FirstScan());
      return;
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

void TimingChartView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    zoom(event->angleDelta().y() > 0 ? 1 : -1);
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

// The dialog type with the main window as owner: the window manager keeps it in
// front of the main window and minimises it with it (a plain window falls behind).
TimingChartWindow::TimingChartWindow(const TimingRecord& record, const LadderProgram& program,
                                     UserPort& port, QWidget* owner)
    : QMainWindow(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      record_(record),
      program_(program),
      port_(port, this) {
  setObjectName(QStringLiteral("frmChart"));
  setWindowTitle(ToQString(kAppTitle) + QStringLiteral(" [ ﾀｲﾐﾝｸﾞﾁｬｰﾄ ]"));
  view = new TimingChartView(record, this);
  setCentralWidget(view);

  const auto run = [this](const QString& name) { runCommand(name); };
  QMenu* file = AddMenu(menuBar(), "mnuChartFile", QStringLiteral("ﾌｧｲﾙ(&F)"));
  AddMenuItem(file, "mnuChartSave", QStringLiteral("VCD形式で保存(&S)"), {}, run);
  file->addSeparator();
  AddMenuItem(file, "mnuChartClose", QStringLiteral("このｳｨﾝﾄﾞｳを閉じる(&C)"),
              QKeySequence(Qt::CTRL | Qt::Key_Q), run);
  QMenu* show = AddMenu(menuBar(), "mnuChartView", QStringLiteral("表示(&V)"));
  AddMenuItem(show, "mnuChartZoomIn", QStringLiteral("拡大(&I)"),
              QKeySequence(Qt::CTRL | Qt::Key_Plus), run);
  AddMenuItem(show, "mnuChartZoomOut", QStringLiteral("縮小(&O)"),
              QKeySequence(Qt::CTRL | Qt::Key_Minus), run);
  show->addSeparator();
  AddMenuItem(show, "mnuChartLatest", QStringLiteral("ｶｰｿﾙを最新ｽｷｬﾝへ(&L)"),
              QKeySequence(Qt::Key_End), run);
  resize(760, 380);
}

void TimingChartWindow::showChart() {
  if (!isVisible()) CentreOnOwner(this, parentWidget());
  refresh();
  showNormal();
  raise();
  activateWindow();
}

void TimingChartWindow::runCommand(const QString& name) {
  if (name == u"mnuChartSave") {
    SaveRecordedRun(record_, program_.FilePath, port_);
  } else if (name == u"mnuChartClose") {
    close();
  } else if (name == u"mnuChartZoomIn") {
    view->zoom(1);
  } else if (name == u"mnuChartZoomOut") {
    view->zoom(-1);
  } else if (name == u"mnuChartLatest") {
    view->setCursorScan(-1);
  }
}

}  // namespace tavrin
