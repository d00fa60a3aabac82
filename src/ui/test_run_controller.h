#pragma once
// The test run of the main window: "ﾃｽﾄ実行" runs a test file's cases against the
// program and shows them in the test results window, and the cases' coverage
// becomes the ladder's marks.

#include <QObject>
#include <QPointer>

#include "base/signal.h"

namespace tavrin {

class CoverageDisplay;
class LadderWindow;
class TestResultWindow;
struct ConversionConditions;

class TestRunController : public QObject {
  Q_OBJECT
 public:
  /// Binds the command on |window|; the conversion |conditions| say whether the run
  /// draws the ladder picture, and |coverage| takes the cases' record. All three
  /// must outlive the controller.
  TestRunController(LadderWindow& window, const ConversionConditions& conditions,
                    CoverageDisplay& coverage);

  /// The test results window, once a run has shown results; nullptr before.
  TestResultWindow* resultWindow() const;

 private:
  QPointer<TestResultWindow> frmTestResult_;
  Connection programChanged_;
  Connection programReplaced_;
};

}  // namespace tavrin
