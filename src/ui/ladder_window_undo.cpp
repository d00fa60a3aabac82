// The main window's undo and redo entries, over the editor's history.

#include <QAction>

#include "editor/undo_commands.h"
#include "ui/ladder_window.h"
#include "ui/program_comment_window.h"

namespace tavrin {

void LadderWindow::bindUndoCommands() {
  SubscribeUndoHistory(state_, program_);
  commands_[u"mnuEditUndo"] = [this] { stepHistory(UndoEdit); };
  commands_[u"mnuEditRedo"] = [this] { stepHistory(RedoEdit); };
}

void LadderWindow::stepHistory(Redraw (*step)(EditorState&, LadderProgram&)) {
  // Text typed into the open program comment window is a change of its own: it is
  // stored first, so the step takes back what the user sees last, and the window
  // then shows the comment as the step left it.
  const bool comment = frmPrgCmnt_ && frmPrgCmnt_->isOpen();
  if (comment) frmPrgCmnt_->storeText();
  redraw(step(state_, program_));
  if (comment) frmPrgCmnt_->showStoredText();
}

void LadderWindow::applyUndoMenus() {
  for (const MenuItemState& entry : UndoMenuStates(state_))
    if (QAction* action = item(entry.Name)) action->setEnabled(entry.Enabled.value_or(true));
}

}  // namespace tavrin
