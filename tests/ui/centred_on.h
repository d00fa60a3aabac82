#pragma once
// Where a window stands: centred on the window that owns it.

#include <gtest/gtest.h>

#include <QWidget>

namespace tavrin {

/// |window| stands centred on |owner| (to within a pixel of rounding each way).
inline void ExpectCentredOn(const QWidget* window, const QWidget* owner) {
  const QPoint offset = window->frameGeometry().center() - owner->frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 2)
      << window->objectName().toStdString() << " at " << window->x() << "," << window->y() << " "
      << window->width() << "x" << window->height() << ", owner at " << owner->x() << ","
      << owner->y() << " " << owner->width() << "x" << owner->height();
}

}  // namespace tavrin
