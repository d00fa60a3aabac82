#include "ui/window_placement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tavrin {
namespace {

// The room a window manager takes beside the caption text: an icon and up to three
// buttons with their padding, generous for the common themes.
constexpr int kCaptionChrome = 120;

QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

}  // namespace

void CentreOnOwner(QWidget* window, const QWidget* owner) {
  if (!window) return;
  const QWidget* ownerWindow = owner ? owner->window() : nullptr;
  QScreen* screen = ownerWindow ? ownerWindow->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const bool ownerShown = ownerWindow && ownerWindow->isVisible();
  const QRect around = ownerShown ? ownerWindow->frameGeometry() : area;
  if (around.isEmpty()) return;
  // A window not yet on the screen has no frame yet: it will get one like its owner's.
  QMargins frame = FrameMargins(window);
  if (frame.isNull() && ownerShown) frame = FrameMargins(ownerWindow);
  QRect placed(QPoint(), window->size().grownBy(frame));
  placed.moveCenter(around.center());
  if (!area.isEmpty()) {
    placed.moveRight(std::min(placed.right(), area.right()));
    placed.moveBottom(std::min(placed.bottom(), area.bottom()));
    placed.moveLeft(std::max(placed.left(), area.left()));
    placed.moveTop(std::max(placed.top(), area.top()));
  }
  // Placed by its client area, whose position means the same before and after the
  // window manager has framed the window; move() would mean the frame only after.
  window->setGeometry(QRect(placed.topLeft() + QPoint(frame.left(), frame.top()), window->size()));
}

void WidenToShowCaption(QWidget* window) {
  if (!window) return;
  QFont font = QApplication::font();
  font.setBold(true);
  const int needed = QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kCaptionChrome;
  if (window->minimumWidth() < needed) window->setMinimumWidth(needed);
  // A layout that sets its window's minimum size itself overrides the one above, so
  // the window is also given the width now, at its laid-out height.
  window->adjustSize();
  if (window->width() < needed) window->resize(needed, window->height());
}

}  // namespace tavrin
