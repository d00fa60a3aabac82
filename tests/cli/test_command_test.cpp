// tavrin-cli test: a line per case, the exit codes, JUnit XML and the failing runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#if __has_include(<QXmlStreamReader>)
#include <QXmlStreamReader>
// Defined only when the Qt XML reader header is found; the JUnit test then parses the XML with it,
// and otherwise checks just the raw testsuite tag.
#define TAVRIN_HAVE_XML_READER 1
#endif

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cli_harness.h"
#include "model/program_file.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

// Passes on the relay program: M000 is set at scan 2, so M010 is still off at scan 1, and M010 and
// M020 are both on from scan 2 to 5.
constexpr char kPassing[] =
    "scans 5\n"
    "case 入れると出る\n"
    "  at 2 set M000 = 1\n"
    "  expect not M010 at 1\n"
    "  expect M010 and M020 from 2 to 5\n";
constexpr char kFailing[] =
    "case 早すぎる期待\n"
    "  scans 4\n"
    "  at 3 set M000 = 1\n"
    "  expect M020 at 2\n";

// Each test gets a fresh directory holding relay.lad, where M000 drives M010, M010 drives M020 and
// M005 drives M030; nothing ever sets M005, so the coverage test sees that third circuit never
// conduct.
class TestCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SaveProgram(DrawProgram({{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M010"},
                                         {u"A M010", u"-", u"-", u"-", u"-", u"-", u"M020"},
                                         {u"A M005", u"-", u"-", u"-", u"-", u"-", u"M030"},
                                         {u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}}),
                            dir.file("relay.lad")));
  }
  std::string Program() const { return ToUtf8(dir.file("relay.lad")); }
  // Returns the file's UTF-8 path, so a call can sit inline in an argument list and write the file
  // as the list is built.
  std::string Write(const std::string& name, const std::string& text) const {
    WriteBytes(dir.file(name), text);
    return ToUtf8(dir.file(name));
  }

  TempDir dir;
};

TEST_F(TestCommandTest, EachCaseGetsALineAndTheExitCodeSaysWhetherAllPassed) {
  // No test file is named on the next line, so the command reads relay.ltest beside the program,
  // as the missing-file case in BadInputRunsNothingAndExits2 shows.
  Write("relay.ltest", kPassing);
  const CliRun pass = RunCli({"test", Program()});
  EXPECT_EQ(pass.ExitCode, 0) << pass.Err;
  EXPECT_EQ(pass.Out, "relay.ltest\n  合格   入れると出る\n合格 1、不合格 0 (全 1 ｹｰｽ)\n");

  // Exit 4 means some case failed; the passing file is still reported in full before the failing
  // one.
  const CliRun fail =
      RunCli({"test", Program(), Write("a.ltest", kPassing), Write("b.ltest", kFailing)});
  EXPECT_EQ(fail.ExitCode, 4) << fail.Err;
  EXPECT_EQ(fail.Out,
            "a.ltest\n  合格   入れると出る\n"
            "b.ltest\n  不合格 早すぎる期待: 4 行目 expect M020 at 2: ｽｷｬﾝ 2 で期待値 1、実際 0 "
            "(M020=0)\n"
            "合格 1、不合格 1 (全 2 ｹｰｽ)\n");
}

TEST_F(TestCommandTest, BadInputRunsNothingAndExits2) {
  const std::string good = Write("good.ltest", kPassing);
  struct Case {
    std::vector<std::string> args;
    std::string err;  // the start of the message
  };
  // Each err is matched as a prefix. For example, "  at 1 set M000 = 2" puts the 2 at column 19.
  // The empty prefix for a missing program accepts any message.
  const std::vector<Case> cases = {
      {{"test", Program(), good, Write("bad.ltest", "case a\n  at 1 set M000 = 2\n")},
       "bad.ltest の 2 行 19 桁目: 0 か 1 が必要です。"},
      {{"test", Program()}, "relay.ltest を読み込めません。"},  // no test file beside it
      {{"test", ToUtf8(dir.file("none.lad")), good}, ""},
      {{"test"}, "tavrin-cli: test needs a program file"},
      {{"test", Program(), good, "--engine", "fast"}, "tavrin-cli: test: --engine"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    // Nothing may reach standard output, even when the bad file follows a good one, so no case
    // runs before all input is read.
    EXPECT_EQ(run.ExitCode, 2) << c.args.back();
    EXPECT_EQ(run.Out, "") << c.args.back();
    EXPECT_EQ(run.Err.rfind(c.err, 0), 0u) << run.Err;
  }
}

TEST_F(TestCommandTest, JUnitHoldsOneTestcasePerCaseWithTheFailure) {
  // The added case "二つ目" has no expectations and passes, so b.ltest holds 2 tests and 1 failure.
  const CliRun run = RunCli({"test", Program(), Write("a.ltest", kPassing),
                             Write("b.ltest", std::string(kFailing) + "case 二つ目\n"), "--junit",
                             ToUtf8(dir.file("results.xml"))});
  ASSERT_EQ(run.ExitCode, 4) << run.Err;
  const std::string xml = ReadBytes(dir.file("results.xml"));
#ifdef TAVRIN_HAVE_XML_READER
  QXmlStreamReader reader(QByteArray::fromStdString(xml));
  std::vector<std::string> cases;
  std::vector<std::string> failures;
  while (!reader.atEnd()) {
    // Only start elements matter here: testcase names and failure messages are collected, in
    // document order.
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (reader.name() == u"testcase")
      cases.push_back(reader.attributes().value(QStringLiteral("name")).toString().toStdString());
    if (reader.name() == u"failure")
      failures.push_back(
          reader.attributes().value(QStringLiteral("message")).toString().toStdString());
  }
  ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  EXPECT_EQ(cases, (std::vector<std::string>{"入れると出る", "早すぎる期待", "二つ目"}));
  EXPECT_EQ(
      failures,
      (std::vector<std::string>{"4 行目 expect M020 at 2: ｽｷｬﾝ 2 で期待値 1、実際 0 (M020=0)"}));
#endif
  // Checked with or without the reader, so the suite counts are tested everywhere.
  EXPECT_NE(xml.find("<testsuite name=\"b.ltest\" tests=\"2\" failures=\"1\""), std::string::npos)
      << xml;
}

TEST_F(TestCommandTest, OnlyAFailingCaseLeavesADumpEndingAtItsFailingScan) {
  // Cases are numbered in file order, 001 then 002; the passing case's dump must read back empty.
  const CliRun run = RunCli({"test", Program(), Write("t.ltest", std::string(kPassing) + kFailing),
                             "--vcd", ToUtf8(dir.file("dumps"))});
  ASSERT_EQ(run.ExitCode, 4) << run.Err;
  EXPECT_EQ(ReadBytes(dir.file("dumps/001_入れると出る.vcd")), "");
  const std::string dump = ReadBytes(dir.file("dumps/002_早すぎる期待.vcd"));
  ASSERT_FALSE(dump.empty());
  EXPECT_NE(dump.find("$var wire 1 "), std::string::npos);
  // The last time stamp is #2, the scan of the failed "expect M020 at 2", although that case runs
  // 4 scans.
  EXPECT_EQ(dump.substr(dump.rfind('#')), "#2\n");
}

TEST_F(TestCommandTest, CoverageGathersOverEveryCase) {
  // Neither case turns M005 on, so the third circuit never conducts; the first two
  // conduct in one case and not in the other, which only both together show.
  const std::string tests = Write("t.ltest",
                                  "case 切\n  scans 3\n"
                                  "case 入\n  scans 3\n  at 1 hold M000 = 1\n");
  // Coverage is gathered over both cases together: M000 is held on only in the second, so circuits
  // 0 and 1 are seen both on and off.
  const CliRun run = RunCli({"test", Program(), tests, "--coverage"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("合格 2、不合格 0 (全 2 ｹｰｽ)\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("回路 2: 出力が一度も1になっていません"), std::string::npos) << run.Out;
  // Circuits are counted from 0, so circuit 2 is the M005 one; the covered circuits get no line.
  EXPECT_EQ(run.Out.find("回路 0:"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find("回路 1:"), std::string::npos) << run.Out;
  // With "json" each circuit becomes an object with row, ever_true and ever_false.
  const CliRun one = RunCli({"test", Program(), tests, "--coverage", "json"});
  EXPECT_NE(one.Out.find("{\"row\": 2, \"ever_true\": false, \"ever_false\": true}"),
            std::string::npos)
      << one.Out;
}

// The motor example with its self-holding contact (M010 in parallel with start)
// drawn on another relay: its own test file must catch the motor that no longer
// holds itself on, in the scan after the start button is let go.
TEST_F(TestCommandTest, ABrokenCopyOfAnExampleFailsItsTestAtTheRightScan) {
  LadderProgram program;
  ScriptedUserPort port;
  ASSERT_TRUE(ReadProgramFile(program, FromUtf8(ExamplePath("motor_start_stop.lad")), port));
  int changed = 0;
  // changed counts every match, but only the first one (changed++ == 0) is renamed to M011.
  for (LadderRow& row : program.Cells)
    for (LadderCell& cell : row)
      if (cell.Symbol == u'A' && cell.IoText == u"M010" && changed++ == 0) cell.IoText = u"M011";
  ASSERT_GE(changed, 1);
  ASSERT_TRUE(SaveProgram(program, dir.file("broken.lad")));
  const std::string tests = ReadBytes(FromUtf8(ExamplePath("motor_start_stop.ltest")));
  const std::string expect = "expect M010 from 3 to 20";
  const size_t at = tests.find(expect);
  ASSERT_NE(at, std::string::npos);
  // A 1-based line number: one plus the newlines before the expect line.
  const long line = 1 + std::count(tests.begin(), tests.begin() + static_cast<long>(at), '\n');

  const CliRun run =
      RunCli({"test", ToUtf8(dir.file("broken.lad")), ExamplePath("motor_start_stop.ltest")});
  EXPECT_EQ(run.ExitCode, 4) << run.Err;
  EXPECT_NE(run.Out.find("  不合格 始動ボタンで運転し自己保持する: " + std::to_string(line) +
                         " 行目 " + expect + ": ｽｷｬﾝ 3 で期待値 1、実際 0 (M010=0)\n"),
            std::string::npos)
      << run.Out;
  // The unchanged example passes its own test file, found beside it, so the failure above comes
  // from the renamed contact alone.
  const CliRun original = RunCli({"test", ExamplePath("motor_start_stop.lad")});
  EXPECT_EQ(original.ExitCode, 0) << original.Out;
}

}  // namespace
}  // namespace tavrin::testing
