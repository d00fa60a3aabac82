#pragma once
// A whole test file run against one program, and what is kept of it: per case the
// outcome and its time, and for a failing case its run recorded again for the
// timing chart or a dump.

#include <string>
#include <vector>

#include "cases/test_file.h"
#include "cases/test_runner.h"

namespace tavrin {

class InstructionList;

struct CaseReport {
  std::u16string Name;
  CaseOutcome Outcome;
  double Seconds = 0;
};

struct SuiteReport {
  std::u16string FileName;  // the test file's name, without its folder
  std::vector<CaseReport> Cases;

  int Failures() const;
};

/// Runs every case of |file| in order on |runner|.
SuiteReport RunTestFile(TestRunner& runner, const TestFile& file, std::u16string fileName);

/// What a recorded case traces: the program's coils (as the timing chart does when
/// the user names nothing), then every other device the case sets or reads.
std::vector<std::u16string> CaseDevices(const TestCase& testCase, const InstructionList& list,
                                        int count);

/// "合格 P、不合格 F (全 N ｹｰｽ)" over |suites|.
std::u16string SuiteSummary(const std::vector<SuiteReport>& suites);

/// The JUnit XML that CI servers read: one testsuite per test file, one testcase per
/// case (classname: the test file's name without .ltest), a failure element with the
/// message. Characters XML does not allow are written as U+FFFD.
std::string JUnitXml(std::u16string_view programName, const std::vector<SuiteReport>& suites);

}  // namespace tavrin
