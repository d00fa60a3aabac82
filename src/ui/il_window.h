#pragma once
// frmIL: the modeless instruction window, owned by the main window. Its one list
// shows the lines of its InstructionWindow, which follows the grid's displays.

#include <QMainWindow>

#include "editor/instruction_window.h"

class QListWidget;

namespace tavrin {

struct EditorState;
struct LadderProgram;

class InstructionWindowView : public QMainWindow {
  Q_OBJECT
 public:
  /// |owner| is the main window.
  explicit InstructionWindowView(QWidget* owner);

  /// mnuDispIL: shows the window (centred on its owner when it was closed) and
  /// then the circuit at the current row.
  void openFor(const EditorState& state, const LadderProgram& program);
  /// After every display of the grid: follows it while the window is open.
  void refresh(const EditorState& state, const LadderProgram& program);

  const InstructionWindow& model() const { return model_; }
  QListWidget* lstIL;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showLines();

  InstructionWindow model_;
};

}  // namespace tavrin
