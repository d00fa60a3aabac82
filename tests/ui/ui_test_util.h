#pragma once
// Helpers of the window tests: answering modal dialogs as the user would, and
// checking where a window stands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace tavrin::testing {

/// Runs |answer| on the next modal dialog of type |Dialog| (any widget when QWidget)
/// as soon as it is the active modal widget.
template <class Dialog = QWidget>
void WhenModal(std::type_identity_t<std::function<void(Dialog*)>> answer) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    if (auto* modal = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      answer(modal);
    }
  });
  poll->start();
}

/// |window| stands centred on |owner| (to within a pixel of rounding).
inline void ExpectCentredOn(const QWidget* window, const QWidget* owner) {
  const QPoint offset = window->frameGeometry().center() - owner->frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 2)
      << window->objectName().toStdString() << " at " << window->x() << "," << window->y() << " "
      << window->width() << "x" << window->height() << ", owner at " << owner->x() << ","
      << owner->y() << " " << owner->width() << "x" << owner->height();
}

}  // namespace tavrin::testing
