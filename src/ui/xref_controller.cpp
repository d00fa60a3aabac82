/*
 * Binds mnuDispXref to open a CrossReferenceWindow, made on first use as a child of the ladder
 * window and refreshed on each program change or replacement while visible; a chosen row goes to
 * GoToXrefRow and the ladder is redrawn from its result.
 */
#include "ui/xref_controller.h"

#include "editor/cross_reference.h"
#include "ui/cross_reference_window.h"
#include "ui/ladder_window.h"
#include "ui/window_placement.h"

namespace tavrin {

XrefController::XrefController(LadderWindow& window) : window_(window) {
  window.setCommand(u"mnuDispXref", [this] { open(); });
  // The open window follows every change of the program, undo and redo included.
  auto follow = [this] {
    if (frmXref_ && frmXref_->isVisible()) frmXref_->refresh();
  };
  notices_.push_back(window.program().ProgramChanged.connect(follow));
  notices_.push_back(window.program().ProgramReplaced.connect(follow));
}

void XrefController::open() {
  // frmXref_ is a QPointer, so a window that has been destroyed reads null here and is made anew.
  const bool created = !frmXref_;
  if (created) {
    frmXref_ = new CrossReferenceWindow(window_.program(), &window_);
    connect(frmXref_, &CrossReferenceWindow::rowChosen, this, [this](int row) {
      window_.redraw(GoToXrefRow(window_.state(), window_.program(), static_cast<int16_t>(row)));
    });
  }
  // Refreshed before showing, since a hidden window skips the change notices and may be stale.
  frmXref_->refresh();
  if (created || !frmXref_->isVisible()) CentreOnOwner(frmXref_, &window_);
  frmXref_->show();
  frmXref_->raise();
  frmXref_->activateWindow();
}

CrossReferenceWindow* XrefController::crossReferenceWindow() const { return frmXref_; }

}  // namespace tavrin
