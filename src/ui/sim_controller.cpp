/*
 * Binds the ladder window's simulation commands, grid clicks and menu keys to a SimRun the
 * controller owns, and keeps the side windows in step with it. A 100 ms timer calls tick(). Each
 * command passes the window's editor state to the run and hands the Redraw it returns to show(),
 * which redraws the window and refreshes the open monitor, chart, stop-condition and hold windows.
 * Side windows and force dialogs are created on first use, with the main window as parent, and
 * checked for null before each use. Grid clicks and keyboard menus act only while the state says
 * the run is simulating.
 */
#include "ui/sim_controller.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include "codegen/conversion_conditions.h"
#include "editor/editor_state.h"
#include "simrun/sim_run.h"
#include "ui/dialog_parts.h"
#include "ui/force_dialogs.h"
#include "ui/hold_list_window.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"
#include "ui/monitor_window.h"
#include "ui/qt_text.h"
#include "ui/stop_condition_window.h"
#include "ui/timing_chart_window.h"

namespace tavrin {

SimController::SimController(LadderWindow& window, const ConversionConditions& conditions)
    : window_(window), conditions_(conditions), run_(std::make_unique<SimRun>()) {
  // Parented to the window, so the window deletes the timer.
  tmrSim_ = new QTimer(&window);
  tmrSim_->setObjectName(QStringLiteral("tmrSim"));
  tmrSim_->setInterval(100);
  connect(tmrSim_, &QTimer::timeout, this, [this] { tick(); });

  // The run lays its live states and the coverage marks over the screen; the marks
  // go with any change of the program.
  run_->ShowOn(window.state());
  CoverageDisplay& coverage = run_->coverage();
  coverage.Subscribe(window.program());
  // Made checkable here so the item's check can mirror whether the coverage is shown.
  if (QAction* check = window.item(u"mnuSimCoverage")) check->setCheckable(true);
  // The check is set from Shown() on every change, whatever changed the coverage.
  connections_.push_back(coverage.Changed.connect([this] {
    if (QAction* check = window_.item(u"mnuSimCoverage"))
      check->setChecked(run_->coverage().Shown());
  }));
  // The run learns of the new program first, so that the side windows refresh against it.
  connections_.push_back(window.program().ProgramReplaced.connect([this] {
    run_->ProgramReplaced();
    refreshWindows();
  }));

  LadderGrid* grid = window.grid();
  connect(grid, &LadderGrid::symbolDoubleClicked, this,
          [this](int index, Qt::KeyboardModifiers modifiers) {
            // Holding Ctrl turns the force into a hold.
            if (window_.state().Simulating)
              forceCell(index, modifiers.testFlag(Qt::ControlModifier));
          });
  connect(grid, &LadderGrid::symbolRightReleased, this, [this](int index, QPoint global) {
    if (window_.state().Simulating) cellMenu(index, global);
  });
  // The cell menu from the keyboard, for the highlighted row's cells.
  OnKeys(&window, {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)},
         [this] {
           if (window_.state().Simulating) rowMenu();
         });
  bindRunCommands();
  bindDebugCommands();
}

SimController::~SimController() = default;

// ForceDialogKind values index forceDialogs_ directly; the slot is null until that kind's command
// has opened its dialog.
ForceDialog* SimController::forceDialog(ForceDialogKind kind) const {
  return forceDialogs_[static_cast<size_t>(kind)];
}

void SimController::tick() {
  // A tick changes only the live pictures and labels: the grid repaints those.
  const Redraw redraw = run_->Tick(window_.state());
  // No Screen flag means nothing visible changed, so neither the grid nor the windows are touched.
  if (!redraw.Screen) return;
  window_.grid()->updateLiveStates();
  // A stop condition paused the run: the menus and the caption say so.
  if (redraw.Menus) window_.redraw(Redraw{.Menus = true});
  refreshWindows();
}

void SimController::refreshWindows() {
  if (frmSimMon_) frmSimMon_->refresh();
  // The monitor refreshes whenever it exists, but the chart and the stop conditions only while
  // visible; the hold list is left out, so ticks never refresh it.
  if (frmChart_ && frmChart_->isVisible()) frmChart_->refresh();
  if (frmBreak_ && frmBreak_->isVisible()) frmBreak_->refresh();
}

void SimController::show(const Redraw& redraw) {
  // A Redraw equal to the default changed nothing on screen.
  if (redraw == Redraw{}) return;
  window_.redraw(redraw);
  refreshWindows();
  // The hold list refreshes here, after commands, but not on ticks.
  if (frmHolds_) frmHolds_->refresh();
}

void SimController::forceCell(int index, bool hold) {
  show(run_->ForceCell(window_.state(), index, hold, window_.port()));
}

void SimController::fillCellMenu(QMenu& menu, int index) {
  for (const CellMenuEntry& entry : run_->CellMenu(window_.state(), index)) {
    // StopOnChange entries get a separator above them unless they would come first: for the
    // entries Force then StopOnChange the menu reads Force, separator, StopOnChange.
    if (entry.Action == CellAction::StopOnChange && !menu.isEmpty()) menu.addSeparator();
    QAction* action = menu.addAction(ToQString(entry.Text));
    // The index and the action are copied into the closure because the entry list is a temporary
    // that is gone by the time the item fires.
    connect(action, &QAction::triggered, this, [this, index, what = entry.Action] {
      show(run_->CellCommand(window_.state(), index, what, window_.port()));
      // Refreshed even when hidden, unlike in refreshWindows.
      if (frmBreak_) frmBreak_->refresh();
    });
  }
}

void SimController::cellMenu(int index, QPoint global) {
  QMenu menu(&window_);
  menu.setObjectName(QStringLiteral("mnuSimCell"));
  fillCellMenu(menu, index);
  // A cell with no entries shows no menu at all.
  if (!menu.isEmpty()) menu.exec(global);
}

void SimController::rowMenu() {
  const std::vector<int> cells = run_->RowMenuCells(window_.state());
  if (cells.empty()) return;
  LadderGrid* grid = window_.grid();
  // The menu opens at the bottom-left corner of the first cell's symbol rectangle, mapped from
  // view to screen coordinates.
  const QPoint at =
      grid->mapToGlobal(grid->toView(grid::CellRect(grid::kSym, cells.front())).bottomLeft());
  // A single cell gets its own menu directly; several cells get one submenu each, titled by the
  // cell's IoText.
  if (cells.size() == 1) {
    cellMenu(cells.front(), at);
    return;
  }
  // A cell's entries under its device, as its own menu shows them.
  QMenu menu(&window_);
  menu.setObjectName(QStringLiteral("mnuSimRow"));
  for (int index : cells) {
    const ScreenCell& cell = window_.state().Screen.Cells[static_cast<size_t>(index)];
    QMenu* sub = menu.addMenu(ToQString(cell.IoText));
    sub->setObjectName(QStringLiteral("mnuSimCell"));
    fillCellMenu(*sub, index);
  }
  menu.exec(at);
}

// The chart's cursor moves to the scan the ladder now shows, and the view redraws.
void SimController::followShownScan() {
  if (!frmChart_) return;
  frmChart_->view().SetCursorScan(window_.state().SimShownScan);
  frmChart_->area->showView();
}

void SimController::bindRunCommands() {
  EditorState& state = window_.state();
  LadderProgram& program = window_.program();
  UserPort& port = window_.port();
  window_.setCommand(u"mnuSimRun", [this, &state, &program, &port] {
    show(run_->Start(state, program, WantsLadderPicture(conditions_), window_.captionProgress(),
                     port));
  });
  window_.setCommand(u"mnuSimEnd", [this, &state, &program] { show(run_->End(state, program)); });
  window_.setCommand(u"mnuSimPause",
                     [this, &state, &program] { show(run_->PauseResume(state, program)); });
  window_.setCommand(u"mnuSimStep", [this, &state, &program] { show(run_->Step(state, program)); });
  window_.setCommand(u"mnuSimRunScans",
                     [this, &state, &port] { show(run_->RunScans(state, port)); });
  window_.setCommand(u"mnuSimCoverage", [this, &port] {
    run_->coverage().Toggle(port);
    // A click has already toggled the check; the marks decide it.
    if (QAction* check = window_.item(u"mnuSimCoverage"))
      check->setChecked(run_->coverage().Shown());
  });
  // The three scan-navigation commands share one body, so they are kept in a table of SimRun
  // member pointers.
  const std::pair<const char16_t*, Redraw (SimRun::*)(EditorState&, const LadderProgram&)> going[] =
      {{u"mnuSimPrevScan", &SimRun::ShowPreviousScan},
       {u"mnuSimNextScan", &SimRun::ShowNextScan},
       {u"mnuSimRerun", &SimRun::RerunFromShownScan}};
  for (const auto& [name, step] : going) {
    // The member pointer is copied into the closure because the table is local to this method.
    window_.setCommand(name, [this, &state, &program, step = step] {
      show((run_.get()->*step)(state, program));
      followShownScan();
    });
  }
}

void SimController::bindDebugCommands() {
  EditorState& state = window_.state();
  LadderProgram& program = window_.program();
  UserPort& port = window_.port();
  window_.setCommand(u"mnuSimMon", [this, &state, &port] {
    if (!frmSimMon_) {
      // Created on the first click; later clicks only show it again.
      frmSimMon_ = new MonitorWindow(*run_, state, port, &window_);
      connect(frmSimMon_, &MonitorWindow::slotsChanged, this, [this] {
        // The chart follows the monitor's numbers; a paused run shows them at once.
        window_.grid()->update();
        if (frmChart_ && frmChart_->isVisible()) frmChart_->refresh();
      });
    }
    frmSimMon_->showMonitor();
  });
  const std::pair<const char16_t*, ForceDialogKind> dialogs[] = {
      {u"mnuSimSetRes", ForceDialogKind::SetRes},
      {u"mnuSimTK", ForceDialogKind::Timer},
      {u"mnuSimCK", ForceDialogKind::Counter}};
  for (const auto& [name, kind] : dialogs) {
    window_.setCommand(name, [this, &port, kind = kind] {
      // A reference into the array, so a newly created dialog is stored in its slot; the QPointer
      // turns null if the dialog is deleted, and the next click then creates a new one.
      QPointer<ForceDialog>& dialog = forceDialogs_[static_cast<size_t>(kind)];
      if (!dialog) dialog = new ForceDialog(kind, run_->mailbox(), port, &window_);
      dialog->showDialog();
    });
  }
  window_.setCommand(u"mnuSimChart", [this, &state, &program, &port] {
    if (!frmChart_) {
      frmChart_ = new TimingChartWindow(run_->record(), program, port, &window_);
      // Moving the cursor of a paused run shows that scan on the ladder.
      connect(frmChart_, &TimingChartWindow::cursorMoved, this,
              [this, &state, &program](qint64 cursor) {
                // A negative cursor maps to run_->scans(); for example, -1 after 40 scans shows
                // scan 40.
                const int64_t scan = cursor < 0 ? run_->scans() : cursor;
                // Moving to the scan already shown does nothing.
                if (scan == run_->shownScan(state)) return;
                // Only a scan that ShowScan accepts redraws, with the first two Redraw flags set
                // and no popup menu.
                if (run_->ShowScan(state, program, scan)) show({true, true, PopupMenu::None});
              });
    }
    frmChart_->showChart();
  });
  window_.setCommand(u"mnuSimHolds", [this, &state, &program] {
    if (!frmHolds_) {
      frmHolds_ = new HoldListWindow(*run_, state, program, &window_);
      // A change of holds repaints the grid and the open side windows.
      connect(frmHolds_, &HoldListWindow::holdsChanged, this, [this] {
        window_.grid()->update();
        refreshWindows();
      });
    }
    frmHolds_->showHolds();
  });
  window_.setCommand(u"mnuSimBreak", [this, &program, &port] {
    // The stop-condition window is likewise created once and then only shown.
    if (!frmBreak_) frmBreak_ = new StopConditionWindow(*run_, program, port, &window_);
    frmBreak_->showConditions();
  });
}

MonitorWindow* SimController::monitorWindow() const { return frmSimMon_; }

TimingChartWindow* SimController::timingChart() const { return frmChart_; }

HoldListWindow* SimController::holdListWindow() const { return frmHolds_; }

StopConditionWindow* SimController::stopConditionWindow() const { return frmBreak_; }

}  // namespace tavrin
