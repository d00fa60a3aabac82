// The main window's system test menu.

#include "base/desktop_launcher.h"
#include "base/text_file.h"
#include "codegen/conversion_run.h"
#include "commands/test_menu.h"
#include "ui/conversion_controller.h"
#include "ui/ladder_window.h"

namespace tavrin {

// Binds the test menu's three commands. Each one reads the program and state at the moment it
// runs.
void LadderWindow::bindPeripheryCommands() {
  commands_[u"mnuTestSave"] = [this] {
    TestSave(state_.Buffer, program_, SystemDirectory(), *desktop_, port_);
  };
  commands_[u"mnuTestVar"] = [this] {
    // The values shown are read when the item is chosen, including the last conversion's output
    // line count.
    ShowInternalVariables(port_, program_.Modified, program_.RowCount, state_.Clip.ClipRows,
                          feature<ConversionController>().conversionRun().LastOutputLines);
  };
  // The list prepared here is used by the next mnuEditCmnt and then emptied.
  commands_[u"mnuTestCmnt"] = [this] { PrepareTestComments(program_, preparedComments_); };
}

// Commands dereference desktop_ when they run, so a replacement affects every later run.
void LadderWindow::setDesktop(std::unique_ptr<Desktop> desktop) { desktop_ = std::move(desktop); }

}  // namespace tavrin
