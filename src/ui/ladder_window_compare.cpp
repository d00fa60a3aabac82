// The main window's ﾌｧｲﾙと比較 with its difference window and marks, and
// ﾃﾞﾊﾞｲｽ一括置換.

#include "compare/compare_command.h"
#include "editor/renumber.h"
#include "ui/compare_window.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"
#include "ui/window_placement.h"

namespace tavrin {

void LadderWindow::bindCompareCommands() {
  commands_[u"mnuFileCompare"] = [this] {
    std::optional<CompareView> view = CompareWithFile(state_, program_, port_);
    if (!view) return;
    const bool created = !frmCompare_;
    if (created) {
      frmCompare_ = new CompareWindow(compare_, this);
      connect(frmCompare_, &CompareWindow::rowChosen, this, [this](int index) {
        handle(compare_.Choose(state_, program_, static_cast<size_t>(index)));
      });
      connect(frmCompare_, &CompareWindow::closed, this, [this] { compare_.Close(); });
    }
    compare_.Start(std::move(*view));
    frmCompare_->showView();
    if (created || !frmCompare_->isVisible()) CentreOnOwner(frmCompare_, this);
    frmCompare_->show();
    frmCompare_->raise();
    frmCompare_->activateWindow();
  };
  // The session lays its marks over the screen; they and the window's note follow it.
  compare_.Subscribe(program_);
  compare_.ShowOn(state_);
  compareNote_ = compare_.Changed.connect([this] {
    if (frmCompare_) frmCompare_->showState();
  });

  commands_[u"mnuEditRenumber"] = [this] { handle(RenumberDevices(state_, program_, port_)); };
}

}  // namespace tavrin
