#pragma once
// The cross-reference in the main window: the window mnuDispXref opens, which
// follows every change of the program and leads back to the rows it lists.

#include <QObject>
#include <QPointer>
#include <vector>

#include "base/signal.h"

namespace tavrin {

class CrossReferenceWindow;
class LadderWindow;

class XrefController : public QObject {
  Q_OBJECT
 public:
  /// Binds the command on |window|, which must outlive the controller.
  explicit XrefController(LadderWindow& window);

  /// The cross-reference window, created when first opened; nullptr before.
  CrossReferenceWindow* crossReferenceWindow() const;

 private:
  void open();

  LadderWindow& window_;
  QPointer<CrossReferenceWindow> frmXref_;
  std::vector<Connection> notices_;
};

}  // namespace tavrin
