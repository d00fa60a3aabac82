#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tavrin {

void CentreOnOwner(QWidget* window, const QWidget* owner) {
  if (!window) return;
  const QWidget* ownerWindow = owner ? owner->window() : nullptr;
  QScreen* screen = ownerWindow ? ownerWindow->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const QRect around =
      ownerWindow && ownerWindow->isVisible() ? ownerWindow->frameGeometry() : area;
  if (around.isEmpty()) return;
  QRect placed(QPoint(), window->frameGeometry().size().expandedTo(window->size()));
  placed.moveCenter(around.center());
  if (!area.isEmpty()) {
    placed.moveRight(std::min(placed.right(), area.right()));
    placed.moveBottom(std::min(placed.bottom(), area.bottom()));
    placed.moveLeft(std::max(placed.left(), area.left()));
    placed.moveTop(std::max(placed.top(), area.top()));
  }
  window->move(placed.topLeft());
}

}  // namespace tavrin
