// The command "性質の検証" without a window: which test file it reads, what it says
// for a program or a file it cannot prove, and the rows and summary it gives as the
// properties are decided, with the run of a violation kept for the timing chart.

#include "prove/window_command.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "model/ladder_program.h"
#include "model/program_file.h"
#include "sim/timing_record.h"
#include "simrun/sim_start.h"
#include "support/sim_programs.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// The motor circuit of the examples, read from its file; its path is then |path|.
LadderProgram MotorProgram(const std::u16string& path) {
  LadderProgram program;
  ScriptedUserPort port;
  EXPECT_TRUE(ReadProgramFile(
      program, FromUtf8(std::string(TAVRIN_SOURCE_DIR) + "/examples/motor_start_stop.lad"), port));
  program.FilePath = path;
  return program;
}

// One property the motor circuit has and one it does not: the stop button, pressed
// in the same scan, wins over the start button.
constexpr char kOneViolated[] =
    "property ランプは一つだけ点く: never M020 and M021\n"
    "property 始動ボタンで運転する: M000 -> within 0 M010\n";

class ProveCommandTest : public ::testing::Test {
 protected:
  ProveCommandTest() : program(MotorProgram(dir.file("motor.lad"))) {}

  std::unique_ptr<ProveResults> Prepare() {
    return PrepareProve(program, false, CaptionProgress{}, port);
  }

  TempDir dir;
  ScriptedUserPort port;
  LadderProgram program;
};

TEST_F(ProveCommandTest, WhatCannotBeProvedIsRefusedWithItsMessage) {
  struct Case {
    const char* what;
    std::u16string programPath;
    std::string bytes;  // the program's own test file; "-": none
    bool ladderError;
    std::u16string message;  // how it starts
  };
  const Case cases[] = {
      {"never saved", kUntitledPath, kOneViolated, false, kMsgProveUntitled},
      {"no path at all", u"", kOneViolated, false, kMsgProveUntitled},
      {"a file that does not parse", dir.file("motor.lad"), "property a: never\n", false,
       u"motor.ltest の 1 行 "},
      {"not UTF-8", dir.file("motor.lad"), "property a: never \xff\n", false,
       u"motor.ltest の 1 行 "},
      {"cases alone", dir.file("motor.lad"), "case a\n  expect always M020 or M021\n", false,
       u"motor.ltest に property がありません。"},
      // The file is read first: a program with an error is only looked at for a file
      // worth proving.
      {"a program with an error", dir.file("motor.lad"), kOneViolated, true, kMsgSimLadderError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    program = MotorProgram(c.programPath);
    if (c.ladderError) program.Cells[0][0].IoText = u"";  // a contact without a number
    std::filesystem::remove(std::filesystem::path(dir.path()) / "motor.ltest");
    if (std::string(c.bytes) != "-") WriteBytes(dir.file("motor.ltest"), c.bytes);
    port.log.clear();
    EXPECT_EQ(Prepare(), nullptr);
    ASSERT_EQ(port.log.size(), 1u);
    EXPECT_EQ(port.log[0].kind, ScriptedUserPort::Kind::Message);
    EXPECT_EQ(port.log[0].icon, Icon::Warning);
    EXPECT_EQ(port.log[0].text.rfind(c.message, 0), 0u) << ToUtf8(port.log[0].text);
  }
}

// Given no motor.ltest beside the program, then the file-open dialog is offered from
// where it would be, as ﾃｽﾄ実行 offers it: cancelled, nothing else is said (a
// program with an error is not looked at); a chosen file's properties are proved.
TEST_F(ProveCommandTest, AMissingTestFileIsOfferedInAFileDialog) {
  const struct {
    const char* what;
    bool ladderError;
    const char* chosen;  // the dialog's answer, empty: cancelled
    size_t properties;   // proved from the chosen file
  } cases[] = {{"cancelled", false, "", 0},
               {"cancelled, a program with an error", true, "", 0},
               {"chosen", false, "other.ltest", 2}};
  std::filesystem::remove(std::filesystem::path(dir.path()) / "motor.ltest");
  WriteBytes(dir.file("other.ltest"), kOneViolated);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    program = MotorProgram(dir.file("motor.lad"));
    if (c.ladderError) program.Cells[0][0].IoText = u"";
    port.log.clear();
    if (*c.chosen != '\0') port.texts.push_back(dir.file(c.chosen));
    const std::unique_ptr<ProveResults> results = Prepare();
    ASSERT_FALSE(port.log.empty());
    EXPECT_EQ(port.log[0].kind, ScriptedUserPort::Kind::OpenDialog);
    EXPECT_EQ(port.log[0].text, u"Tavrin [ ﾃｽﾄﾌｧｲﾙを開く ]");
    EXPECT_EQ(port.log[0].initialName, dir.file("motor.ltest"));
    EXPECT_EQ(port.log.size(), 1u);
    if (c.properties == 0) {
      EXPECT_EQ(results, nullptr);
      continue;
    }
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->TestPath(), dir.file(c.chosen));
    EXPECT_EQ(results->Count(), c.properties);
  }
}

TEST_F(ProveCommandTest, ALongProgramAsksAsTheSimulationStartDoes) {
  program = testing::ProgramOfRows(201);
  program.FilePath = dir.file("motor.lad");
  WriteBytes(dir.file("motor.ltest"), "property a: never M7FF and not M7FF\n");
  port.answers.push_back(Answer::No);
  EXPECT_EQ(Prepare(), nullptr);
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{kMsgSimSlowStart});
  port.log.clear();
  port.answers.push_back(Answer::Yes);
  EXPECT_NE(Prepare(), nullptr);
}

TEST_F(ProveCommandTest, TheExamplesPropertiesAreAllProvedAsTheToolPrintsThem) {
  program =
      MotorProgram(FromUtf8(std::string(TAVRIN_SOURCE_DIR) + "/examples/motor_start_stop.lad"));
  const std::unique_ptr<ProveResults> results = Prepare();
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(port.log.empty());
  EXPECT_EQ(results->TestPath(),
            FromUtf8(std::string(TAVRIN_SOURCE_DIR) + "/examples/motor_start_stop.ltest"));
  const std::atomic<bool> cancel{false};
  results->Run(cancel);
  const std::vector<ProveRow> rows = results->Rows();
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"ランプは一つだけ点く", u"証明済み (帰納法 k=1)"},
      {u"どちらかのランプが点く", u"証明済み (帰納法 k=1)"},
      {u"停止ボタンが優先する", u"証明済み (帰納法 k=1)"},
      {u"運転ランプは運転中だけ", u"証明済み (帰納法 k=1)"},
      {u"自己保持で運転を続けられる", u"証明済み (ｽｷｬﾝ 2 で到達)"},
  };
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].Name, expected[i].first);
    EXPECT_EQ(rows[i].Verdict, expected[i].second);
    EXPECT_TRUE(rows[i].Decided);
    EXPECT_EQ(rows[i].Kind, ProofVerdict::Proved);
  }
  // The reachable property's run is a witness the chart can show.
  EXPECT_TRUE(rows[4].HasRun);
  EXPECT_EQ(rows[4].Scan, 2);
  EXPECT_EQ(results->RunName(4), u"到達: 自己保持で運転を続けられる");
  EXPECT_FALSE(rows[0].HasRun);
  EXPECT_EQ(results->RunName(0), u"");
  EXPECT_EQ(results->Summary(), u"証明済み 5、反例あり 0、成立 0、判定不能 0 (全 5 性質)");
}

TEST_F(ProveCommandTest, RowsFillInAsResultsArriveAndAViolationKeepsItsRun) {
  WriteBytes(dir.file("motor.ltest"), kOneViolated);
  const std::unique_ptr<ProveResults> results = Prepare();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->Count(), 2u);

  // Nothing decided: the first property is in hand.
  std::vector<ProveRow> rows = results->Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Verdict, kProveInHand);
  EXPECT_FALSE(rows[0].Decided);
  EXPECT_EQ(rows[1].Verdict, u"");
  EXPECT_EQ(rows[1].Name, u"始動ボタンで運転する");
  EXPECT_EQ(rows[1].Statement, u"M000 -> within 0 M010");
  EXPECT_EQ(results->Summary(), u"検証中 0 / 2 性質");
  EXPECT_FALSE(results->Finished());

  // The job's results, given in one at a time as the window does.
  std::vector<PropertyResult> heard;
  const std::atomic<bool> cancel{false};
  results->RunJob(cancel, [&](size_t index, const PropertyResult& result) {
    EXPECT_EQ(index, heard.size());
    heard.push_back(result);
  });
  EXPECT_EQ(results->Done(), 0u);  // the job touches no row
  ASSERT_EQ(heard.size(), 2u);
  results->Take(0, heard[0]);
  rows = results->Rows();
  EXPECT_EQ(rows[0].Verdict, u"証明済み (帰納法 k=1)");
  EXPECT_EQ(rows[1].Verdict, kProveInHand);
  EXPECT_EQ(results->Summary(), u"検証中 1 / 2 性質");
  results->Take(1, heard[1]);
  results->Take(1, heard[1]);  // the same result again counts once
  EXPECT_TRUE(results->Finished());

  const ProveRow violated = results->Row(1);
  EXPECT_EQ(violated.Verdict, u"反例あり (ｽｷｬﾝ 1)");
  EXPECT_EQ(violated.Kind, ProofVerdict::Violated);
  EXPECT_TRUE(violated.HasRun);
  EXPECT_EQ(violated.Scan, 1);
  EXPECT_EQ(results->RunName(1), u"反例: 始動ボタンで運転する");
  const PropertyResult* result = results->Result(1);
  ASSERT_NE(result, nullptr);
  ASSERT_FALSE(result->Record.Empty());
  EXPECT_EQ(result->Record.LastScan(), 1);
  EXPECT_EQ(results->Summary(), u"証明済み 1、反例あり 1、成立 0、判定不能 0 (全 2 性質)");
  EXPECT_EQ(results->Result(2), nullptr);
}

TEST_F(ProveCommandTest, ACancelledJobLeavesEveryPropertyUndecided) {
  WriteBytes(dir.file("motor.ltest"), kOneViolated);
  const std::unique_ptr<ProveResults> results = Prepare();
  ASSERT_NE(results, nullptr);
  const std::atomic<bool> cancel{true};
  results->Run(cancel);
  EXPECT_TRUE(results->Finished());
  for (const ProveRow& row : results->Rows()) {
    EXPECT_EQ(row.Verdict, u"判定不能 (中断)");
    EXPECT_FALSE(row.HasRun);
  }
  EXPECT_EQ(results->Summary(), u"証明済み 0、反例あり 0、成立 0、判定不能 2 (全 2 性質)");
  EXPECT_EQ(results->Decided(), 0u);
  EXPECT_TRUE(results->Cancelled());
}

// Given a job stopped after its first property, then that one is decided and the
// rest, with rows of their own, are not: the progress counts the first alone.
TEST_F(ProveCommandTest, ACancelledJobCountsOnlyWhatItDecided) {
  WriteBytes(dir.file("motor.ltest"), kOneViolated);
  const std::unique_ptr<ProveResults> results = Prepare();
  ASSERT_NE(results, nullptr);
  std::atomic<bool> cancel{false};
  results->RunJob(cancel, [&](size_t index, const PropertyResult& result) {
    results->Take(index, result);
    cancel = true;
  });
  ASSERT_TRUE(results->Finished());
  EXPECT_EQ(results->Done(), 2u);
  EXPECT_EQ(results->Decided(), 1u);
  EXPECT_TRUE(results->Cancelled());
  EXPECT_NE(results->Row(0).Verdict, u"判定不能 (中断)");
  EXPECT_EQ(results->Row(1).Verdict, u"判定不能 (中断)");

  const std::unique_ptr<ProveResults> whole = Prepare();
  whole->Run(std::atomic<bool>{false});
  EXPECT_EQ(whole->Decided(), 2u);
  EXPECT_FALSE(whole->Cancelled());
}

}  // namespace
}  // namespace tavrin
