#pragma once
// ﾌｧｲﾙと比較 in the main window: the comparison with a chosen file, the difference
// window that lists it and the cells its chosen row marks on the ladder.

#include <QObject>
#include <QPointer>

#include "base/signal.h"
#include "compare/compare_session.h"

namespace tavrin {

class CompareWindow;
class LadderWindow;

class CompareController : public QObject {
  Q_OBJECT
 public:
  /// Binds the command on |window|, which must outlive the controller.
  explicit CompareController(LadderWindow& window);

  const CompareSession& session() const { return session_; }
  /// The difference window, created when first needed; nullptr before.
  CompareWindow* compareWindow() const;

 private:
  void compare();

  LadderWindow& window_;
  CompareSession session_;
  QPointer<CompareWindow> frmCompare_;
  Connection note_;
};

}  // namespace tavrin
