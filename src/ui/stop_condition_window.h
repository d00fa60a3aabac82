#pragma once
// frmBreak: the stop conditions, with their hits, and which one paused the run; and
// the dialog that adds or changes one. The rules (what a field accepts, when a
// condition fires) are the core's; the window lists and forwards.

#include <QDialog>

#include "simrun/stop_conditions.h"
#include "ui/window_user_port.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tavrin {

class SimRun;
struct LadderProgram;

/// Adding or changing one condition: its kind, target, hit count and enable flag.
class StopConditionDialog : public QDialog {
  Q_OBJECT
 public:
  StopConditionDialog(const LadderProgram& program, UserPort& port, QWidget* owner);

  /// Fills the fields from |condition| (changing it) or leaves them empty (adding).
  void setCondition(const StopCondition* condition);
  /// The condition accepted by OK.
  const std::optional<StopCondition>& condition() const { return condition_; }

  QComboBox* cboKind;
  QLineEdit* txtTarget;
  QLineEdit* txtCount;
  QCheckBox* chkEnabled;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 public slots:
  /// OK: the core checks the fields; a refused one is named and the dialog stays.
  void accept() override;

 private:
  const LadderProgram& program_;
  UserPort& port_;
  std::optional<StopCondition> condition_;
};

class StopConditionWindow : public QDialog {
  Q_OBJECT
 public:
  /// |run|, |program| and |port| must outlive the window; |owner| is the main window.
  StopConditionWindow(SimRun& run, const LadderProgram& program, UserPort& port, QWidget* owner);

  void showConditions();
  /// The hits or the report changed (after scans).
  void refresh();

  QLabel* lblReport;
  QTreeWidget* lstStops;
  QPushButton* cmdAdd;
  QPushButton* cmdEdit;
  QPushButton* cmdDelete;
  QPushButton* cmdClear;
  QPushButton* cmdClose;
  StopConditionDialog* dialog;

 private:
  void edit(int index);
  int current() const;

  SimRun& run_;
  WindowUserPort port_;
  bool filling_ = false;
};

}  // namespace tavrin
