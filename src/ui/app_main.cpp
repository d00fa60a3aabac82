// tavrin: the ladder editor's window application.

#include <QApplication>
#include <QSessionManager>
#include <vector>

#include "base/native_path.h"
#include "commands/file_commands.h"
#include "ui/app_icon.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"
#include "ui/qt_translations.h"
#include "ui/qt_user_port.h"
#include "ui/single_instance.h"
#include "ui/startup.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Tavrin"));
  // Every window and dialog of the application carries the system's icon.
  app.setWindowIcon(tavrin::AppIcon());
  // On Wayland the desktop finds the icon and name through the desktop entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("tavrin"));
  tavrin::InstallFontSubstitutes();
  // Without the translation file Qt's buttons stay in English; the system runs all the same.
  tavrin::InstallQtTranslations(app);

  // The command line is one text: the arguments joined again with blanks. They are
  // taken as the system's bytes (QApplication has removed its own options from
  // argv), so a file name that is not UTF-8 still names its file.
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(tavrin::PathText(argv[i]));

  tavrin::QtUserPort port;
  tavrin::Startup startup(port, tavrin::DefaultInstanceLockPath());
  if (!startup.start(tavrin::JoinArguments(arguments))) return 0;
  port.setParent(startup.window());
  QObject::connect(startup.window(), &tavrin::LadderWindow::ended, &app, &QApplication::quit);
  // The desktop session ending closes the main window like any other way: the
  // close sequence runs, and a Cancel there keeps the session from ending.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, startup.window(),
                   [window = startup.window()](QSessionManager& manager) {
                     if (manager.allowsInteraction()) {
                       if (!window->close()) manager.cancel();
                       manager.release();
                     }
                   });
  return app.exec();
}
