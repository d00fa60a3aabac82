#pragma once
// Answering a modal window from a test: the window's exec() runs its own event
// loop, so the answer is scheduled before the window is opened.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace tavrin {

/// Runs |answer| on the modal window as soon as it is open; with a |Window| type
/// given, on the first active modal window of that type (a question the open
/// window asks in turn, for example).
template <class Window = QWidget>
void WhenModal(std::type_identity_t<std::function<void(Window*)>> answer) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    if (auto* modal = qobject_cast<Window*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      answer(modal);
    }
  });
  poll->start();
}

}  // namespace tavrin
