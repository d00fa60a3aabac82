/*
 * Draws a recorded run as a timing chart and turns input into view changes. TimingChartArea owns a
 * view over the TimingRecord that does the arithmetic of scroll, zoom, cursor and pixel positions.
 * The area paints from that view and mirrors its state into the scroll bars. Each input handler
 * asks the view to act, and when it reports a change calls showView, which resets the scroll bars,
 * repaints and emits cursorMoved if the cursor state changed. TimingChartWindow hosts the area,
 * forwards cursorMoved and maps its menu commands to save, close, zoom and cursor reset.
 */
#include "ui/timing_chart_window.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "base/app_info.h"
#include "commands/window_menus.h"
#include "model/ladder_program.h"
#include "sim/timing_record.h"
#include "ui/dialog_parts.h"
#include "ui/menu_items.h"
#include "ui/qt_text.h"
#include "ui/screen_fonts.h"
#include "ui/window_placement.h"

namespace tavrin {
namespace {

const QColor kTraceColour(0, 128, 0);
const QColor kUnknownColour(0xD8, 0xD8, 0xD8);
const QColor kBarColour(0, 160, 0, 110);
const QColor kGridColour(0xE8, 0xE8, 0xE8);
const QColor kCursorColour(220, 0, 0);

// Any key not listed becomes ChartKey::Other. If the view refuses it, keyPressEvent hands it on to
// the scroll area.
ChartKey ChartKeyOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return ChartKey::Left;
    case Qt::Key_Right:
      return ChartKey::Right;
    case Qt::Key_Home:
      return ChartKey::Home;
    case Qt::Key_End:
      return ChartKey::End;
    default:
      return ChartKey::Other;
  }
}

}  // namespace

// The viewport size is given to the view before the first showView, so the scroll ranges fit the
// widget from the start.
TimingChartArea::TimingChartArea(const TimingRecord& record, QWidget* parent)
    : QAbstractScrollArea(parent), record_(record), view_(record) {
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
  // Moves made by the user on the bars go to the view. showView's own updates are kept out of here
  // by blocking the bars' signals.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    view_.SetScroll(value);
    viewport()->update();
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    view_.SetFirstRow(value);
    viewport()->update();
  });
  view_.SetViewport(viewport()->width(), viewport()->height());
  showView();
}

// Signals are blocked while range, page and value are set. Otherwise valueChanged would feed an
// intermediate, clamped value back into SetScroll or SetFirstRow. The reported cursor is -1 while
// the cursor follows, or else its scan; it is emitted only when it differs from the last value
// sent.
void TimingChartArea::showView() {
  QScrollBar* h = horizontalScrollBar();
  h->blockSignals(true);
  h->setRange(0, view_.ScrollMaximum());
  h->setPageStep(view_.VisibleScans());
  h->setValue(view_.Scroll());
  h->blockSignals(false);
  QScrollBar* v = verticalScrollBar();
  v->blockSignals(true);
  v->setRange(0, view_.RowScrollMaximum());
  v->setPageStep(view_.VisibleRows());
  v->setValue(view_.FirstRow());
  v->blockSignals(false);
  viewport()->update();
  const int64_t cursor = view_.CursorFollows() ? -1 : view_.CursorScan();
  if (cursor != cursor_) {
    cursor_ = cursor;
    emit cursorMoved(cursor);
  }
}

// The view re-reads the record, for instance after more scans were recorded, before the bars and
// picture update.
void TimingChartArea::refresh() {
  view_.Refresh();
  showView();
}

void TimingChartArea::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  view_.SetViewport(viewport()->width(), viewport()->height());
  showView();
}

void TimingChartArea::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const int width = viewport()->width();
  const int height = viewport()->height();
  painter.setPen(Qt::black);
  // An empty record shows only a message, with no axis or rows.
  if (record_.Empty()) {
    painter.drawText(viewport()->rect(), Qt::AlignCenter, ToQString(kMsgNoRecordedRun));
    return;
  }
  const int64_t first = view_.FirstShownScan();
  const int64_t last = view_.LastShownScan();
  const int64_t cursor = view_.CursorScan();
  const int scanWidth = view_.ScanWidth();
  const auto x = [this](int64_t scan) { return view_.XOfScan(scan); };
  const QFontMetrics metrics(painter.font());

  // The scan axis: a tick at every scan when there is room, a number at every step.
  const int step = view_.TickStep();
  // Grid lines go at every multiple of step inside the shown scans; the labelled ticks follow in
  // black.
  painter.setPen(kGridColour);
  for (int64_t scan = first; scan <= last; ++scan)
    if (scan % step == 0) painter.drawLine(x(scan), kChartHeaderHeight, x(scan), height);
  painter.setPen(Qt::black);
  // Labelled ticks start at the multiple of step at or below first. With first 23 and step 10 the
  // loop begins at 20, skips it, then labels 30, 40 and onward.
  for (int64_t scan = first - first % step; scan <= last; scan += step) {
    if (scan < first) continue;
    painter.drawLine(x(scan), kChartHeaderHeight - 5, x(scan), kChartHeaderHeight - 1);
    const QRect label(x(scan) - 30, 0, 60, kChartHeaderHeight - 5);
    // A number that would run under the names is left out rather than cut.
    if (label.left() >= kChartWavesLeft)
      painter.drawText(label, Qt::AlignCenter, QString::number(scan));
  }
  painter.drawLine(0, kChartHeaderHeight - 1, width, kChartHeaderHeight - 1);
  // The corner above the names is cleared over the grid lines before the scan text is written into
  // it.
  painter.fillRect(QRect(0, 0, kChartWavesLeft - 1, kChartHeaderHeight - 1), Qt::white);
  painter.drawText(QRect(4, 0, kChartWavesLeft - 8, kChartHeaderHeight - 1), Qt::AlignVCenter,
                   ToQString(view_.ScanText()));

  const auto& traces = record_.Signals();
  const int firstRow = view_.FirstRow();
  // Rows are drawn from FirstRow down until one would start below the viewport.
  for (int row = firstRow; row < static_cast<int>(traces.size()); ++row) {
    const int top = kChartHeaderHeight + (row - firstRow) * kChartRowHeight;
    if (top >= height) break;
    const VcdSignal& signal = traces[static_cast<size_t>(row)];
    const size_t index = static_cast<size_t>(row);
    const int high = top + 5;
    const int low = top + kChartRowHeight - 5;
    painter.setPen(kGridColour);
    painter.drawLine(0, top + kChartRowHeight - 1, width, top + kChartRowHeight - 1);

    // Runs of one value: a bit at its level, an elapsed value as a bus with its number
    // where the number fits, else as a bar as high as the value against the largest
    // one in view (a value changing every scan would otherwise be a row of crossings).
    int largest = 0;
    // Only elapsed signals need the largest visible known value, which scales their bars.
    if (signal.Elapsed)
      for (int64_t scan = first; scan <= last; ++scan) {
        const int value = record_.ValueAt(index, scan);
        if (value != kUnknownValue) largest = std::max(largest, value);
      }
    int64_t runStart = first;
    // A run grows while the next scan has the same value and is drawn at its last scan. For values
    // 0, 0, 1 at scans 5 to 7, a low line is drawn over 5 to 6, then a high one at 7. Each run
    // spans from half a scan width before its first scan's x to half a width past its last.
    for (int64_t scan = first; scan <= last; ++scan) {
      const int value = record_.ValueAt(index, scan);
      if (scan < last && record_.ValueAt(index, scan + 1) == value) continue;
      const int x1 = x(runStart) - scanWidth / 2;
      const int x2 = x(scan) - scanWidth / 2 + scanWidth;
      if (value == kUnknownValue) {
        painter.fillRect(QRect(x1, high, x2 - x1, low - high), kUnknownColour);
      } else if (!signal.Elapsed) {
        painter.setPen(QPen(kTraceColour, 2));
        const int y = value ? high : low;
        painter.drawLine(x1, y, x2, y);
        // The vertical edge is drawn only when the run does not start at the left edge and the
        // scan before it is known.
        if (runStart > first && record_.ValueAt(index, runStart - 1) != kUnknownValue)
          painter.drawLine(x1, high, x1, low);
        if (value) painter.fillRect(QRect(x1, high, x2 - x1, low - high), QColor(0, 200, 0, 40));
      } else if (const QString text = QString::number(value);
                 metrics.horizontalAdvance(text) + 6 <= x2 - x1) {
        // Bus form: used only when the number plus 6 pixels fits inside the run.
        painter.setPen(QPen(kTraceColour, 1));
        painter.drawLine(x1 + 2, high, x2, high);
        painter.drawLine(x1 + 2, low, x2, low);
        painter.drawLine(x1, (high + low) / 2, x1 + 2, high);
        painter.drawLine(x1, (high + low) / 2, x1 + 2, low);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x1 + 3, high, x2 - x1 - 4, low - high), Qt::AlignCenter, text);
      } else {
        // A bar's height is proportional to its value against the largest. With largest 20 and
        // value 5 the bar is a quarter of low minus high, rounded down by integer division. A
        // largest of 0 gives no bar.
        const int barHeight = largest > 0 ? (low - high) * value / largest : 0;
        painter.fillRect(QRect(x1, low - barHeight, x2 - x1, barHeight), kBarColour);
        painter.setPen(QPen(kTraceColour, 1));
        painter.drawLine(x1, low, x2, low);
      }
      runStart = scan + 1;
    }

    // The names and the values at the cursor stand over the waves' left edge.
    painter.fillRect(QRect(0, top, kChartWavesLeft, kChartRowHeight - 1), Qt::white);
    // The names and cursor values are painted after the waves, over a white box, so they cover any
    // wave that ran left of kChartWavesLeft.
    painter.setPen(Qt::black);
    painter.drawText(QRect(4, top, kChartNameWidth - 4, kChartRowHeight - 1), Qt::AlignVCenter,
                     ToQString(view_.SignalName(index)));
    painter.drawText(QRect(kChartNameWidth, top, kChartValueWidth - 6, kChartRowHeight - 1),
                     Qt::AlignVCenter | Qt::AlignRight, ToQString(view_.CursorValueText(index)));
  }
  painter.setPen(Qt::gray);
  painter.drawLine(kChartWavesLeft - 1, 0, kChartWavesLeft - 1, height);

  // The cursor line is drawn only when its scan is among those shown.
  if (cursor >= first && cursor <= last) {
    painter.setPen(QPen(kCursorColour, 1));
    painter.drawLine(x(cursor), kChartHeaderHeight, x(cursor), height);
  }
}

void TimingChartArea::mousePressEvent(QMouseEvent* event) {
  // showView runs only when the view reports that the click changed something.
  if (event->button() == Qt::LeftButton && view_.Click(static_cast<int>(event->position().x())))
    showView();
}

void TimingChartArea::mouseMoveEvent(QMouseEvent* event) {
  // Dragging counts only while the left button is held.
  if ((event->buttons() & Qt::LeftButton) && view_.Drag(static_cast<int>(event->position().x())))
    showView();
}

void TimingChartArea::mouseDoubleClickEvent(QMouseEvent*) {
  if (view_.DoubleClick()) showView();
}

void TimingChartArea::keyPressEvent(QKeyEvent* event) {
  if (view_.Key(ChartKeyOf(event->key()))) {
    showView();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void TimingChartArea::wheelEvent(QWheelEvent* event) {
  // Ctrl is passed to the view. A wheel step it refuses falls through to the scroll area's own
  // scrolling.
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (view_.Wheel(event->angleDelta().y(), ctrl)) {
    showView();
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
  area = new TimingChartArea(record, this);
  // The area's cursorMoved is re-emitted as the window's own signal.
  connect(area, &TimingChartArea::cursorMoved, this, &TimingChartWindow::cursorMoved);
  setCentralWidget(area);
  BuildMenus(menuBar(), TimingChartMenuEntries(),
             [this](const QString& name) { runCommand(name); });
  resize(760, 380);
  CloseOnEscape(this);
}

void TimingChartWindow::showChart() {
  // The window is centred only when hidden. showNormal also restores a minimised chart.
  if (!isVisible()) CentreOnOwner(this, parentWidget());
  refresh();
  showNormal();
  raise();
  activateWindow();
}

void TimingChartWindow::runCommand(const QString& name) {
  // Unknown names do nothing. Zoom and cursor reset change the view directly, so showView must
  // follow to update the bars and picture.
  if (name == u"mnuChartSave") {
    SaveRecordedRun(record_, program_.FilePath, port_);
  } else if (name == u"mnuChartClose") {
    close();
  } else if (name == u"mnuChartZoomIn") {
    view().Zoom(1);
    area->showView();
  } else if (name == u"mnuChartZoomOut") {
    view().Zoom(-1);
    area->showView();
  } else if (name == u"mnuChartLatest") {
    view().SetCursorScan(-1);
    area->showView();
  }
}

}  // namespace tavrin
