/*
 * Holds one run of a test file against a program that is prepared once. The constructor builds a
 * TestRunner with coverage on over the given lines. Run fills the SuiteReport through RunTestFile,
 * and Rows and Summary only read that report. RecordCase replays a failing case on the same
 * runner, so it depends on Run having filled the report in the file's case order.
 */
#include "cases/test_results.h"

#include <utility>

#include "base/save_name.h"
#include "compiler/instruction_list.h"
#include "sim/timing_record.h"

namespace tavrin {

TestResults::TestResults(const InstructionList& list, int count, const RowToLineTable& rowToLine,
                         std::u16string testPath, TestFile file)
    : rowToLine_(rowToLine),
      testPath_(std::move(testPath)),
      file_(std::move(file)),
      runner_(list, count, SimEngine::Native, true) {
  report_.FileName = FileNameOf(testPath_);
}

void TestResults::Run() { report_ = RunTestFile(runner_, file_, FileNameOf(testPath_)); }

std::vector<TestResultRow> TestResults::Rows() const {
  std::vector<TestResultRow> rows;
  rows.reserve(report_.Cases.size());
  for (const CaseReport& report : report_.Cases) {
    const CaseOutcome& outcome = report.Outcome;
    // A passing row gets an empty message and scan 0, whatever the outcome itself holds.
    rows.push_back({report.Name, outcome.Passed, outcome.Passed ? kVerdictPassed : kVerdictFailed,
                    outcome.Passed ? std::u16string() : outcome.Message,
                    outcome.Passed ? 0 : outcome.FailScan});
  }
  return rows;
}

std::u16string TestResults::Summary() const { return SuiteSummary({report_}); }

int64_t TestResults::RecordCase(size_t row, TimingRecord& record) {
  // Checking both sizes keeps the lookups valid even when the report holds fewer cases than the
  // file. Before Run, for example, the report holds none, so every row gives -1.
  if (outdated_ || row >= report_.Cases.size() || row >= file_.Cases.size() ||
      report_.Cases[row].Outcome.Passed)
    return -1;
  const TestCase& testCase = file_.Cases[row];
  const SimMemory& memory = runner_.Memory();
  const std::vector<std::u16string> devices =
      CaseDevices(testCase, memory.SimProgram, memory.SimLineCount);
  // The run goes on a little past the failure, so the chart shows what followed it;
  // the margin is far below kTimingScans, so the failing scan stays held.
  const CaseOutcome outcome = runner_.Run(
      testCase,
      [&](int64_t scan, const SimMemory& m) {
        // Scan 0 is the fresh start: the record restarts with the traced devices and that memory,
        // and each later scan adds one sample.
        if (scan == 0)
          record.Start(devices, m);
        else
          record.Sample(scan, m);
      },
      kFailureChartMargin);
  return outcome.Passed ? -1 : outcome.FailScan;
}

}  // namespace tavrin
