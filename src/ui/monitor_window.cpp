/*
 * Lays out the monitor window as fixed labels for each slot and keeps them in step with the run's
 * monitor model. Menu commands, the Enter key and clicks on an address go to SimRun, which reports
 * whether the slots changed. changed() then redraws and emits slotsChanged so the owner repaints.
 * Showing a hidden window asks the run for fresh slots, and closing hands them back through
 * CloseMonitor.
 */
#include "ui/monitor_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>

#include "base/app_info.h"
#include "commands/window_menus.h"
#include "simrun/sim_run.h"
#include "ui/menu_items.h"
#include "ui/qt_text.h"
#include "ui/screen_fonts.h"
#include "ui/window_placement.h"

namespace tavrin {
namespace {

// Where the slots stand: two columns of sixteen, the second 160 pixels further
// right, rows at a cell's height plus one pixel.
constexpr int kMargin = 8;
constexpr int kColumnStep = 160;
constexpr int kCellHeight = 17;
constexpr int kRowStep = kCellHeight + 1;
constexpr int kRowsPerColumn = kMonitorSlots / 2;
// A label's horizontal offset within its slot, and its width, in pixels.
struct Part {
  int left;
  int width;
};
// Each part starts two pixels after the one before ends (46 to 48, 60 to 62, 82 to 84), and the
// last ends at 150, ten pixels short of the next column.
constexpr Part kAddrPart{0, 46};
constexpr Part kEqulPart{48, 12};
constexpr Part kDataPart{62, 20};
constexpr Part kKeikPart{84, 66};

const QColor kCyan(0, 255, 255);
const QColor kGreen(0, 255, 0);

// Slot i goes to column i / kRowsPerColumn and row i % kRowsPerColumn. With sixteen rows, slot 17
// lands in column 1, row 1, at x = 8 + 160 + part.left and y = 8 + 18. The object name is the
// prefix plus the slot, as lblAddr17.
QLabel* MakeLabel(QWidget* parent, const char* name, int slot, Part part, Qt::Alignment align) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name) + QString::number(slot));
  label->setFont(GothicFont());
  label->setAlignment(align | Qt::AlignVCenter);
  const int column = slot / kRowsPerColumn;
  const int row = slot % kRowsPerColumn;
  label->setGeometry(kMargin + column * kColumnStep + part.left, kMargin + row * kRowStep,
                     part.width, kCellHeight);
  return label;
}

// Sets a label's ground only when it changes: the window is redrawn every tick.
void SetGround(QLabel* label, const QColor& colour) {
  // autoFillBackground is false until the first call, so the first call always sets the colour
  // even if the palette already holds it.
  if (label->autoFillBackground() && label->palette().color(QPalette::Window) == colour) return;
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, colour);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

// Comparing first leaves an unchanged label untouched on each redraw.
void SetText(QLabel* label, const std::u16string& text) {
  const QString shown = ToQString(text);
  if (label->text() != shown) label->setText(shown);
}

}  // namespace

// The dialog type with the main window as owner: the window manager keeps it in
// front of the main window and minimises it with it (a plain window falls behind).
MonitorWindow::MonitorWindow(SimRun& run, EditorState& state, UserPort& port, QWidget* owner)
    : QMainWindow(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint),
      run_(run),
      state_(state),
      port_(port, this) {
  setObjectName(QStringLiteral("frmSimMon"));
  setWindowTitle(ToQString(kAppTitle) + QStringLiteral(" [ ﾓﾆﾀ ]"));

  BuildMenus(menuBar(), MonitorMenuEntries(), [this](const QString& name) { runCommand(name); });

  auto* area = new QWidget(this);
  for (int i = 0; i < kMonitorSlots; ++i) {
    lblAddr[i] = MakeLabel(area, "lblAddr", i, kAddrPart, Qt::AlignHCenter);
    lblAddr[i]->setFrameShape(QFrame::Panel);
    lblAddr[i]->setFrameShadow(QFrame::Sunken);
    lblAddr[i]->setCursor(Qt::PointingHandCursor);
    // The window filters the address labels' events, so a click on one reaches eventFilter and
    // edits that slot.
    lblAddr[i]->installEventFilter(this);
    lblEqul[i] = MakeLabel(area, "lblEqul", i, kEqulPart, Qt::AlignHCenter);
    lblEqul[i]->setText(QStringLiteral("="));
    lblData[i] = MakeLabel(area, "lblData", i, kDataPart, Qt::AlignHCenter);
    lblData[i]->setFrameShape(QFrame::Panel);
    lblData[i]->setFrameShadow(QFrame::Sunken);
    lblKeik[i] = MakeLabel(area, "lblKeik", i, kKeikPart, Qt::AlignRight);
  }
  // Width is the second column's start plus the last part's end: 16 + 160 + 84 + 66 = 326. Height
  // is sixteen rows of 18 less the trailing one-pixel gap: 16 + 288 - 1 = 303.
  area->setFixedSize(2 * kMargin + kColumnStep + kKeikPart.left + kKeikPart.width,
                     2 * kMargin + kRowsPerColumn * kRowStep - 1);
  setCentralWidget(area);
  // The window's size is fixed to what the menu bar and the area ask for.
  setFixedSize(sizeHint());
}

void MonitorWindow::showMonitor() {
  // A minimised window still counts as visible in Qt, so it only returns to normal size with its
  // slots kept. Only a hidden, closed window gets new slots.
  if (!isVisible()) {
    // A fresh opening: all slots free, centred on the owner.
    run_.OpenMonitor(state_);
    refresh();
    emit slotsChanged();
    CentreOnOwner(this, parentWidget());
  }
  showNormal();
  raise();
  activateWindow();
}

void MonitorWindow::refresh() {
  const MonitorSlots* model = run_.monitor();
  // With no model nothing is redrawn and the labels keep their text.
  if (!model) return;
  const QColor window = palette().color(QPalette::Window);
  const QColor buttonFace = palette().color(QPalette::Button);
  for (int i = 0; i < kMonitorSlots; ++i) {
    const MonitorSlot& slot = (*model)[i];
    SetText(lblAddr[i], slot.Address);
    // A registered address is cyan, others the button colour; the data ground is green, white or
    // the window colour as the slot says.
    SetGround(lblAddr[i], slot.Registered() ? kCyan : buttonFace);
    SetText(lblData[i], slot.Data);
    SetGround(lblData[i], slot.DataBack == DataGround::Green   ? kGreen
                          : slot.DataBack == DataGround::White ? QColor(Qt::white)
                                                               : window);
    SetText(lblKeik[i], slot.Elapsed);
  }
}

void MonitorWindow::changed(bool slotsChanged) {
  // When the run reports no change, there is neither a redraw nor a signal.
  if (!slotsChanged) return;
  refresh();
  emit this->slotsChanged();
}

void MonitorWindow::runCommand(const QString& name) {
  if (name == u"mnuCloseminimize") {
    showMinimized();
  } else if (name == u"mnuCloseClose") {
    close();
  } else if (name == u"nmuNumIns") {
    // The menu passes false and the Enter key passes true to the same call; unknown names do
    // nothing.
    changed(run_.AddMonitorNumber(state_, port_, false));
  } else if (name == u"nmuNumAllClear") {
    changed(run_.ClearMonitor(state_, port_));
  }
}

void MonitorWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // Escape minimises rather than closes, so the slots survive; closing would discard them.
    case Qt::Key_Escape:
      showMinimized();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      changed(run_.AddMonitorNumber(state_, port_, true));
      return;
    default:
      QMainWindow::keyPressEvent(event);
  }
}

bool MonitorWindow::eventFilter(QObject* watched, QEvent* event) {
  // A click: the button let go over the address it was pressed on.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // Only the address labels are filtered, so the loop finds the slot; returning true consumes
    // the release.
    for (int i = 0; i < kMonitorSlots; ++i)
      if (watched == lblAddr[i]) {
        changed(run_.EditMonitorSlot(state_, i, port_));
        return true;
      }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MonitorWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Activated while minimised (from the task bar or the menu): back to normal size.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isMinimized()) showNormal();
}

void MonitorWindow::closeEvent(QCloseEvent* event) {
  // The slots are given back before the signal, so listeners already see them gone.
  run_.CloseMonitor(state_);
  emit slotsChanged();
  QMainWindow::closeEvent(event);
}

}  // namespace tavrin
