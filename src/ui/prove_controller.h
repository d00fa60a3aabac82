#pragma once
// The prover in the main window: "性質の検証" checks the program's properties and shows
// the run in the prove window.

#include <QObject>
#include <QPointer>

#include "base/signal.h"

namespace tavrin {

class LadderWindow;
class ProveWindow;
struct ConversionConditions;

class ProveController : public QObject {
  Q_OBJECT
 public:
  /// Binds the command on |window|; the conversion |conditions| say whether the
  /// check draws the ladder picture. Both must outlive the controller.
  ProveController(LadderWindow& window, const ConversionConditions& conditions);

  /// The prove window, once a check has started; nullptr before.
  ProveWindow* proveWindow() const;

 private:
  QPointer<ProveWindow> frmProve_;
  Connection programChanged_;
  Connection programReplaced_;
};

}  // namespace tavrin
