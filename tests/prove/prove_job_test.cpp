// The prover's job as a window or the command-line tool drives it: its inputs,
// the runs it writes as test cases, its progress, its limits and its stop; and
// the examples, whose properties hold until a planted fault breaks one.

#include "prove/prove_job.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cases/test_runner.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "model/ladder_program.h"
#include "model/program_file.h"
#include "prove/run_case.h"
#include "prove_support.h"
#include "sim/timing_record.h"

namespace tavrin::testing {
namespace {

InstructionList SelfHold() {
  return ListOf({u"LD M000", u"OR M010", u"ANDNOT M001", u"OUT M010", u"LD M010", u"OUT M020",
                 u"LDNOT M010", u"OUT M021", u"END"});
}

TEST(ProveJob, TheInputsAreTheRelaysOnlyReadUnlessTheFileNamesThem) {
  const InstructionList list =
      ListOf({u"LD M000", u"OR M010", u"ANDNOT M001", u"OUT M010", u"LD M003", u"SET M020",
              u"LD M020", u"AND T000", u"AND S01E", u"RES M003", u"LD M7FF", u"OUTT T000 5",
              u"LD M002", u"OUTC C001 2", u"END"});
  // M003 is read and reset; M010 and M020 are coils; T, C and S are no inputs.
  EXPECT_EQ(DefaultProveInputs(list, list.Count(), {}),
            (std::vector<std::u16string>{u"M000", u"M001", u"M002", u"M7FF"}));
  EXPECT_EQ(ProveJob(list, list.Count(), ReadTestFile(u"property never M010\n")).Inputs(),
            (std::vector<std::u16string>{u"M000", u"M001", u"M002", u"M7FF"}));
  // A relay that only a property or an assumption reads, and nothing writes, comes from
  // outside as well; one the program writes does not.
  EXPECT_EQ(ProveJob(list, list.Count(),
                     ReadTestFile(u"assume not M100\nproperty M005 -> within 1 M020 or M003\n"))
                .Inputs(),
            (std::vector<std::u16string>{u"M000", u"M001", u"M002", u"M005", u"M100", u"M7FF"}));
  EXPECT_EQ(ProveJob(list, list.Count(), ReadTestFile(u"property never M010 and M006\n")).Inputs(),
            (std::vector<std::u16string>{u"M000", u"M001", u"M002", u"M006", u"M7FF"}));
  EXPECT_EQ(ProveJob(list, list.Count(), ReadTestFile(u"inputs M001 M010\nproperty never M010\n"))
                .Inputs(),
            (std::vector<std::u16string>{u"M001", u"M010"}));
}

// Given inputs named by the file, when only they are free, then a relay left out
// stays off: here the stop button, so the motor can no longer be stopped.
TEST(ProveJob, OnlyTheNamedInputsAreFree) {
  const std::u16string text =
      u"inputs M000\n"
      u"property always not M001\n"
      u"property reachable M010 and M001\n"
      u"property M010 -> within 9 not M010\n";
  const std::vector<PropertyResult> results = Prove(SelfHold(), text);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(VerdictOf(text, results[0], 0), u"証明済み (帰納法 k=1)");
  EXPECT_EQ(VerdictOf(text, results[1], 1), u"反例あり (到達しない: 帰納法 k=1)");
  EXPECT_EQ(VerdictOf(text, results[2], 2), u"反例あり (ｽｷｬﾝ 10)");
}

// Given a relay that only a property reads, then it changes as an input does: taken
// as never changing, it would leave these properties proved.
TEST(ProveJob, ARelayOnlyAPropertyReadsIsFree) {
  const std::u16string text =
      u"property never M005\n"
      u"property never M010 and M006\n"
      u"property M007 -> within 3 M010\n";
  const std::vector<PropertyResult> results = Prove(SelfHold(), text);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(VerdictOf(text, results[0], 0), u"反例あり (ｽｷｬﾝ 1)");
  EXPECT_EQ(VerdictOf(text, results[1], 1), u"反例あり (ｽｷｬﾝ 1)");
  EXPECT_EQ(VerdictOf(text, results[2], 2), u"反例あり (ｽｷｬﾝ 4)");
}

TEST(ProveJob, ARunIsWrittenAsACaseWithEveryInputHeldAndThePropertyExpected) {
  const TestFile file = ReadTestFile(
      u"property 連動: never M010 and M011\n"
      u"property M000 -> within 2 M011\n"
      u"property reachable M011\n"
      u"property always M010\n");
  const std::vector<std::u16string> inputs = {u"M000", u"M001"};
  const std::vector<std::vector<bool>> values = {{true, false}, {true, false}, {false, true}};
  EXPECT_EQ(RunCaseText(file.Properties[0], inputs, values),
            u"case 反例: 連動\n"
            u"  scans 3\n"
            u"  at 1 hold M000 = 1\n"
            u"  at 1 hold M001 = 0\n"
            u"  at 3 hold M000 = 0\n"
            u"  at 3 hold M001 = 1\n"
            u"  expect never M010 and M011\n");
  EXPECT_EQ(RunCaseText(file.Properties[1], inputs, {{false, false}}),
            u"case 反例: M000 -> within 2 M011\n"
            u"  scans 1\n"
            u"  at 1 hold M000 = 0\n"
            u"  at 1 hold M001 = 0\n"
            u"  expect M000 -> within 2 M011\n");
  EXPECT_EQ(RunCaseText(file.Properties[2], {u"M001"}, {{false}, {true}}),
            u"case 到達: reachable M011\n"
            u"  scans 2\n"
            u"  at 1 hold M001 = 0\n"
            u"  at 2 hold M001 = 1\n"
            u"  expect M011 at 2\n");
  EXPECT_EQ(RunCaseText(file.Properties[3], {}, {{}}),
            u"case 反例: always M010\n"
            u"  scans 1\n"
            u"  expect always M010\n");
}

// Given a run's case and the scan the prover names, then the replay confirms it only
// where the simulator shows the same: a violation first at that very scan (neither
// sooner nor later, nor none), a reachable property met at the case's last scan.
TEST(ProveJob, TheReplayConfirmsARunOnlyAtTheScanItShows) {
  const InstructionList list = SelfHold();
  const TestFile file = ReadTestFile(
      u"property never M010\n"
      u"property reachable M010\n"
      u"case 2 で始動\n"
      u"  scans 3\n"
      u"  at 2 hold M000 = 1\n"
      u"  expect never M010\n"
      u"case 始動しない\n"
      u"  scans 3\n"
      u"  expect never M010\n"
      u"case 2 で到達\n"
      u"  scans 2\n"
      u"  at 2 hold M000 = 1\n"
      u"  expect M010 at 2\n"
      u"case 到達しない\n"
      u"  scans 3\n"
      u"  expect M010 at 3\n");
  const struct {
    size_t property;
    size_t testCase;
    int64_t scan;
    bool confirmed;
  } cases[] = {
      {0, 0, 2, true},  {0, 0, 1, false}, {0, 0, 3, false}, {0, 1, 1, false},
      {0, 1, 3, false}, {1, 2, 2, true},  {1, 2, 1, false}, {1, 3, 3, false},
  };
  TestRunner runner(list, list.Count());
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.property << " " << c.testCase << " " << c.scan);
    TimingRecord record;
    EXPECT_EQ(ReplayRunCase(runner, list, list.Count(), file.Properties[c.property],
                            file.Cases[c.testCase], c.scan, record),
              c.confirmed);
  }
}

// Given a violation, then its result carries the case read back from its text, and
// the recorded chart traces the program's coils and the case's devices.
TEST(ProveJob, AViolationCarriesItsCaseAndTheRecordOfItsReplay) {
  const std::vector<PropertyResult> results =
      Prove(SelfHold(), u"property never M010 and not M000\n");
  ASSERT_EQ(results.size(), 1u);
  const PropertyResult& result = results[0];
  ASSERT_TRUE(result.HasRun);
  EXPECT_EQ(result.Verdict, ProofVerdict::Violated);
  EXPECT_EQ(result.Scan, 2);  // started in scan 1, held in scan 2 without the button
  EXPECT_EQ(result.Case.Name, u"反例: never M010 and not M000");
  EXPECT_EQ(result.Case.Scans, 2);
  // The stop button, off throughout and written by nothing, needs no line of the case.
  EXPECT_EQ(result.CaseText,
            u"case 反例: never M010 and not M000\n"
            u"  scans 2\n"
            u"  at 1 hold M000 = 1\n"
            u"  at 2 hold M000 = 0\n"
            u"  expect never M010 and not M000\n");
  ASSERT_EQ(result.Case.Expectations.size(), 1u);
  EXPECT_EQ(result.Case.Expectations[0].What, Expectation::Kind::Never);
  const std::vector<std::u16string>& traced = result.Record.Devices();
  for (const char16_t* device : {u"M010", u"M020", u"M021", u"M000"})
    EXPECT_NE(std::find(traced.begin(), traced.end(), device), traced.end()) << ToUtf8(device);
  const size_t motor =
      static_cast<size_t>(std::find(traced.begin(), traced.end(), u"M010") - traced.begin());
  size_t signal = 0;
  while (signal < result.Record.Signals().size() &&
         result.Record.Signals()[signal].Device != traced[motor])
    ++signal;
  EXPECT_EQ(result.Record.ValueAt(signal, 0), 0);
  EXPECT_EQ(result.Record.ValueAt(signal, 1), 1);
  EXPECT_EQ(result.Record.ValueAt(signal, 2), 1);
}

TEST(ProveJob, AssumptionsThatLeaveNoInputsAreSaid) {
  const std::u16string text =
      u"assume M000 and not M000\n"
      u"property never M010\n";
  const std::vector<PropertyResult> results = Prove(SelfHold(), text);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Cause, UndecidedCause::NoInputs);
  EXPECT_EQ(VerdictOf(text, results[0], 0), u"判定不能 (assume を満たす入力がありません)");
}

TEST(ProveJob, TheDepthBoundsWhatHoldsAndWhatIsReached) {
  // A timer of preset 40 on the S010 clock: its contact comes on after scan 42.
  const InstructionList list = ListOf(
      {u"LD S010", u"OUT S000", u"LD M000", u"OUTT T000 40", u"LD T000", u"OUT M010", u"END"});
  const std::u16string text =
      u"property never M010\n"
      u"property reachable M010\n";
  ProveOptions shallow;
  shallow.Depth = 30;
  std::vector<PropertyResult> results = Prove(list, text, shallow);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(VerdictOf(text, results[0], 0, shallow), u"30 ｽｷｬﾝまで成立");
  EXPECT_EQ(VerdictOf(text, results[1], 1, shallow), u"判定不能 (30 ｽｷｬﾝまで到達せず)");
  results = Prove(list, text);
  EXPECT_EQ(VerdictOf(text, results[0], 0), u"反例あり (ｽｷｬﾝ 42)");
  EXPECT_EQ(VerdictOf(text, results[1], 1), u"証明済み (ｽｷｬﾝ 42 で到達)");
}

// A property whose search would run long: a timer of preset 60000, searched to the
// greatest depth.
constexpr char16_t kLongSearch[] = u"property reachable M010\n";
InstructionList SlowTimer() {
  return ListOf(
      {u"LD S010", u"OUT S000", u"LD M000", u"OUTT T000 60000", u"LD T000", u"OUT M010", u"END"});
}

TEST(ProveJob, TheTimeLimitStopsAPropertyAndTheNextOneStillRuns) {
  const std::u16string text = std::u16string(kLongSearch) + u"property never M010 and not M000\n";
  ProveOptions options;
  options.Depth = kMaxProveDepth;
  options.Seconds = 0.3;
  const std::vector<PropertyResult> results = Prove(SlowTimer(), text, options);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].Cause, UndecidedCause::TimeLimit);
  EXPECT_EQ(VerdictOf(text, results[0], 0, options), u"判定不能 (時間制限 0.3 秒)");
  EXPECT_LT(results[0].Seconds, 30.0);  // the whole search would take far longer
  EXPECT_EQ(results[1].Verdict, ProofVerdict::Proved);
}

// Given a search that grows past the memory allowed, then it stops there, undecided
// (メモリ), and the next property is still decided.
TEST(ProveJob, TheMemoryLimitStopsAPropertyAndTheNextOneStillRuns) {
  const std::u16string text = std::u16string(kLongSearch) + u"property never M010 and not M000\n";
  ProveOptions options;
  options.Depth = kMaxProveDepth;
  options.Megabytes = 8;
  options.Seconds = 20;  // far longer than the search takes to reach the bound
  const std::vector<PropertyResult> results = Prove(SlowTimer(), text, options);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].Cause, UndecidedCause::MemoryLimit) << ToUtf8(results[0].Detail);
  EXPECT_EQ(VerdictOf(text, results[0], 0, options), u"判定不能 (メモリ)");
  EXPECT_EQ(results[1].Verdict, ProofVerdict::Proved);
}

// Given a job on a thread of its own, when the flag is set during a long search,
// then the search stops, it and every later property are undecided (中断), and the
// progress callback heard of each property once, in order.
TEST(ProveJob, TheCancelFlagStopsTheRunningSearchAndTheRest) {
  const std::u16string text = std::u16string(kLongSearch) + u"property never M010 and not M000\n";
  ProveOptions options;
  options.Depth = kMaxProveDepth;
  ProveJob job(SlowTimer(), SlowTimer().Count(), ReadTestFile(text), options);
  std::atomic<bool> cancel{false};
  std::vector<size_t> heard;
  std::vector<PropertyResult> results;
  std::thread worker([&] {
    results = job.Run(cancel, [&](size_t index, const PropertyResult&) { heard.push_back(index); });
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  cancel = true;
  worker.join();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].Cause, UndecidedCause::Cancelled);
  EXPECT_EQ(results[1].Cause, UndecidedCause::Cancelled);
  EXPECT_EQ(VerdictOf(text, results[0], 0), u"判定不能 (中断)");
  EXPECT_LT(results[0].Seconds, 30.0);
  EXPECT_EQ(heard, (std::vector<size_t>{0, 1}));
}

TEST(ProveJob, TheSummaryCountsEachVerdict) {
  std::vector<PropertyResult> results(4);
  results[0].Verdict = ProofVerdict::Proved;
  results[1].Verdict = ProofVerdict::Proved;
  results[2].Verdict = ProofVerdict::HoldsToDepth;
  results[3].Verdict = ProofVerdict::Undecided;
  EXPECT_EQ(ProveSummary(results), u"証明済み 2、反例あり 0、成立 1、判定不能 1 (全 4 性質)");
}

// The example programs, read and checked as the tool reads them.
InstructionList ExampleList(const std::string& name) {
  LadderProgram program;
  ScriptedUserPort port;
  InstructionList list;
  EXPECT_TRUE(ReadProgramFile(
      program, FromUtf8(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name + ".lad"), port));
  RowToLineTable rowToLine{};
  EXPECT_TRUE(ExpandProgram(program, false, {}, list, rowToLine).Ok());
  EXPECT_TRUE(CheckGrammar(list, list.Count(), {}).Ok());
  return list;
}

TestFile ExampleTests(const std::string& name) {
  TestFile file;
  std::u16string error;
  EXPECT_TRUE(LoadTestFile(
      FromUtf8(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name + ".ltest"), file, error))
      << ToUtf8(error);
  return file;
}

// |list| without the line after the first |before| that reads |line|.
InstructionList Without(const InstructionList& list, const std::u16string& before,
                        const std::u16string& line) {
  InstructionList changed;
  bool removed = false;
  for (int i = 0; i < list.Count(); ++i) {
    if (!removed && i > 0 && list[i] == line && list[i - 1] == before) {
      removed = true;
      continue;
    }
    changed.Append(list[i]);
  }
  EXPECT_TRUE(removed);
  return changed;
}

// Given each example with the contact that keeps two outputs apart taken out, then
// the property that the contact guards is violated, with a run that shows it in
// the simulator; with the contact, every property of the example holds.
TEST(ProveJob, APlantedFaultInAnExampleIsFoundWithARun) {
  const struct {
    const char* example;
    const char16_t* before;
    const char16_t* removed;
    const char16_t* property;
  } faults[] = {
      // The green lamp without the normally closed contact of T000: green and yellow.
      {"traffic_light", u"LD M000", u"ANDNOT T000", u"青と黄は同時に点かない"},
      // The motor without its stop button.
      {"motor_start_stop", u"OR M010", u"ANDNOT M001", u"停止ボタンが優先する"},
      // The emergency stop left out of the master control's condition.
      {"master_control", u"LD M000", u"ANDNOT M001", u"非常停止で区間の出力が切れる"},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.example);
    const InstructionList intact = ExampleList(fault.example);
    const TestFile file = ExampleTests(fault.example);
    const std::atomic<bool> cancel{false};
    for (const PropertyResult& result : ProveJob(intact, intact.Count(), file).Run(cancel))
      EXPECT_TRUE(result.Verdict == ProofVerdict::Proved ||
                  result.Verdict == ProofVerdict::HoldsToDepth);

    const InstructionList planted = Without(intact, fault.before, fault.removed);
    const std::vector<PropertyResult> results =
        ProveJob(planted, planted.Count(), file).Run(cancel);
    size_t index = 0;
    while (index < file.Properties.size() && file.Properties[index].Name != fault.property) ++index;
    ASSERT_LT(index, results.size());
    const PropertyResult& result = results[index];
    EXPECT_EQ(result.Verdict, ProofVerdict::Violated);
    ASSERT_TRUE(result.HasRun);
    TestRunner runner(planted, planted.Count());
    const CaseOutcome replay = runner.Run(ReadTestFile(result.CaseText).Cases.at(0));
    EXPECT_FALSE(replay.Passed);
    EXPECT_EQ(replay.FailScan, result.Scan);
  }
}

}  // namespace
}  // namespace tavrin::testing
