/*
 * Wires the "mnuSimTest" command on the main window. The command prepares a test run from the
 * window's state and program, then runs it under a wait cursor. It hands the cases' coverage to
 * the CoverageDisplay and shows the results in a test result window, created on first use as a
 * child of the main window. Edits to the program, or its replacement, mark any shown results
 * outdated.
 */
#include "ui/test_run_controller.h"

#include <memory>
#include <utility>

#include "cases/test_run.h"
#include "codegen/conversion_conditions.h"
#include "simrun/coverage_display.h"
#include "ui/ladder_window.h"
#include "ui/test_result_window.h"
#include "ui/timing_chart_window.h"
#include "ui/wait_cursor.h"

namespace tavrin {

TestRunController::TestRunController(LadderWindow& window, const ConversionConditions& conditions,
                                     CoverageDisplay& coverage) {
  window.setCommand(u"mnuSimTest", [this, &window, &conditions, &coverage] {
    LadderProgram& program = window.program();
    std::unique_ptr<TestResults> results =
        PrepareTestRun(window.state(), program, WantsLadderPicture(conditions),
                       window.captionProgress(), window.port());
    // A null result from PrepareTestRun ends the command with nothing run, shown or changed.
    if (!results) return;
    {
      WaitCursor wait;
      results->Run();
    }
    // The cases' coverage takes the place of the last simulation run's.
    coverage.Take(program, results->Memory(), results->RowToLine());
    // QPointer turns null if the window is deleted, so the next run then makes a new one.
    if (!frmTestResult_) frmTestResult_ = new TestResultWindow(program, window.port(), &window);
    frmTestResult_->showResults(std::move(results));
  });
  // An edit or another program: the results are no longer this program's.
  const auto outdate = [this] {
    if (frmTestResult_) frmTestResult_->outdate();
  };
  programChanged_ = window.program().ProgramChanged.connect(outdate);
  programReplaced_ = window.program().ProgramReplaced.connect(outdate);
}

TestResultWindow* TestRunController::resultWindow() const { return frmTestResult_; }

}  // namespace tavrin
