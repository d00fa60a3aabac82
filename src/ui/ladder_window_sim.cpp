// The simulation commands of the main window: the menu "ｼﾐｭﾚｰｼｮﾝ(&M)", tmrSim, and
// the monitor window, forcing dialogs and timing chart they open, the test run with
// its results window, and the prover's window. Every decision is SimRun's, the test
// run's or the prover's; this file forwards and redraws.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "editor/editor_state.h"
#include "prove/prove_command.h"
#include "simrun/sim_run.h"
#include "testrun/test_run.h"
#include "ui/force_dialogs.h"
#include "ui/hold_list_window.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"
#include "ui/monitor_window.h"
#include "ui/prove_window.h"
#include "ui/qt_text.h"
#include "ui/stop_condition_window.h"
#include "ui/test_result_window.h"
#include "ui/timing_chart_window.h"
#include "ui/wait_cursor.h"

namespace tavrin {

MonitorWindow* LadderWindow::monitorWindow() const { return frmSimMon_; }

TimingChartWindow* LadderWindow::timingChart() const { return frmChart_; }

TestResultWindow* LadderWindow::testResultWindow() const { return frmTestResult_; }

ProveWindow* LadderWindow::proveWindow() const { return frmProve_; }

HoldListWindow* LadderWindow::holdListWindow() const { return frmHolds_; }

StopConditionWindow* LadderWindow::stopConditionWindow() const { return frmBreak_; }

ForceDialog* LadderWindow::forceDialog(ForceDialogKind kind) const {
  return forceDialogs_[static_cast<size_t>(kind)];
}

void LadderWindow::simTick() {
  // A tick changes only the live pictures and labels: the grid repaints those.
  const Redraw redraw = simRun_->Tick(state_);
  if (!redraw.Screen) return;
  picLadder_->updateLiveStates();
  // A stop condition paused the run: the menus and the caption say so.
  if (redraw.Menus) applyMenus();
  refreshSimWindows();
}

void LadderWindow::refreshSimWindows() {
  if (frmSimMon_) frmSimMon_->refresh();
  if (frmChart_ && frmChart_->isVisible()) frmChart_->refresh();
  if (frmBreak_ && frmBreak_->isVisible()) frmBreak_->refresh();
}

void LadderWindow::showSim(const Redraw& redraw) {
  if (redraw == Redraw{}) return;
  handle(redraw);
  refreshSimWindows();
  if (frmHolds_) frmHolds_->refresh();
}

void LadderWindow::forceCell(int index, bool hold) {
  showSim(simRun_->ForceCell(state_, index, hold));
}

void LadderWindow::cellMenu(int index, QPoint global) {
  const std::vector<CellMenuEntry> entries = simRun_->CellMenu(state_, index);
  if (entries.empty()) return;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("mnuSimCell"));
  for (const CellMenuEntry& entry : entries) {
    if (entry.Action == CellAction::StopOnChange && !menu.isEmpty()) menu.addSeparator();
    QAction* action = menu.addAction(ToQString(entry.Text));
    connect(action, &QAction::triggered, this, [this, index, what = entry.Action] {
      showSim(simRun_->CellCommand(state_, index, what));
      if (frmBreak_) frmBreak_->refresh();
    });
  }
  menu.exec(global);
}

void LadderWindow::followShownScan() {
  if (!frmChart_) return;
  frmChart_->view().SetCursorScan(state_.SimShownScan);
  frmChart_->area->showView();
}

void LadderWindow::bindSimCommands() {
  simRun_ = std::make_unique<SimRun>();
  connect(tmrSim_, &QTimer::timeout, this, [this] { simTick(); });

  // The run lays its live states and the coverage marks over the screen; the marks
  // go with any change of the program.
  simRun_->ShowOn(state_);
  CoverageDisplay& coverage = simRun_->coverage();
  coverage.Subscribe(program_);
  if (QAction* check = item(u"mnuSimCoverage")) check->setCheckable(true);
  coverageCheck_ = coverage.Changed.connect([this] {
    if (QAction* check = item(u"mnuSimCoverage")) check->setChecked(simRun_->coverage().Shown());
  });
  commands_[u"mnuSimCoverage"] = [this] {
    simRun_->coverage().Toggle(port_);
    // A click has already toggled the check; the marks decide it.
    if (QAction* check = item(u"mnuSimCoverage")) check->setChecked(simRun_->coverage().Shown());
  };
  notices_.push_back(program_.ProgramReplaced.connect([this] {
    simRun_->ProgramReplaced();
    refreshSimWindows();
  }));

  commands_[u"mnuSimRun"] = [this] {
    showSim(simRun_->Start(state_, program_, WantsLadderPicture(conditions_), captionProgress(),
                           port_));
  };
  commands_[u"mnuSimEnd"] = [this] { showSim(simRun_->End(state_, program_)); };
  commands_[u"mnuSimPause"] = [this] { showSim(simRun_->PauseResume(state_, program_)); };
  commands_[u"mnuSimStep"] = [this] { showSim(simRun_->Step(state_, program_)); };
  commands_[u"mnuSimRunScans"] = [this] { showSim(simRun_->RunScans(state_, port_)); };

  commands_[u"mnuSimMon"] = [this] {
    if (!frmSimMon_) {
      frmSimMon_ = new MonitorWindow(*simRun_, state_, port_, this);
      connect(frmSimMon_, &MonitorWindow::slotsChanged, this, [this] {
        // The chart follows the monitor's numbers; a paused run shows them at once.
        picLadder_->update();
        if (frmChart_ && frmChart_->isVisible()) frmChart_->refresh();
      });
    }
    frmSimMon_->showMonitor();
  };
  const std::pair<const char16_t*, ForceDialogKind> dialogs[] = {
      {u"mnuSimSetRes", ForceDialogKind::SetRes},
      {u"mnuSimTK", ForceDialogKind::Timer},
      {u"mnuSimCK", ForceDialogKind::Counter}};
  for (const auto& [name, kind] : dialogs) {
    commands_[name] = [this, kind = kind] {
      ForceDialog*& dialog = forceDialogs_[static_cast<size_t>(kind)];
      if (!dialog) dialog = new ForceDialog(kind, simRun_->mailbox(), port_, this);
      dialog->showDialog();
    };
  }
  commands_[u"mnuSimChart"] = [this] {
    if (!frmChart_) {
      frmChart_ = new TimingChartWindow(simRun_->record(), program_, port_, this);
      // Moving the cursor of a paused run shows that scan on the ladder.
      connect(frmChart_, &TimingChartWindow::cursorMoved, this, [this](qint64 cursor) {
        const int64_t scan = cursor < 0 ? simRun_->scans() : cursor;
        if (scan == simRun_->shownScan(state_)) return;
        if (simRun_->ShowScan(state_, program_, scan)) showSim({true, true, PopupMenu::None});
      });
    }
    frmChart_->showChart();
  };

  commands_[u"mnuSimHolds"] = [this] {
    if (!frmHolds_) {
      frmHolds_ = new HoldListWindow(*simRun_, state_, program_, this);
      connect(frmHolds_, &HoldListWindow::holdsChanged, this, [this] {
        picLadder_->update();
        refreshSimWindows();
      });
    }
    frmHolds_->showHolds();
  };
  commands_[u"mnuSimBreak"] = [this] {
    if (!frmBreak_) frmBreak_ = new StopConditionWindow(*simRun_, program_, port_, this);
    frmBreak_->showConditions();
  };
  const std::pair<const char16_t*, Redraw (SimRun::*)(EditorState&, const LadderProgram&)> going[] =
      {{u"mnuSimPrevScan", &SimRun::ShowPreviousScan},
       {u"mnuSimNextScan", &SimRun::ShowNextScan},
       {u"mnuSimRerun", &SimRun::RerunFromShownScan}};
  for (const auto& [name, step] : going) {
    commands_[name] = [this, step = step] {
      showSim((simRun_.get()->*step)(state_, program_));
      followShownScan();
    };
  }

  commands_[u"mnuSimTest"] = [this] {
    std::unique_ptr<TestResults> results =
        PrepareTestRun(state_, program_, WantsLadderPicture(conditions_), captionProgress(), port_);
    if (!results) return;
    {
      WaitCursor wait;
      results->Run();
    }
    // The cases' coverage takes the place of the last simulation run's.
    simRun_->coverage().Take(program_, results->Memory(), results->RowToLine());
    if (!frmTestResult_) frmTestResult_ = new TestResultWindow(program_, port_, this);
    frmTestResult_->showResults(std::move(results));
  };

  commands_[u"mnuSimProve"] = [this] {
    std::unique_ptr<ProveResults> results =
        PrepareProve(program_, WantsLadderPicture(conditions_), captionProgress(), port_);
    if (!results) return;
    if (!frmProve_) frmProve_ = new ProveWindow(program_, port_, this);
    frmProve_->start(std::move(results));
  };
}

}  // namespace tavrin
