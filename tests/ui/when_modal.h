#pragma once
// Answering a modal dialog from a window test: the dialog's exec() blocks, so the
// answer is queued before the command that opens it.

#include <QApplication>
#include <QTimer>
#include <functional>

namespace tavrin::testing {

/// Runs |answer| on the active modal widget as soon as one is open. |skip|, when
/// given, is a modal widget already open that is not the one awaited.
inline void WhenModal(std::function<void(QWidget*)> answer, QWidget* skip = nullptr) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, answer, skip] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != skip) {
      poll->stop();
      poll->deleteLater();
      answer(modal);
    }
  });
  poll->start();
}

}  // namespace tavrin::testing
