// Running cases: inputs as the forcing dialogs put them, plant rules answering the
// program, and the first expectation that fails, on both scan engines.

#include "cases/test_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "cases/test_file.h"
#include "compiler/instruction_list.h"
#include "sim/force_request.h"
#include "sim/hold_list.h"
#include "sim/sim_tick.h"

namespace tavrin {
namespace {

InstructionList ListOf(std::initializer_list<std::u16string> lines) {
  InstructionList list;
  for (const std::u16string& line : lines) list.Append(line);
  return list;
}

TestFile Parse(const std::u16string& text) {
  TestFile file;
  TestFileError error;
  EXPECT_TRUE(ParseTestFile(text, file, error))
      << ToUtf8(error.Message) << " at " << error.Line << ":" << error.Column;
  return file;
}

// M003 copies M002 before the program writes M002 from M000: a forced M002 is seen
// by the first circuit in the scan it is put in, then overwritten.
const std::initializer_list<std::u16string> kOverwrittenRelay = {u"LD M002", u"OUT M003",
                                                                 u"LD M000", u"OUT M002", u"END"};

// The values of |device| after scans 1..scans, as "0"/"1" characters.
std::string Trace(TestRunner& runner, const TestCase& testCase, std::u16string_view device) {
  std::string trace;
  runner.Run(testCase, [&](int64_t scan, const SimMemory& m) {
    if (scan > 0) trace += ShowDevice(m, device) ? '1' : '0';
  });
  return trace;
}

// An input to relay M002 before a scan, as a test file states it and as the window
// gives it (Mｾｯﾄ･ﾘｾｯﾄ posts a set, a Ctrl+double click holds and releases).
struct Input {
  enum Kind { Set, Hold, Release, ReleaseAll };
  int Scan;
  Kind What;
  bool Value = false;
};

std::u16string FileText(const std::vector<Input>& inputs) {
  std::u16string text;
  for (const Input& input : inputs) {
    text += u"at " + NumberText(input.Scan);
    const std::u16string value = input.Value ? u" = 1\n" : u" = 0\n";
    switch (input.What) {
      case Input::Set:
        text += u" set M002" + value;
        break;
      case Input::Hold:
        text += u" hold M002" + value;
        break;
      case Input::Release:
        text += u" release M002\n";
        break;
      case Input::ReleaseAll:
        text += u" release all\n";
        break;
    }
  }
  return text;
}

// The same scans driven as the window drives them: holds in the run's hold list, a
// set posted to the mailbox, and the simulation tick putting both in place.
std::string WindowTrace(const std::vector<Input>& inputs, int scans, SimEngine engine) {
  auto memory = std::make_unique<SimMemory>();
  memory->SimProgram = ListOf(kOverwrittenRelay);
  memory->SimLineCount = memory->SimProgram.Count();
  memory->Engine = engine;
  InitSim(*memory);
  ForceMailbox mailbox;
  HoldList holds;
  int16_t counter = 0;
  std::string trace;
  for (int scan = 1; scan <= scans; ++scan) {
    for (const Input& input : inputs) {
      if (input.Scan != scan) continue;
      switch (input.What) {
        case Input::Set:
          mailbox.SetResReq.Post(u"M002", input.Value ? 1 : 0);
          break;
        case Input::Hold:
          holds.Hold(u"M002", input.Value);
          break;
        case Input::Release:
          holds.Release(u"M002");
          break;
        case Input::ReleaseAll:
          holds.ReleaseAll();
          break;
      }
    }
    SimTick(0, true, mailbox, holds, *memory, counter);
    trace += ShowDevice(*memory, u"M003") ? '1' : '0';
  }
  return trace;
}

class TestRunnerTest : public ::testing::TestWithParam<SimEngine> {};

// Given the same inputs as a test file and as the window's forcing, then M003 (which
// copies what M002 held as the scan began) follows the same trace: holds first, then
// the scan's one-shot set, so a set on a held relay stands for its own scan.
TEST_P(TestRunnerTest, InputsEnterAScanAsTheWindowPutsThem) {
  struct Case {
    std::vector<Input> inputs;
    std::string m003;
  };
  const std::vector<Case> cases = {
      {{{3, Input::Set, true}}, "00100000"},
      {{{3, Input::Set, true}, {4, Input::Set, true}}, "00110000"},
      {{{3, Input::Set, false}}, "00000000"},
      {{{2, Input::Hold, true}, {5, Input::Release}}, "01110000"},
      {{{2, Input::Hold, true}, {4, Input::ReleaseAll}}, "01100000"},
      {{{6, Input::Hold, true}}, "00000111"},
      {{{1, Input::Hold, true}, {3, Input::Set, false}}, "11011111"},
      {{{1, Input::Hold, false}, {4, Input::Set, true}}, "00010000"},
      {{{3, Input::Hold, true}, {3, Input::Set, false}}, "00011111"},
      {{{2, Input::Hold, true}, {4, Input::Hold, false}, {6, Input::Set, true}}, "01100100"},
      {{{2, Input::Set, true}, {2, Input::Hold, false}, {4, Input::Release}}, "01000000"},
  };
  for (const Case& c : cases) {
    const std::u16string text = FileText(c.inputs);
    const TestFile file = Parse(u"case a\nscans 8\n" + text);
    TestRunner runner(ListOf(kOverwrittenRelay), 5, GetParam());
    EXPECT_EQ(Trace(runner, file.Cases[0], u"M003"), c.m003) << ToUtf8(text);
    EXPECT_EQ(WindowTrace(c.inputs, 8, GetParam()), c.m003) << ToUtf8(text);
    EXPECT_EQ(Trace(runner, file.Cases[0], u"M002"), "00000000") << ToUtf8(text);
  }
}

TEST_P(TestRunnerTest, APlantRuleClosesTheLoopAroundTheProgram) {
  // A self-holding motor M010 whose running lamp M020 waits for the contactor's
  // feedback M003; the plant answers the motor three scans later.
  const InstructionList motor = ListOf({u"LD M000", u"OR M010", u"ANDNOT M001", u"OUT M010",
                                        u"LD M010", u"AND M003", u"OUT M020", u"END"});
  const TestFile file = Parse(
      u"scans 12\n"
      u"case 帰還\n"
      u"  when M010 then M003 = 1 after 3\n"
      u"  when not M010 then M003 = 0\n"
      u"  at 1 set M000 = 1\n"
      u"  at 2 set M000 = 0\n"
      u"  at 8 set M001 = 1\n"
      u"  expect M010 and not M020 from 1 to 3\n"
      u"  expect M020 from 4 to 7\n"
      u"  expect not M020 and not M003 from 9 to 12\n"
      u"case 帰還が遅い\n"
      u"  when M010 then M003 = 1 after 5\n"
      u"  at 1 set M000 = 1\n"
      u"  expect M020 at 4\n");
  TestRunner runner(motor, motor.Count(), GetParam());
  const CaseOutcome pass = runner.Run(file.Cases[0]);
  EXPECT_TRUE(pass.Passed) << ToUtf8(pass.Message);
  EXPECT_EQ(pass.ScansRun, 12);
  const CaseOutcome late = runner.Run(file.Cases[1]);
  EXPECT_FALSE(late.Passed);
  EXPECT_EQ(late.FailScan, 4);
  EXPECT_EQ(late.FailLine, 14);
  EXPECT_EQ(late.Message, u"14 行目 expect M020 at 4: ｽｷｬﾝ 4 で期待値 1、実際 0 (M020=0)");
}

TEST_P(TestRunnerTest, AResponseMustComeWithinItsScans) {
  // M012 follows M000 two scans late, M011 one scan late, M010 in the same scan.
  const InstructionList delay =
      ListOf({u"LD M011", u"OUT M012", u"LD M010", u"OUT M011", u"LD M000", u"OUT M010", u"END"});
  struct Case {
    std::u16string expect;
    int64_t failScan;  // 0: passes
  };
  const std::vector<Case> cases =
      {
          {u"M000 -> within 2 M012", 0}, {u"M000 -> within 1 M012", 4},
          {u"M000 -> within 0 M010", 0}, {u"M000 -> within 0 M011", 3},
          {u"M000 -> within 9 M020", 0},  // the deadline lies past the last scan
          {u"M000 -> within 1 M020", 4}, {u"M001 -> within 0 M020", 0},  // no event, nothing due
      };
  for (const Case& c : cases) {
    const TestFile file = Parse(u"case a\nscans 6\nat 3 hold M000 = 1\nexpect " + c.expect + u"\n");
    TestRunner runner(delay, delay.Count(), GetParam());
    const CaseOutcome outcome = runner.Run(file.Cases[0]);
    EXPECT_EQ(outcome.Passed, c.failScan == 0) << ToUtf8(c.expect);
    EXPECT_EQ(outcome.FailScan, c.failScan) << ToUtf8(c.expect);
  }
  const TestFile file =
      Parse(u"case a\nscans 6\nat 3 hold M000 = 1\nexpect M000 -> within 1 M012\n");
  TestRunner runner(delay, delay.Count(), GetParam());
  EXPECT_EQ(runner.Run(file.Cases[0]).Message,
            u"4 行目 expect M000 -> within 1 M012: ｽｷｬﾝ 3 の M000 から 1 ｽｷｬﾝ以内に成り立たず、"
            u"ｽｷｬﾝ 4 で期待値 1、実際 0 (M012=0)");
}

// Given rules and "->" expectations on the special relays, then scan 1 is compared
// with what the ladder shows before the first scan, where S01E and S01F read off
// (the program sees them on in its first scan): S01E and S01F turn true at scan 1,
// an event there, while "not S01F" is true at the start and never turns true.
TEST_P(TestRunnerTest, AnEventAtScan1IsJudgedByWhatTheLadderShowsBeforeIt) {
  const InstructionList follow = ListOf({u"LD M000", u"OUT M010", u"END"});
  struct Case {
    std::u16string lines;
    int64_t failScan;  // 0: passes
  };
  const std::vector<Case> cases = {
      {u"when S01F then M000 = 1\nexpect M010 at 2", 0},
      {u"when S01E then M000 = 1\nexpect M010 at 2", 0},
      {u"when not S01F then M000 = 1\nexpect never M010", 0},
      {u"when not M000 then M000 = 1\nexpect never M010", 0},
      {u"expect S01F -> within 0 M010", 1},
      {u"expect S01E -> within 0 M010", 1},
      {u"expect not S01E -> within 0 M010", 2},
      {u"expect not S01F -> within 0 M010", 0},
  };
  for (const Case& c : cases) {
    const TestFile file = Parse(u"case a\nscans 3\n" + c.lines + u"\n");
    TestRunner runner(follow, follow.Count(), GetParam());
    const CaseOutcome outcome = runner.Run(file.Cases[0]);
    EXPECT_EQ(outcome.FailScan, c.failScan) << ToUtf8(c.lines) << "\n" << ToUtf8(outcome.Message);
  }
}

TEST_P(TestRunnerTest, TheFirstFailureIsTheEarliestAndEachCaseStartsAfresh) {
  // The timer counts S000's changes, which S010 makes on every scan.
  const InstructionList timer = ListOf(
      {u"LD S010", u"OUT S000", u"LD M000", u"OUT M005", u"LD M005", u"OUTT T000 3", u"END"});
  const TestFile file = Parse(
      u"scans 10\n"
      u"case 順\n"
      u"  at 1 hold M000 = 1\n"
      u"  expect never T000\n"
      u"  expect always elapsed(T000) < 2\n"
      u"case 新しい\n"
      u"  expect never M005 or M000 or elapsed(T000) > 0\n");
  TestRunner runner(timer, timer.Count(), GetParam());
  const CaseOutcome first = runner.Run(file.Cases[0]);
  EXPECT_FALSE(first.Passed);
  EXPECT_EQ(first.FailLine, 5);  // elapsed reaches 2 before the contact comes on
  EXPECT_EQ(first.Message, u"5 行目 expect always elapsed(T000) < 2: ｽｷｬﾝ " +
                               NumberText(first.FailScan) +
                               u" で期待値 1、実際 0 (elapsed(T000)=2)");
  const CaseOutcome fresh = runner.Run(file.Cases[1]);
  EXPECT_TRUE(fresh.Passed) << ToUtf8(fresh.Message);

  // For the timing chart a failing run goes on a few scans, within the case, and
  // still reports its first failure.
  for (int64_t after : {int64_t{3}, int64_t{1000}}) {
    int64_t observed = 0;
    const CaseOutcome longer = runner.Run(
        file.Cases[0], [&](int64_t scan, const SimMemory&) { observed = scan; }, after);
    EXPECT_EQ(longer.FailScan, first.FailScan);
    EXPECT_EQ(longer.Message, first.Message);
    EXPECT_EQ(longer.ScansRun, std::min<int64_t>(first.FailScan + after, 10));
    EXPECT_EQ(observed, longer.ScansRun);
  }
}

INSTANTIATE_TEST_SUITE_P(BothEngines, TestRunnerTest,
                         ::testing::Values(SimEngine::Native, SimEngine::Interpreter));

}  // namespace
}  // namespace tavrin
