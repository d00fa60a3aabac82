#pragma once
// Answering a modal window from a test: the window's exec() runs its own event
// loop, so the answer is scheduled before the window is opened.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tavrin {

/// Runs |answer| on the modal window as soon as it is open.
inline void WhenModal(std::function<void(QWidget*)> answer) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      answer(modal);
    }
  });
  poll->start();
}

}  // namespace tavrin
