// verify: the report and exit code for each kind of result, and the command run on
// the examples with the real C compiler, GNU as for Z80 and z80ex.

#ifdef TAVRIN_HAVE_VERIFY

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "cli/verify_report.h"
#include "cli_harness.h"
#include "support/temp_dir.h"
#include "verify/verify_run.h"

namespace tavrin::testing {
namespace {

// Builds a result with 50 scans and two machines, C and Z80. Only a Failed C machine or a Skipped
// Z80 machine gets a reason text, so in the expected reports below a reason appears only after
// "FAILED:" or inside "skipped (...)".
VerifyResult Result(MachineState c, MachineState z80) {
  VerifyResult result;
  result.ScansRun = 50;
  result.Machines = {
      {u"C", c, c == MachineState::Failed ? u"cc refused the code" : u""},
      {u"Z80", z80, z80 == MachineState::Skipped ? u"z80-unknown-coff-as not found" : u""}};
  return result;
}

TEST(VerifyReportTest, TextAndExitCodePerResult) {
  VerifyResult agreed = Result(MachineState::Ran, MachineState::Skipped);
  VerifyResult differed = Result(MachineState::Ran, MachineState::Ran);
  // The expected "first difference" line shows how the fields are printed: scan 5, then the
  // value's name, then simulator 4 against Z80 3.
  differed.FirstDifference = Difference{5, u"Z80", u"T003 elapsed value", 4, 3};
  VerifyResult refused = Result(MachineState::Failed, MachineState::Ran);
  // With no machines and only an Error, the report is the single "could not run" line and the exit
  // code is 2.
  VerifyResult broken;
  broken.Error = u"no temporary folder";
  // The table holds references, so the results above must live until the loop ends. The exit codes
  // are 0 when all agree, 3 for a difference or a refusing machine, and 2 when verification could
  // not run.
  const struct {
    const char* name;
    const VerifyResult& result;
    int exitCode;
    std::string report;
  } cases[] = {
      {"Agreed", agreed, 0,
       "simulator: ran 50 scans\nC: ran\nZ80: skipped (z80-unknown-coff-as not found)\n"
       "no differences\nOK: 50 scans, 2 machines agree"},
      {"Differed", differed, 3,
       "simulator: ran 50 scans\nC: ran\nZ80: ran\n"
       "first difference: scan 5, T003 elapsed value: simulator 4, Z80 3"},
      {"Refused", refused, 3, "simulator: ran 50 scans\nC: FAILED: cc refused the code\nZ80: ran"},
      {"CouldNotRun", broken, 2, "verification could not run: no temporary folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // VerifyReport's text has no trailing newline, unlike the command's output checked below.
    EXPECT_EQ(ToUtf8(cli::VerifyReport(c.result)), c.report);
    EXPECT_EQ(cli::VerifyExitCode(c.result), c.exitCode);
  }
}

// The simulator is counted as a machine. In the Agreed case above, the simulator and C ran and Z80
// was skipped, which gives "2 machines agree". Here C and Z80 both run, so the count is 3. Each
// example must match over 300 scans with seed 7.
TEST(VerifyCommandTest, ExamplesAgreeOnEveryMachine) {
  for (const std::string example : {"motor_start_stop.lad", "counting_station.lad"}) {
    SCOPED_TRACE(example);
    const CliRun run = RunCli({"verify", ExamplePath(example), "--scans", "300", "--seed", "7"});
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Out,
              "simulator: ran 300 scans\nC: ran\nZ80: ran\nno differences\n"
              "OK: 300 scans, 3 machines agree\n");
    EXPECT_EQ(run.Err, "");
  }
}

// A program with no END row fails the program check. That gives exit code 1, error 205 with row 0
// on standard output, and nothing from the verifier.
TEST(VerifyCommandTest, ProgramErrorsAndDamagedFiles) {
  TempDir dir;
  const std::u16string noEnd = dir.file("no_end.lad");
  ASSERT_TRUE(
      SaveProgram(DrawProgram({{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M010"}}), noEnd));
  const CliRun faulty = RunCli({"verify", ToUtf8(noEnd)});
  EXPECT_EQ(faulty.ExitCode, 1);
  EXPECT_EQ(faulty.Out,
            "エラー  205\n\n・［ＥＮＤ］がないか、正しい位置にありません。\n行番号 0\n");
  // An unreadable path is a usage-level failure. It exits 2, writes the file message on standard
  // error and leaves standard output empty.
  const CliRun missing = RunCli({"verify", ToUtf8(dir.file("missing.lad"))});
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_EQ(missing.Out, "");
  EXPECT_EQ(missing.Err,
            "tavrin-cli: " + ToUtf8(dir.file("missing.lad")) + ": ファイルがありません。\n");
}

}  // namespace
}  // namespace tavrin::testing

#endif
