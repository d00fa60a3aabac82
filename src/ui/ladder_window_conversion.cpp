// The main window's commands that open the conditions window and the instruction window.

#include <QDir>

#include "ui/condition_window.h"
#include "ui/il_window.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"

namespace tavrin {

void LadderWindow::bindConversionWindows() {
  // An untitled program's first result is offered in the user's home, not in the
  // folder the system happened to be started from.
  conversionRun_.HomeFolder = FromQString(QDir::homePath());
  commands_[u"mnuCnvCdt"] = [this] {
    // Modal: the main window takes no input until every accepted close has stored
    // the window's values into the current conditions.
    ConditionWindow frmCondition(conditions_, port_, this);
    frmCondition.exec();
  };
  commands_[u"mnuDispIL"] = [this] {
    if (!frmIL_) frmIL_ = new InstructionWindowView(this);
    frmIL_->openFor(state_, program_);
  };
}

}  // namespace tavrin
