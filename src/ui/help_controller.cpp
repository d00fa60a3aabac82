/*
 * Binds the help and About commands. The About box is modal and lives only while its exec runs.
 */
#include "ui/help_controller.h"

#include "ui/about_window.h"
#include "ui/help_window.h"
#include "ui/ladder_window.h"

namespace tavrin {

HelpController::HelpController(LadderWindow& window) {
  window.setCommand(u"mnuHelpHelp", [&window] { ShowHelp(&window, window.port()); });
  window.setCommand(u"mnuHelpAbout", [&window] {
    AboutWindow frmAbout(SupportPageAddress(), window.port(), window.desktop(), &window);
    frmAbout.exec();
  });
}

}  // namespace tavrin
