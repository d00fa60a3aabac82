#pragma once
// frmHolds: the relays a running simulation holds, with release and release-all.
// The run decides everything; the window lists its holds and forwards the buttons.

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace tavrin {

class SimRun;
struct EditorState;
struct LadderProgram;

class HoldListWindow : public QDialog {
  Q_OBJECT
 public:
  /// |run|, |state| and |program| must outlive the window; |owner| is the main window.
  HoldListWindow(SimRun& run, EditorState& state, const LadderProgram& program, QWidget* owner);

  /// The menu command: shows the window in front, centred on its owner at first.
  void showHolds();
  /// The holds changed elsewhere (a click on the ladder, the end of a run).
  void refresh();

  QTreeWidget* lstHolds;
  QPushButton* cmdRelease;
  QPushButton* cmdReleaseAll;
  QPushButton* cmdClose;

 signals:
  /// A button released holds: the ladder's marks change.
  void holdsChanged();

 private:
  SimRun& run_;
  EditorState& state_;
  const LadderProgram& program_;
};

}  // namespace tavrin
