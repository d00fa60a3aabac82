// tavrin-cli prove: a line per property, the exit codes, and the runs it writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/native_path.h"
#include "base/text.h"
#include "cli_harness.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

// A "name:" label names a property in the tool's lines. An unlabeled one is shown by its own text.
// The case's expect is not counted among the three properties.
constexpr char kHolding[] =
    "# the lamps and the stop button\n"
    "property ランプ: never M020 and M021\n"
    "property 停止: M001 -> within 0 not M010\n"
    "property reachable M020\n"
    "case 一つ\n"
    "  expect never M010\n";
// The second property fails when M000 and M001 are both on, because M001's B contact keeps M010
// off. The third fails because M020 and M021 are never on together.
constexpr char kViolated[] =
    "property ランプ: never M020 and M021\n"
    "property 始動: M000 -> within 0 M010\n"
    "property reachable M020 and M021\n";

class ProveCommandTest : public ::testing::Test {
 protected:
  // M010 is on only with M000 on and M001 off. M020 copies M010 and M021 is its inverse, so the
  // two lamps are never on together.
  void SetUp() override {
    // Self-hold: start M000, stop M001, motor M010, lamps M020 and M021.
    ASSERT_TRUE(SaveProgram(DrawProgram({{u"A M000", u"B M001", u"-", u"-", u"-", u"-", u"M010"},
                                         {u"A M010", u"-", u"-", u"-", u"-", u"-", u"M020"},
                                         {u"B M010", u"-", u"-", u"-", u"-", u"-", u"M021"},
                                         {u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}}),
                            dir.file("motor.lad")));
  }
  std::string Program() const { return ToUtf8(dir.file("motor.lad")); }
  // Writes the text as raw bytes and returns the path as UTF-8 for the command line.
  std::string Write(const std::string& name, const std::string& text) const {
    WriteBytes(dir.file(name), text);
    return ToUtf8(dir.file(name));
  }

  TempDir dir;
};

// With no test file given, the tool reads motor.ltest beside motor.lad; its name heads the output.
TEST_F(ProveCommandTest, EachPropertyGetsALineAndAllHoldingExits0) {
  Write("motor.ltest", kHolding);
  const CliRun run = RunCli({"prove", Program()});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "motor.ltest\n"
            "  ランプ: 証明済み (帰納法 k=1)\n"
            "  停止: 証明済み (帰納法 k=1)\n"
            "  reachable M020: 証明済み (ｽｷｬﾝ 1 で到達)\n"
            "証明済み 3、反例あり 0、成立 0、判定不能 0 (全 3 性質)\n");
  EXPECT_EQ(run.Err, "");
}

TEST_F(ProveCommandTest, AViolationExits5AndItsRunIsWrittenAsACaseAndADump) {
  const std::string tests = Write("v.ltest", kViolated);
  const std::string cex = ToUtf8(dir.file("cex"));
  // --cex names the folder where each violated property's run is written.
  const CliRun run = RunCli({"prove", Program(), tests, "--cex", cex});
  EXPECT_EQ(run.ExitCode, 5) << run.Err;
  EXPECT_EQ(run.Out,
            "v.ltest\n"
            "  ランプ: 証明済み (帰納法 k=1)\n"
            "  始動: 反例あり (ｽｷｬﾝ 1)\n"
            "  reachable M020 and M021: 反例あり (到達しない: 帰納法 k=1)\n"
            "証明済み 1、反例あり 2、成立 0、判定不能 0 (全 3 性質)\n");
  // Only the run that violates a property leaves files: a test case, which fails as the prover
  // says when the test command runs it, and its run as a dump up to that scan.
  EXPECT_EQ(ReadBytes(dir.file("cex/001_ランプ.ltest")), "");
  // Files are named by the property's three-digit position and its name. The counterexample holds
  // M000 and M001 on at scan 1, which leaves M010 off.
  EXPECT_EQ(
      ReadBytes(dir.file("cex/002_始動.ltest")),
      "# tavrin-cli prove motor.lad: v.ltest の 2 行目 property M000 -> within 0 M010 の反例\n"
      "case 反例: 始動\n"
      "  scans 1\n"
      "  at 1 hold M000 = 1\n"
      "  at 1 hold M001 = 1\n"
      "  expect M000 -> within 0 M010\n");
  // The dump has a time marker for scan 1 and none for scan 2, so it stops at the violating scan.
  const std::string dump = ReadBytes(dir.file("cex/002_始動.vcd"));
  ASSERT_FALSE(dump.empty());
  EXPECT_NE(dump.find("$var wire 1 "), std::string::npos);
  EXPECT_NE(dump.find("\n#1\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("\n#2\n"), std::string::npos) << dump;
  // The written case, run by the test command, fails with exit code 4 and reports the same
  // violation.
  const CliRun replay = RunCli({"test", Program(), ToUtf8(dir.file("cex/002_始動.ltest"))});
  EXPECT_EQ(replay.ExitCode, 4);
  EXPECT_NE(replay.Out.find("ｽｷｬﾝ 1 の M000 から 0 ｽｷｬﾝ以内に成り立たず"), std::string::npos)
      << replay.Out;
}

// given a folder standing where a run's case or dump would go, then prove still
// decides every property but exits 2 and names the file it could not write.
TEST_F(ProveCommandTest, ARunThatCannotBeWrittenExits2AndNamesTheFile) {
  const std::string tests = Write("v.ltest", kViolated);
  for (const char* blocked : {"002_始動.ltest", "002_始動.vcd"}) {
    SCOPED_TRACE(blocked);
    const std::u16string cex = dir.file(std::string("cex-") + blocked);
    // A folder is created at the very path of the case or dump, so writing that file fails.
    std::filesystem::create_directories(NativePath(cex + u"/" + FromUtf8(blocked)));
    const CliRun run = RunCli({"prove", Program(), tests, "--cex", ToUtf8(cex)});
    EXPECT_EQ(run.ExitCode, 2) << run.Err;
    // Both verdicts are still printed, and the error names the exact file that could not be
    // written.
    EXPECT_EQ(run.Err, "tavrin-cli: cannot write " + ToUtf8(cex) + "/" + blocked + "\n");
    EXPECT_NE(run.Out.find("  始動: 反例あり (ｽｷｬﾝ 1)\n"), std::string::npos) << run.Out;
  }
}

TEST_F(ProveCommandTest, TheDepthBoundsTheSearchAndWhatIsNotReachedExits6) {
  const std::string tests = Write("d.ltest",
                                  "property 止まる: M010 -> within 5 not M010\n"
                                  "property never M010 and M001\n"
                                  "property reachable M020\n");
  // A depth of 3 is shorter than the 5-scan window, so "止まる" can only be held up to the depth, and
  // the exit code is 7.
  const CliRun shallow = RunCli({"prove", Program(), tests, "--depth", "3", "--timeout", "60"});
  EXPECT_EQ(shallow.ExitCode, 7) << shallow.Err;  // held to the depth: no proof
  EXPECT_EQ(shallow.Out,
            "d.ltest\n"
            "  止まる: 3 ｽｷｬﾝまで成立\n"
            "  never M010 and M001: 証明済み (帰納法 k=1)\n"
            "  reachable M020: 証明済み (ｽｷｬﾝ 1 で到達)\n"
            "証明済み 2、反例あり 0、成立 1、判定不能 0 (全 3 性質)\n");
  // At the default depth the search goes past 5 scans and finds M010 still on, so the property is
  // violated.
  EXPECT_EQ(RunCli({"prove", Program(), tests}).ExitCode, 5);  // held past 5 scans: violated

  const std::string far = Write("f.ltest", "property reachable M010 and M020 and S011\n");
  // At depth 5, the scan the comment at the end of the next line gives for S011 is not reached, so
  // the property is undecided and the exit code is 6.
  const CliRun notReached = RunCli({"prove", Program(), far, "--depth", "5"});
  EXPECT_EQ(notReached.ExitCode, 6) << notReached.Err;
  EXPECT_NE(notReached.Out.find("判定不能 (5 ｽｷｬﾝまで到達せず)"), std::string::npos)
      << notReached.Out;
  EXPECT_EQ(RunCli({"prove", Program(), far}).ExitCode, 0);  // S011 is on from scan 11
}

// Given properties of each verdict at a depth of 3, then the exit code is that of the
// verdict that says least that the program is right: violated 5, undecided 6, held
// only to the depth 7 (0 when bounded results are accepted), all proved 0.
TEST_F(ProveCommandTest, TheExitCodeIsThatOfTheWeakestVerdict) {
  // One property per verdict at depth 3: proved, held only to the depth, undecided, and violated.
  constexpr char kProved[] = "property never M010 and M001\n";
  constexpr char kBounded[] = "property M010 -> within 5 not M010\n";
  constexpr char kUndecided[] = "property reachable M010 and M020 and S011\n";
  constexpr char kBroken[] = "property M000 -> within 0 M010\n";
  const struct {
    std::string text;
    bool acceptBounded;
    int exitCode;
  } cases[] = {
      {kProved, false, 0},
      {kProved, true, 0},
      {std::string(kProved) + kBounded, false, 7},
      {std::string(kProved) + kBounded, true, 0},
      {std::string(kBounded) + kUndecided, false, 6},
      {std::string(kBounded) + kUndecided, true, 6},
      {std::string(kUndecided) + kBroken + kBounded, false, 5},
      {std::string(kBroken) + kBounded, true, 5},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"prove", Program(), Write("e.ltest", c.text), "--depth", "3"};
    // --accept-bounded turns only the held-to-depth exit 7 into 0. Exit codes 5 and 6 are
    // unchanged.
    if (c.acceptBounded) args.push_back("--accept-bounded");
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.ExitCode, c.exitCode) << c.text << c.acceptBounded << "\n" << run.Out << run.Err;
  }
}

// Given a search that grows past the memory allowed (a timer of preset 60000 searched
// to the greatest depth), then that property is undecided (メモリ), the next one is
// still proved, and the exit code is that of an undecided property.
TEST_F(ProveCommandTest, TheSolverMemoryIsBoundedForEachProperty) {
  // M010 needs T000 to reach 60000, far beyond depth 1000. The 16 MB limit ends that search as
  // undecided.
  ASSERT_TRUE(SaveProgram(DrawProgram({{u"A S010", u"-", u"-", u"-", u"-", u"-", u"S000"},
                                       {u"A M000", u"-", u"-", u"-", u"-", u"-", u"T000 60000"},
                                       {u"A T000", u"-", u"-", u"-", u"-", u"-", u"M010"},
                                       {u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}}),
                          dir.file("slow.lad")));
  const std::string tests =
      Write("slow.ltest", "property reachable M010\nproperty never M010 and not M000\n");
  // The memory limit applies to each property separately, so the second property is still proved
  // after the first runs out.
  const CliRun run =
      RunCli({"prove", ToUtf8(dir.file("slow.lad")), tests, "--depth", "1000", "--memory", "16"});
  EXPECT_EQ(run.ExitCode, 6) << run.Err;
  EXPECT_EQ(run.Out,
            "slow.ltest\n"
            "  reachable M010: 判定不能 (メモリ)\n"
            "  never M010 and not M000: 証明済み (帰納法 k=1)\n"
            "証明済み 1、反例あり 0、成立 0、判定不能 1 (全 2 性質)\n");
}

TEST_F(ProveCommandTest, BadInputRunsNothingAndExits2) {
  const std::string good = Write("good.ltest", kHolding);
  // err is a prefix matched with rfind at 0. The empty prefix of the none.lad case accepts any
  // message and checks only the exit code and the empty output.
  struct Case {
    std::vector<std::string> args;
    std::string err;  // the start of the message
  };
  const std::vector<Case> cases = {
      {{"prove", Program(), Write("none.ltest", "case a\n  expect never M010\n")},
       "none.ltest に property がありません。"},
      {{"prove", Program(), Write("bad.ltest", "property never M010 and\n")},
       "bad.ltest の 1 行 24 桁目: 条件(ﾃﾞﾊﾞｲｽ、not、「(」)が必要です。"},
      {{"prove", Program(), Write("late.ltest", "case a\nproperty never M010\n")},
       "late.ltest の 2 行 1 桁目: property、assume、inputs は最初の case より前に書きます。"},
      {{"prove", ToUtf8(dir.file("other.lad"))}, "other.ltest を読み込めません。"},
      {{"prove", ToUtf8(dir.file("none.lad")), good}, ""},
      {{"prove"}, "tavrin-cli: prove needs a program file"},
      {{"prove", Program(), good, good}, "tavrin-cli: prove takes one test file"},
      {{"prove", Program(), good, "--depth", "0"},
       "tavrin-cli: prove: --depth takes a number from 1 to 1000"},
      {{"prove", Program(), good, "--depth", "1001"},
       "tavrin-cli: prove: --depth takes a number from 1 to 1000"},
      {{"prove", Program(), good, "--timeout", "0.5"},
       "tavrin-cli: prove: --timeout takes seconds from 1 to 86400"},
      {{"prove", Program(), good, "--memory", "15"},
       "tavrin-cli: prove: --memory takes megabytes from 16 to 1048576"},
      {{"prove", Program(), good, "--memory", "1048577"},
       "tavrin-cli: prove: --memory takes megabytes from 16 to 1048576"},
      {{"prove", Program(), good, "--accept-bounded=yes"}, "tavrin-cli: "},
      {{"prove", Program(), good, "--cex"}, "tavrin-cli: prove: "},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    // The last argument labels each failing case.
    EXPECT_EQ(run.ExitCode, 2) << c.args.back();
    EXPECT_EQ(run.Out, "") << c.args.back();
    EXPECT_EQ(run.Err.rfind(c.err, 0), 0u) << run.Err;
  }
}

// A program with no [END] is refused as a program error with exit 1, and the error is printed on
// standard output with code 205 and its row.
TEST_F(ProveCommandTest, AProgramWithAnErrorExits1) {
  ASSERT_TRUE(SaveProgram(DrawProgram({{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M010"}}),
                          dir.file("no_end.lad")));
  const CliRun run = RunCli({"prove", ToUtf8(dir.file("no_end.lad")), Write("t.ltest", kHolding)});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "エラー  205\n\n・［ＥＮＤ］がないか、正しい位置にありません。\n行番号 0\n");
}

TEST_F(ProveCommandTest, TheHelpNamesTheCommandAndItsExitCodes) {
  const CliRun help = RunCli({"--help"});
  EXPECT_NE(
      help.Out.find("  prove FILE.lad [TESTFILE.ltest] [--depth K] [--timeout S] [--memory MB]\n"
                    "           [--cex DIR] [--accept-bounded]\n"),
      std::string::npos)
      << help.Out;
  EXPECT_NE(help.Out.find("  5  prove: a property is violated\n"), std::string::npos);
  EXPECT_NE(help.Out.find("  6  prove: a property is undecided"), std::string::npos);
  EXPECT_NE(help.Out.find("  7  prove: a property holds only up to the depth (N ｽｷｬﾝまで成立; "
                          "not a proof),\n     and none is violated or undecided (0 with "
                          "--accept-bounded)\n"),
            std::string::npos);
  // prove --help prints the command's own help and exits 0, and it repeats the ranking of exit
  // codes.
  const CliRun own = RunCli({"prove", "--help"});
  EXPECT_EQ(own.ExitCode, 0);
  EXPECT_NE(own.Out.find("Exits 5\n  when a property is violated, else 6 when one is undecided, "
                         "else 7 when\n  one holds only up to the depth"),
            std::string::npos)
      << own.Out;
}

}  // namespace
}  // namespace tavrin::testing
