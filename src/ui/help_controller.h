#pragma once
// The help menu of the main window: the help window and the About box.

#include <QObject>

namespace tavrin {

class LadderWindow;

class HelpController : public QObject {
  Q_OBJECT
 public:
  /// Binds the commands on |window|, which must outlive the controller.
  explicit HelpController(LadderWindow& window);
};

}  // namespace tavrin
