#pragma once
// The results of one run of a test file, as the results window shows them: a row
// per case (its name, passed or failed, what failed), the summary line, and a
// failing case run again into a timing record for the chart. It keeps the program
// as it was prepared and the cases as they were read, so a case runs again exactly
// as it ran, whatever becomes of the program or the file meanwhile.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cases/test_file.h"
#include "cases/test_runner.h"
#include "cases/test_suite.h"
#include "compiler/expand_program.h"

namespace tavrin {

class InstructionList;
class TimingRecord;

constexpr char16_t kVerdictPassed[] = u"合格";
constexpr char16_t kVerdictFailed[] = u"不合格";

/// Scans recorded past the failing one (within the case), to show what followed it.
constexpr int64_t kFailureChartMargin = 20;

struct TestResultRow {
  std::u16string Name;
  bool Passed = true;      // the window shows a pass green, a failure red
  std::u16string Verdict;  // kVerdictPassed or kVerdictFailed
  std::u16string Message;  // what failed, empty for a pass
  int64_t FailScan = 0;    // the scan that failed, 0 for a pass
};

class TestResults {
 public:
  /// The cases of |file| (read from |testPath|) on the first |count| lines of |list|,
  /// prepared once for every run here, their coverage recorded; |rowToLine| is the
  /// expansion's table for the coverage marks. Nothing has run yet.
  TestResults(const InstructionList& list, int count, const RowToLineTable& rowToLine,
              std::u16string testPath, TestFile file);

  /// Runs every case in file order; the rows then show their outcomes.
  void Run();

  const std::u16string& TestPath() const { return testPath_; }
  const TestFile& File() const { return file_; }
  const SuiteReport& Report() const { return report_; }

  /// The program changed since these results: they stand for another program, and
  /// none of their runs may be opened again.
  void MarkOutdated() { outdated_ = true; }
  bool Outdated() const { return outdated_; }

  /// One row per case run, in file order.
  std::vector<TestResultRow> Rows() const;
  /// "合格 P、不合格 F (全 N ｹｰｽ)".
  std::u16string Summary() const;

  /// Runs the case of |row| again with its devices traced (CaseDevices) into |record|,
  /// which starts afresh. The run ends at its failure, so the failing scan is the
  /// newest one the record holds and never drops out of it. Gives the scan for the
  /// chart's cursor: the failing scan, or -1 (the newest) when the case passes this
  /// time. A row that is not a failing case, or outdated results, record nothing and
  /// give -1.
  int64_t RecordCase(size_t row, TimingRecord& record);

  /// The memory the cases ran in: the prepared program, and the coverage marks
  /// gathered over every case run.
  const SimMemory& Memory() { return runner_.Memory(); }
  const RowToLineTable& RowToLine() const { return rowToLine_; }

 private:
  RowToLineTable rowToLine_;
  std::u16string testPath_;
  TestFile file_;
  TestRunner runner_;
  SuiteReport report_;
  bool outdated_ = false;
};

}  // namespace tavrin
