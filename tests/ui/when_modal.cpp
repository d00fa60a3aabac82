/*
 * Polls every 10 ms until a modal widget is active, then stops and frees the timer and hands that
 * widget to the answer.
 */
#include "when_modal.h"

#include <QApplication>
#include <QTimer>

namespace tavrin {

void WhenModal(std::function<void(QWidget*)> answer) {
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
