#pragma once
// The simulation and its debugger in the main window: the run and tmrSim, the menu
// "ｼﾐｭﾚｰｼｮﾝ(&M)"'s run, monitor, forcing, chart, hold, stop-condition, scan and
// coverage commands, and forcing from the ladder. Every decision is SimRun's; this
// forwards, owns the windows it opens and redraws.

#include <QObject>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

#include "base/signal.h"
#include "simrun/force_forms.h"

class QPoint;
class QTimer;

class QMenu;

namespace tavrin {

class ForceDialog;
class HoldListWindow;
class LadderWindow;
class MonitorWindow;
class SimRun;
class StopConditionWindow;
class TimingChartWindow;
struct ConversionConditions;
struct Redraw;

class SimController : public QObject {
  Q_OBJECT
 public:
  /// Binds the commands on |window|, whose conversion |conditions| say whether a
  /// run draws the ladder picture; both must outlive the controller.
  SimController(LadderWindow& window, const ConversionConditions& conditions);
  ~SimController() override;

  SimRun& run() { return *run_; }
  /// tmrSim: it ticks from the window's load on; it has work only during a run.
  QTimer* timer() const { return tmrSim_; }
  /// What tmrSim does at each timeout: SimTick and the live display.
  void tick();

  /// The windows while they are open (nullptr before they first open).
  MonitorWindow* monitorWindow() const;
  ForceDialog* forceDialog(ForceDialogKind kind) const;
  TimingChartWindow* timingChart() const;
  HoldListWindow* holdListWindow() const;
  StopConditionWindow* stopConditionWindow() const;

 private:
  void bindRunCommands();
  void bindDebugCommands();
  void show(const Redraw& redraw);
  void refreshWindows();
  // Forcing from the ladder while simulating: a double click, and the cell's menu.
  void forceCell(int index, bool hold);
  void cellMenu(int index, QPoint global);
  void fillCellMenu(QMenu& menu, int index);
  // The keyboard's cell menu (the menu key, Shift+F10): the highlighted row's cells.
  void rowMenu();
  // The chart's cursor follows the scan the ladder shows.
  void followShownScan();

  LadderWindow& window_;
  const ConversionConditions& conditions_;
  std::unique_ptr<SimRun> run_;
  QTimer* tmrSim_ = nullptr;
  QPointer<MonitorWindow> frmSimMon_;
  std::array<QPointer<ForceDialog>, 3> forceDialogs_;  // frmSetRes, frmTK, frmCK
  QPointer<TimingChartWindow> frmChart_;
  QPointer<HoldListWindow> frmHolds_;
  QPointer<StopConditionWindow> frmBreak_;
  std::vector<Connection> connections_;
};

}  // namespace tavrin
