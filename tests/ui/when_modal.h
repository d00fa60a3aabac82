#pragma once
// Answering a modal window from a test: the window's exec() runs its own event
// loop, so the answer is scheduled before the window is opened.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace tavrin {

/// How long an answered modal window may stay open before the test fails and
/// closes it: far longer than any answer takes on a loaded machine, and short
/// enough that a lost answer never holds up the whole run.
constexpr int kAnswerTimeoutMs = 20000;

/// Fails the test and closes |modal| if it is still open kAnswerTimeoutMs after it
/// was answered, so that an answer the window did not take (a dialog not yet
/// ready for it) ends in a failure rather than in an exec() that never returns.
inline void CloseIfStillOpen(QWidget* modal) {
  auto* watchdog = new QTimer(modal);
  watchdog->setSingleShot(true);
  if (auto* dialog = qobject_cast<QDialog*>(modal))
    QObject::connect(dialog, &QDialog::finished, watchdog, &QTimer::stop);
  QObject::connect(watchdog, &QTimer::timeout, modal, [modal] {
    if (!modal->isVisible()) return;
    ADD_FAILURE() << "a modal window stayed open after the test answered it: "
                  << modal->windowTitle().toStdString();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  });
  watchdog->start(kAnswerTimeoutMs);
}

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
      CloseIfStillOpen(modal);
      answer(modal);
    }
  });
  poll->start();
}

}  // namespace tavrin
