// test: the cases of a program's test files, one line each, with a summary.

#include <filesystem>
#include <memory>
#include <ostream>
#include <system_error>

#include "base/native_path.h"
#include "base/safe_replace.h"
#include "base/save_name.h"
#include "base/text.h"
#include "cases/test_file.h"
#include "cases/test_runner.h"
#include "cases/test_suite.h"
#include "cli/case_file_name.h"
#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "cli/coverage_printer.h"
#include "cli/sim_session.h"
#include "model/ladder_program.h"
#include "sim/vcd_writer.h"

namespace tavrin::cli {
namespace {

// The failing case run again with every traced device dumped.
bool WriteCaseDump(TestRunner& runner, const TestCase& testCase, const InstructionList& list,
                   const std::u16string& path) {
  // The dump gets a signal for every device the case traces.
  VcdWriter vcd;
  if (!vcd.Open(path, VcdSignalsOf(CaseDevices(testCase, list, list.Count())))) return false;
  // Sampling stops once a write fails, and Finish is then skipped.
  CaseOutcome outcome = runner.Run(testCase, [&](int64_t scan, const SimMemory& m) {
    if (!vcd.Failed()) vcd.Sample(scan, m);
  });
  // The dump ends at the last scan the case actually ran.
  return !vcd.Failed() && vcd.Finish(outcome.ScansRun);
}

}  // namespace

int RunTest(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  // Option values are checked before any file is read.
  const std::string coverageFormat = parsed.Value("--coverage");
  if (coverageFormat != "" && coverageFormat != "table" && coverageFormat != "json")
    return UsageError(err, "test: --coverage takes table or json");
  if (parsed.Positional.empty()) return UsageError(err, "test needs a program file");
  SimEngine engine = SimEngine::Native;
  if (parsed.Has("--engine") && !ParseEngine(parsed.Value("--engine"), engine))
    return UsageError(err, "test: --engine takes native or interp");

  std::vector<std::u16string> testPaths;
  for (size_t i = 1; i < parsed.Positional.size(); ++i)
    testPaths.push_back(ArgText(parsed.Positional[i]));
  // With no test files named, one default test file path is derived from the program path.
  if (testPaths.empty()) testPaths.push_back(DefaultTestFilePath(ArgText(parsed.Positional[0])));

  // Every file is read before anything runs: one bad line anywhere runs nothing.
  std::vector<TestFile> files(testPaths.size());
  // The first file that fails to load stops the command and prints its message.
  for (size_t i = 0; i < testPaths.size(); ++i) {
    std::u16string message;
    if (!LoadTestFile(testPaths[i], files[i], message)) {
      PrintText(err, message);
      return kExitBadInput;
    }
  }
  LadderProgram program;
  CheckOutcome outcome;
  if (const int refused = LoadCheckedProgram(parsed.Positional[0], program, outcome, out, err))
    return refused;
  std::u16string vcdFolder;
  if (parsed.Has("--vcd")) {
    // The output folder is made before any case runs.
    if (!MakeOutputFolder(parsed.Value("--vcd"), err)) return kExitBadInput;
    vcdFolder = ArgText(parsed.Value("--vcd"));
  }

  // One runner serves every file, so its memory gathers coverage marks across all of them.
  TestRunner runner(outcome.List, outcome.List.Count(), engine, parsed.Has("--coverage"));
  std::vector<SuiteReport> suites;
  bool written = true;
  for (size_t i = 0; i < files.size(); ++i) {
    suites.push_back(RunTestFile(runner, files[i], FileNameOf(testPaths[i])));
    const SuiteReport& suite = suites.back();
    PrintText(out, suite.FileName);
    for (size_t c = 0; c < suite.Cases.size(); ++c) {
      const CaseReport& report = suite.Cases[c];
      if (report.Outcome.Passed) {
        PrintText(out, u"  合格   " + report.Name);
        continue;
      }
      PrintText(out, u"  不合格 " + report.Name + u": " + report.Outcome.Message);
      if (vcdFolder.empty()) continue;
      // With several test files the dump name starts with the file's 1-based number, such as "2-",
      // so cases in different files do not share a name.
      const std::u16string dump =
          vcdFolder + u"/" +
          (files.size() > 1 ? NumberText(static_cast<long long>(i + 1)) + u"-" : u"") +
          CaseFileName(c, report.Name) + u".vcd";
      // A dump that fails to write does not stop the other cases; the failure is only remembered
      // in written.
      if (!WriteCaseDump(runner, files[i].Cases[c], outcome.List, dump)) {
        err << "tavrin-cli: cannot write " << ToUtf8(dump) << "\n";
        written = false;
      }
    }
  }
  PrintText(out, SuiteSummary(suites));
  // The marks gather over every case; the failing cases' dumps run the same scans again.
  if (parsed.Has("--coverage"))
    PrintCoverage(out, coverageFormat, outcome, runner.Memory(), program.RowCount);
  if (parsed.Has("--junit")) {
    const std::u16string path = ArgText(parsed.Value("--junit"));
    // The JUnit report is named after the program file.
    if (!ReplaceFileBytes(path, JUnitXml(FileNameOf(ArgText(parsed.Positional[0])), suites))) {
      err << "tavrin-cli: cannot write " << parsed.Value("--junit") << "\n";
      written = false;
    }
  }
  // A failed write takes precedence over failing cases when choosing the exit code.
  if (!written) return kExitBadInput;
  // Any failing case in any file gives kExitTestFailed.
  for (const SuiteReport& suite : suites)
    if (suite.Failures() != 0) return kExitTestFailed;
  return kExitOk;
}

}  // namespace tavrin::cli
