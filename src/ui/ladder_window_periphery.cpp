// The main window's commands around the main work: the conversion result in a
// text editor, the About box and the system test menu.

#include "base/desktop_launcher.h"
#include "base/text_file.h"
#include "codegen/conversion_run.h"
#include "commands/test_menu.h"
#include "ui/about_window.h"
#include "ui/ladder_window.h"

namespace tavrin {

void LadderWindow::bindPeripheryCommands() {
  commands_[u"mnuCnvResult"] = [this] {
    OpenInTextEditor(*desktop_, port_, conversionRun_.LastResultPath, kMsgNoConversionResult);
  };
  commands_[u"mnuHelpAbout"] = [this] {
    AboutWindow frmAbout(SupportPageAddress(), port_, *desktop_, this);
    frmAbout.exec();
  };
  commands_[u"mnuTestSave"] = [this] {
    TestSave(state_.Buffer, program_, SystemDirectory(), *desktop_, port_);
  };
  commands_[u"mnuTestVar"] = [this] {
    ShowInternalVariables(port_, program_.Modified, program_.RowCount, state_.Clip.ClipRows,
                          conversionRun_.LastOutputLines);
  };
  commands_[u"mnuTestCmnt"] = [this] { PrepareTestComments(program_, preparedComments_); };
}

void LadderWindow::setDesktop(std::unique_ptr<Desktop> desktop) { desktop_ = std::move(desktop); }

}  // namespace tavrin
