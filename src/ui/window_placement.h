#pragma once
// Where a window opens: every window and dialog of the system opens centred on the
// window that owns it, wide enough to show its whole caption.

#include <QShowEvent>

class QWidget;

namespace tavrin {

/// Moves |window| (already at its size) so that it stands centred on |owner|'s
/// window, or on its screen when there is no owner, kept inside that screen.
void CentreOnOwner(QWidget* window, const QWidget* owner);

/// Makes |window| at least as wide as its caption needs, so the window manager does
/// not cut the caption short.
void WidenToShowCaption(QWidget* window);

/// A |Window| (a QDialog, QMessageBox, QMainWindow, ...) that stands centred on its
/// owner, its parent widget, every time it is shown: after its own show handling has
/// given it its final size, before it appears on the screen.
template <class Window>
class OpenedCentred : public Window {
 public:
  using Window::Window;

 protected:
  void showEvent(QShowEvent* event) override {
    Window::showEvent(event);
    if (!event->spontaneous()) CentreOnOwner(this, this->parentWidget());
  }
};

}  // namespace tavrin
