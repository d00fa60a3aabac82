#include "ui/conversion_controller.h"

#include <QDir>

#include "base/desktop_launcher.h"
#include "base/text_file.h"
#include "compiler/ladder_check.h"
#include "editor/editor_state.h"
#include "ui/condition_window.h"
#include "ui/il_window.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"

namespace tavrin {

ConversionController::ConversionController(LadderWindow& window) : window_(window) {
  // An untitled program's first result is offered in the user's home, not in the
  // folder the system happened to be started from.
  conversionRun_.HomeFolder = FromQString(QDir::homePath());
  window.setCommand(u"mnuCnvCdt", [this] {
    // Modal: the main window takes no input until every accepted close has stored
    // the window's values into the current conditions.
    ConditionWindow frmCondition(conditions_, window_.port(), &window_);
    frmCondition.exec();
  });
  window.setCommand(u"mnuCnvChk", [this] {
    const LadderCheckOutcome outcome = RunLadderCheck(
        window_.program(), WantsLadderPicture(conditions_), window_.captionProgress());
    if (outcome.MarkRow >= 0) window_.markError(outcome.MarkRow);
    ReportLadderCheck(window_.port(), outcome);
  });
  window.setCommand(u"mnuCnvRun", [this] {
    ConvertLadderProgram(
        window_.program(), conditions_, conversionRun_, window_.port(),
        [this](int16_t row) { window_.markError(row); }, window_.captionProgress());
  });
  window.setCommand(u"mnuCnvResult", [this] {
    OpenInTextEditor(window_.desktop(), window_.port(), conversionRun_.LastResultPath,
                     kMsgNoConversionResult);
  });
  window.setCommand(u"mnuDispIL", [this] {
    if (!frmIL_) frmIL_ = new InstructionWindowView(&window_);
    frmIL_->openFor(window_.state(), window_.program());
  });
  // The open instruction window follows the screen.
  screenShown_ = window.state().ScreenShown.connect([this] {
    if (frmIL_) frmIL_->refresh(window_.state(), window_.program());
  });
}

void ConversionController::setDefaults() { SetDefaultConditions(conditions_); }

InstructionWindowView* ConversionController::instructionWindow() const { return frmIL_; }

}  // namespace tavrin
