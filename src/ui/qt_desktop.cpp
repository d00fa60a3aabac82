#include "ui/qt_desktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "ui/qt_text.h"

namespace tavrin {
namespace {

// A startup notification whose time is 0 asks the window manager not to give the
// new window the focus; a window manager without focus-stealing prevention may
// still give it.
QProcessEnvironment EnvironmentFor(bool takeFocus) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (!takeFocus) {
    static int launches = 0;
    environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"),
                       QStringLiteral("tavrin-%1-%2_TIME0")
                           .arg(QCoreApplication::applicationPid())
                           .arg(++launches));
  }
  return environment;
}

QStringList ArgumentList(const std::vector<std::u16string>& arguments) {
  QStringList list;
  for (const std::u16string& argument : arguments) list << ToQString(argument);
  return list;
}

}  // namespace

QtDesktop::QtDesktop() : openers_(std::make_unique<QObject>()) {}

QtDesktop::~QtDesktop() = default;

bool QtDesktop::OpenWithHandler(const std::u16string& target, bool takeFocus,
                                std::function<void()> failedLater) {
  QString opener = ToQString(FindProgram(u"xdg-open"));
  QStringList arguments{ToQString(target)};
  if (opener.isEmpty()) {
    opener = ToQString(FindProgram(u"gio"));
    arguments.prepend(QStringLiteral("open"));
  }
  if (opener.isEmpty()) return false;
  // The opener ends soon with a failure when no application takes the file; one
  // that is still running has started the application in front of itself, or is
  // still trying the applications it knows (xdg-open without a desktop tries a list
  // of browsers one by one), and is heard when it ends.
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments(arguments);
  process->setProcessEnvironment(EnvironmentFor(takeFocus));
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer running;
  running.start();
  process->start();
  if (!process->waitForStarted()) {
    delete process;
    return false;
  }
  if (!process->waitForFinished(kOpenerWaitMs)) {
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(
        process, &QProcess::finished, openers_.get(),
        [running, failedLater = std::move(failedLater)](int exitCode, QProcess::ExitStatus status) {
          const bool failed = status != QProcess::NormalExit || exitCode != 0;
          if (failed && running.elapsed() < kOpenerLateMs && failedLater) failedLater();
        });
    return true;
  }
  const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
  delete process;
  return opened;
}

std::u16string QtDesktop::FindProgram(const std::u16string& program) {
  const QString name = ToQString(program);
  if (name.isEmpty()) return {};
  if (name.contains(u'/')) {
    const QFileInfo file(name);
    return file.isFile() && file.isExecutable() ? FromQString(file.absoluteFilePath())
                                                : std::u16string();
  }
  return FromQString(QStandardPaths::findExecutable(name));
}

bool QtDesktop::StartProgram(const std::u16string& program,
                             const std::vector<std::u16string>& arguments, bool takeFocus) {
  QProcess process;
  process.setProgram(ToQString(program));
  process.setArguments(ArgumentList(arguments));
  process.setProcessEnvironment(EnvironmentFor(takeFocus));
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}

std::u16string QtDesktop::Environment(std::string_view name) {
  return FromQString(qEnvironmentVariable(std::string(name).c_str()));
}

}  // namespace tavrin
