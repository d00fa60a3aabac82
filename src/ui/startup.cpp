#include "ui/startup.h"

#include <QTimer>

#include "base/user_port.h"
#include "ui/ladder_window.h"
#include "ui/single_instance.h"
#include "ui/splash_window.h"

namespace tavrin {

Startup::Startup(UserPort& port, const QString& lockPath, int tickMs)
    : port_(port), lock_(std::make_unique<SingleInstanceLock>(lockPath)), timer_(new QTimer(this)) {
  timer_->setInterval(tickMs);
  connect(timer_, &QTimer::timeout, this, &Startup::tick);
}

Startup::~Startup() = default;

bool Startup::start(const std::u16string& commandLine) {
  if (!lock_->tryAcquire()) {
    port_.inform(kMsgAlreadyRunning, Icon::Warning);
    return false;
  }
  // The remembered path of the last conversion result starts empty: no conversion
  // has run in this process yet.
  splash_ = std::make_unique<SplashWindow>();
  splash_->show();
  window_ = std::make_unique<LadderWindow>(port_);
  window_->Load(commandLine);
  timer_->start();
  return true;
}

void Startup::tick() {
  if (++ticks_ < 2) return;
  timer_->stop();
  window_->show();
  splash_->close();
  emit mainWindowShown();
}

}  // namespace tavrin
