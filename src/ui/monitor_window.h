#pragma once
// frmSimMon: the monitor window. It draws the 32 slots of the run's MonitorSlots
// and forwards its menus, keys and clicks to them; closing it discards the slots.

#include <QMainWindow>
#include <array>

#include "simrun/live_states.h"
#include "ui/window_user_port.h"

class QLabel;

namespace tavrin {

class SimRun;
struct EditorState;

class MonitorWindow : public QMainWindow {
  Q_OBJECT
 public:
  /// |run|, |state| and |port| must outlive the window; |owner| is the main window.
  /// Closing the window hides it and discards its slots.
  MonitorWindow(SimRun& run, EditorState& state, UserPort& port, QWidget* owner);

  /// mnuSimMon: shows the window at its normal size in front. Opening it when it
  /// is closed gives it free slots and centres it on its owner.
  void showMonitor();
  /// Draws the slots as the model holds them.
  void refresh();
  /// Runs one of the window's menu commands by its control name.
  void runCommand(const QString& name);

  std::array<QLabel*, kMonitorSlots> lblAddr{};
  std::array<QLabel*, kMonitorSlots> lblEqul{};
  std::array<QLabel*, kMonitorSlots> lblData{};
  std::array<QLabel*, kMonitorSlots> lblKeik{};

 signals:
  /// The slots changed through the window (the chart follows them).
  void slotsChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void changed(bool slotsChanged);

  SimRun& run_;
  EditorState& state_;
  WindowUserPort port_;
};

}  // namespace tavrin
