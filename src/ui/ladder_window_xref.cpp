// The main window's cross-reference entry and the window it opens.

#include "editor/cross_reference.h"
#include "ui/cross_reference_window.h"
#include "ui/ladder_window.h"
#include "ui/window_placement.h"

namespace tavrin {

void LadderWindow::bindXrefCommands() {
  commands_[u"mnuDispXref"] = [this] {
    const bool created = !frmXref_;
    if (created) {
      frmXref_ = new CrossReferenceWindow(program_, this);
      connect(frmXref_, &CrossReferenceWindow::rowChosen, this, [this](int row) {
        handle(GoToXrefRow(state_, program_, static_cast<int16_t>(row)));
      });
    }
    frmXref_->refresh();
    if (created || !frmXref_->isVisible()) CentreOnOwner(frmXref_, this);
    frmXref_->show();
    frmXref_->raise();
    frmXref_->activateWindow();
  };
  // The open window follows every change of the program, undo and redo included.
  auto follow = [this] {
    if (frmXref_ && frmXref_->isVisible()) frmXref_->refresh();
  };
  notices_.push_back(program_.ProgramChanged.connect(follow));
  notices_.push_back(program_.ProgramReplaced.connect(follow));
}

}  // namespace tavrin
