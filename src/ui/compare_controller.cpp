/*
 * Ties the main window's compare command to one CompareSession and one difference window. The
 * constructor subscribes the session to the program, lets it mark the window's state and refreshes
 * the window's outdated note whenever the session changes; compare runs a comparison and shows it.
 */
#include "ui/compare_controller.h"

#include <optional>
#include <utility>

#include "compare/compare_command.h"
#include "ui/compare_window.h"
#include "ui/ladder_window.h"
#include "ui/window_placement.h"

namespace tavrin {

CompareController::CompareController(LadderWindow& window) : window_(window) {
  // The session lays its marks over the screen; they and the window's note follow it.
  session_.Subscribe(window.program());
  session_.ShowOn(window.state());
  note_ = session_.Changed.connect([this] {
    if (frmCompare_) frmCompare_->showState();
  });
  window.setCommand(u"mnuFileCompare", [this] { compare(); });
}

void CompareController::compare() {
  std::optional<CompareView> view =
      CompareWithFile(window_.state(), window_.program(), window_.port());
  // A comparison that yields nothing leaves the session and the window as they were.
  if (!view) return;
  const bool created = !frmCompare_;
  if (created) {
    frmCompare_ = new CompareWindow(session_, &window_);
    // Connected only when the window is made, so each chosen row and each close is handled once.
    connect(frmCompare_, &CompareWindow::rowChosen, this, [this](int index) {
      window_.redraw(
          session_.Choose(window_.state(), window_.program(), static_cast<size_t>(index)));
    });
    connect(frmCompare_, &CompareWindow::closed, this, [this] { session_.Close(); });
  }
  session_.Start(std::move(*view));
  frmCompare_->showView();
  if (created || !frmCompare_->isVisible()) CentreOnOwner(frmCompare_, &window_);
  frmCompare_->show();
  frmCompare_->raise();
  frmCompare_->activateWindow();
}

CompareWindow* CompareController::compareWindow() const { return frmCompare_; }

}  // namespace tavrin
