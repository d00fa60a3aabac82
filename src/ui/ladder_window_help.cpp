// The help entry of the main window's help menu.

#include "ui/help_window.h"
#include "ui/ladder_window.h"

namespace tavrin {

void LadderWindow::bindHelpCommands() {
  commands_[u"mnuHelpHelp"] = [this] { ShowHelp(this, port_); };
}

}  // namespace tavrin
