#pragma once
// The start of the system: one instance per user, the splash window, the main
// window loaded behind it and shown at the second tick of the splash timer.

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "pages/print_fonts.h"

class QTimer;

namespace tavrin {

class LadderWindow;
class SingleInstanceLock;
class SplashWindow;
class UserPort;

class Startup : public QObject {
  Q_OBJECT
 public:
  /// |lockPath| names the per-user instance lock; |tickMs| is the splash timer's interval.
  Startup(UserPort& port, const QString& lockPath, int tickMs = 2000);
  ~Startup() override;

  /// Steps 1 to 4 of the start. Returns false, after "二重に起動できません｡ ", when
  /// another instance runs; nothing else is then shown.
  bool start(const std::u16string& commandLine);

  SplashWindow* splash() const { return splash_.get(); }
  LadderWindow* window() const { return window_.get(); }
  int ticks() const { return ticks_; }

 signals:
  /// The second tick: the main window is shown and the splash window closed.
  void mainWindowShown();

 private:
  void tick();

  UserPort& port_;
  std::unique_ptr<SingleInstanceLock> lock_;
  std::unique_ptr<SplashWindow> splash_;
  std::unique_ptr<LadderWindow> window_;
  QTimer* timer_;
  int ticks_ = 0;
};

}  // namespace tavrin
