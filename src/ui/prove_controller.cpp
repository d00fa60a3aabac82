/*
 * Installs the prover command on the main window and marks the prove window's results outdated
 * whenever the program is edited or replaced. The window is created on the first check and reused
 * after; QPointer turns frmProve_ null if Qt deletes it.
 */
#include "ui/prove_controller.h"

#include <memory>
#include <utility>

#include "codegen/conversion_conditions.h"
#include "prove/window_command.h"
#include "ui/ladder_window.h"
#include "ui/prove_window.h"
#include "ui/timing_chart_window.h"

namespace tavrin {

ProveController::ProveController(LadderWindow& window, const ConversionConditions& conditions) {
  window.setCommand(u"mnuSimProve", [this, &window, &conditions] {
    std::unique_ptr<ProveResults> results = PrepareProve(
        window.program(), WantsLadderPicture(conditions), window.captionProgress(), window.port());
    // When PrepareProve returns null, no window is created or started.
    if (!results) return;
    if (!frmProve_) frmProve_ = new ProveWindow(window.program(), window.port(), &window);
    frmProve_->start(std::move(results));
  });
  // An edit or another program: the properties were decided for the one before.
  const auto outdate = [this] {
    // Before the first check there is no window and nothing to outdate.
    if (frmProve_) frmProve_->outdate();
  };
  programChanged_ = window.program().ProgramChanged.connect(outdate);
  programReplaced_ = window.program().ProgramReplaced.connect(outdate);
}

ProveWindow* ProveController::proveWindow() const { return frmProve_; }

}  // namespace tavrin
