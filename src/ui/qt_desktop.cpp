/*
 * Opens targets through the system desktop and, while openers may still fail later, polls them
 * every 100 ms from the event loop until none remain pending.
 */
#include "ui/qt_desktop.h"

#include <QTimer>

namespace tavrin {

QtDesktop::QtDesktop() : poll_(std::make_unique<QTimer>()) {
  poll_->setInterval(100);
  QObject::connect(poll_.get(), &QTimer::timeout, [this] {
    Poll();
    if (!Pending()) poll_->stop();
  });
}

QtDesktop::~QtDesktop() = default;

bool QtDesktop::OpenWithHandler(const std::u16string& target, bool takeFocus,
                                std::function<void()> failedLater) {
  const bool opened = SystemDesktop::OpenWithHandler(target, takeFocus, std::move(failedLater));
  // The timer starts only when this open left something pending.
  if (Pending()) poll_->start();
  return opened;
}

}  // namespace tavrin
