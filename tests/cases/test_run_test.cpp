// The command "ﾃｽﾄ実行" without a window: which test file it runs, what it says for
// a program or a file it cannot run, the rows and summary it gives, and a failing
// case recorded again for the timing chart.

#include "cases/test_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cases/test_file.h"
#include "cases/test_results.h"
#include "editor/editor_state.h"
#include "model/ladder_program.h"
#include "sim/timing_record.h"
#include "simrun/sim_start.h"
#include "support/sim_programs.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::LiveStatesProgram;
using testing::TempDir;
using testing::WriteBytes;

// On LiveStatesProgram: M010 is on while M001 is off; M020 is on from the first scan.
constexpr char kCases[] =
    "scans 10\n"
    "case 常時ON\n"
    "  expect always M020\n"
    "case M001で切れる\n"
    "  at 3 set M001 = 1\n"
    "  expect M010 from 1 to 10\n"
    "case 長いケース\n"
    "  scans 3000\n"
    "  at 1500 hold M001 = 1\n"
    "  expect M010 from 1 to 3000\n";

class TestRunTest : public ::testing::Test {
 protected:
  TestRunTest() {
    program = LiveStatesProgram();
    program.FilePath = dir.file("motor.lad");
  }

  std::unique_ptr<TestResults> Run() {
    return RunProgramTests(state, program, false, CaptionProgress{}, port);
  }
  // The index of |device|'s bit among |record|'s traces; past the end when it has none.
  size_t Signal(const TimingRecord& record, std::u16string_view device) const {
    const auto& traces = record.Signals();
    return static_cast<size_t>(
        std::find(traces.begin(), traces.end(), VcdSignal{std::u16string(device), false}) -
        traces.begin());
  }

  TempDir dir;
  ScriptedUserPort port;
  EditorState state;
  LadderProgram program;
};

TEST_F(TestRunTest, TheProgramsOwnFileRunsWithoutADialogElseTheDialogAsks) {
  const std::u16string own = dir.file("motor.ltest");
  const std::u16string other = dir.file("other.ltest");
  WriteBytes(other, "");
  struct Case {
    const char* what;
    std::u16string programPath;
    bool ownExists;
    std::u16string answer;    // the dialog's
    std::u16string expected;  // the file chosen
    bool asks;
    std::u16string initialName;
  };
  const Case cases[] = {
      {"own file beside the program", dir.file("motor.lad"), true, u"", own, false, u""},
      {"upper-case extension", dir.file("motor.LAD"), true, u"", own, false, u""},
      {"no own file", dir.file("motor.lad"), false, other, other, true, own},
      {"no own file, dialog cancelled", dir.file("motor.lad"), false, u"", u"", true, own},
      {"untitled program", kUntitledPath, true, other, other, true, u""},
      {"no path at all", u"", true, other, other, true, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.ownExists)
      WriteBytes(own, "");
    else
      std::filesystem::remove(std::filesystem::path(dir.path()) / "motor.ltest");
    ScriptedUserPort dialog;
    dialog.texts.push_back(c.answer);
    EXPECT_EQ(ChooseTestFile(c.programPath, dialog), c.expected);
    ASSERT_EQ(dialog.log.size(), c.asks ? 1u : 0u);
    if (!c.asks) continue;
    EXPECT_EQ(dialog.log[0].kind, ScriptedUserPort::Kind::OpenDialog);
    EXPECT_EQ(dialog.log[0].text, u"Tavrin [ ﾃｽﾄﾌｧｲﾙを開く ]");
    EXPECT_EQ(dialog.log[0].detail, u"ﾃｽﾄﾌｧｲﾙ(*.ltest)|*.ltest|すべてのﾌｧｲﾙ(*.*)|*.*");
    EXPECT_EQ(dialog.log[0].initialName, c.initialName);
  }
}

TEST_F(TestRunTest, AProgramWithAnErrorGetsTheSimulationStartsMessageAndNothingIsAsked) {
  WriteBytes(dir.file("motor.ltest"), kCases);
  program.Cells[6][6].IoText = u"";  // the [END] coil becomes a coil without a number
  EXPECT_EQ(Run(), nullptr);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, kMsgSimLadderError);
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
}

TEST_F(TestRunTest, ALongProgramAsksAsTheSimulationStartDoes) {
  program = testing::ProgramOfRows(201);
  program.FilePath = dir.file("motor.lad");
  WriteBytes(dir.file("motor.ltest"), "case a\n  expect always M000\n");
  port.answers.push_back(Answer::No);
  EXPECT_EQ(Run(), nullptr);
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{kMsgSimSlowStart});

  port.log.clear();
  port.answers.push_back(Answer::Yes);
  const std::unique_ptr<TestResults> results = Run();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->Summary(), u"合格 1、不合格 0 (全 1 ｹｰｽ)");
}

TEST_F(TestRunTest, AFileThatDoesNotReadIsRefusedWithItsMessage) {
  const std::string badText = "scans 10\ncase a\n  expect M010 at\n";
  TestFileError parseError;
  TestFile unused;
  ASSERT_FALSE(ParseTestFile(FromUtf8(badText), unused, parseError));
  const std::u16string parseMessage = TestFileErrorText(u"chosen.ltest", parseError);
  ASSERT_EQ(parseMessage.rfind(u"chosen.ltest の 3 行 ", 0), 0u) << ToUtf8(parseMessage);
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file at all
    std::u16string message;
    bool whole;  // the whole message, else how it starts
  };
  const Case cases[] = {
      {"a line that does not parse", badText, parseMessage, true},
      {"not UTF-8", "case a\n  expect \xff M010\n", u"chosen.ltest の 2 行 1 桁目: ", false},
      {"missing", "", u"chosen.ltest を読み込めません。", true},
  };
  program.FilePath = kUntitledPath;
  const std::u16string path = dir.file("chosen.ltest");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(std::filesystem::path(dir.path()) / "chosen.ltest");
    if (!c.bytes.empty()) WriteBytes(path, c.bytes);
    port.log.clear();
    port.texts.push_back(path);
    EXPECT_EQ(Run(), nullptr);
    ASSERT_EQ(port.log.size(), 2u);  // the dialog, then the message
    EXPECT_EQ(port.log[1].kind, ScriptedUserPort::Kind::Message);
    EXPECT_EQ(port.log[1].icon, Icon::Warning);
    if (c.whole)
      EXPECT_EQ(port.log[1].text, c.message);
    else
      EXPECT_EQ(port.log[1].text.rfind(c.message, 0), 0u) << ToUtf8(port.log[1].text);
  }
}

TEST_F(TestRunTest, NothingRunsInAnEditModeOrDuringASimulationRun) {
  WriteBytes(dir.file("motor.ltest"), kCases);
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    state.EditMode = which == 0   ? EditorMode::Change
                     : which == 1 ? EditorMode::Insert
                                  : EditorMode::Read;
    state.Simulating = which == 2;
    EXPECT_EQ(Run(), nullptr);
  }
  EXPECT_TRUE(port.log.empty());
  state.Simulating = false;
  EXPECT_NE(Run(), nullptr);
}

TEST_F(TestRunTest, RowsShowEveryCaseWithItsVerdictAndTheFirstFailure) {
  WriteBytes(dir.file("motor.ltest"), kCases);
  const std::unique_ptr<TestResults> results = Run();
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(port.log.empty());
  EXPECT_EQ(results->TestPath(), dir.file("motor.ltest"));
  const std::vector<TestResultRow> rows = results->Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Name, u"常時ON");
  EXPECT_TRUE(rows[0].Passed);
  EXPECT_EQ(rows[0].Verdict, u"合格");
  EXPECT_EQ(rows[0].Message, u"");
  EXPECT_EQ(rows[0].FailScan, 0);

  EXPECT_EQ(rows[1].Name, u"M001で切れる");
  EXPECT_FALSE(rows[1].Passed);
  EXPECT_EQ(rows[1].Verdict, u"不合格");
  EXPECT_EQ(rows[1].FailScan, 3);
  EXPECT_EQ(rows[1].Message.rfind(u"6 行目 ", 0), 0u) << ToUtf8(rows[1].Message);
  EXPECT_NE(rows[1].Message.find(u"ｽｷｬﾝ 3 "), std::u16string::npos) << ToUtf8(rows[1].Message);

  EXPECT_FALSE(rows[2].Passed);
  EXPECT_EQ(rows[2].FailScan, 1500);
  EXPECT_EQ(results->Summary(), u"合格 1、不合格 2 (全 3 ｹｰｽ)");
}

TEST_F(TestRunTest, AFailingCaseIsRecordedWithTheCursorOnItsFailingScan) {
  WriteBytes(dir.file("motor.ltest"), kCases);
  const std::unique_ptr<TestResults> results = Run();
  ASSERT_NE(results, nullptr);
  struct Case {
    size_t row;
    int64_t first, last;
  };
  // The record goes on a margin past the failure, within the case: the second
  // case fails at scan 3 of 10; the long one after 1500 scans of 3000, and the
  // record keeps the newest 1000, the failing scan among them.
  for (const Case& c : {Case{1, 0, 10}, Case{2, 521, 1500 + kFailureChartMargin}}) {
    SCOPED_TRACE(c.row);
    TimingRecord record;
    const int64_t cursor = results->RecordCase(c.row, record);
    EXPECT_EQ(cursor, results->Rows()[c.row].FailScan);
    ASSERT_FALSE(record.Empty());
    EXPECT_EQ(record.FirstScan(), c.first);
    EXPECT_EQ(record.LastScan(), c.last);
    // The coils of the program first, then what the case sets and reads.
    const std::vector<std::u16string>& devices = record.Devices();
    EXPECT_EQ(std::count(devices.begin(), devices.end(), u"M001"), 1);
    const size_t m010 = Signal(record, u"M010");
    ASSERT_LT(m010, record.Signals().size());
    EXPECT_EQ(record.ValueAt(m010, cursor), 0);  // what failed, at the cursor
    EXPECT_EQ(record.ValueAt(m010, cursor - 1), 1);
  }
}

TEST_F(TestRunTest, APassingRowRecordsNothing) {
  WriteBytes(dir.file("motor.ltest"), kCases);
  const std::unique_ptr<TestResults> results = Run();
  ASSERT_NE(results, nullptr);
  TimingRecord record;
  EXPECT_EQ(results->RecordCase(0, record), -1);
  EXPECT_EQ(results->RecordCase(3, record), -1);  // no such row
  EXPECT_TRUE(record.Empty());
}

// Given results whose program has changed since, then even a failing row records
// nothing: they stand for another program.
TEST_F(TestRunTest, OutdatedResultsRecordNothing) {
  WriteBytes(dir.file("motor.ltest"), kCases);
  const std::unique_ptr<TestResults> results = Run();
  ASSERT_NE(results, nullptr);
  const std::vector<TestResultRow> rows = results->Rows();
  const auto failing =
      std::find_if(rows.begin(), rows.end(), [](const TestResultRow& r) { return !r.Passed; });
  ASSERT_NE(failing, rows.end());
  results->MarkOutdated();
  TimingRecord record;
  EXPECT_EQ(results->RecordCase(static_cast<size_t>(failing - rows.begin()), record), -1);
  EXPECT_TRUE(record.Empty());
}

// The results keep the program as it ran: a case recorded after the program was
// changed (or even emptied) still fails where the list says.
TEST_F(TestRunTest, ACaseRecordedLaterRunsOnTheProgramAsItWasTested) {
  WriteBytes(dir.file("motor.ltest"), kCases);
  const std::unique_ptr<TestResults> results = Run();
  ASSERT_NE(results, nullptr);
  program = LadderProgram();
  TimingRecord record;
  EXPECT_EQ(results->RecordCase(1, record), 3);
  EXPECT_EQ(record.LastScan(), 10);  // the margin after the failure, cut at the case's end
}

}  // namespace
}  // namespace tavrin
