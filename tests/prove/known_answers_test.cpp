// Small programs whose properties have known answers: each property's verdict, the
// scan of each violation or witness, and the induction depth of each proof.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "cases/test_runner.h"
#include "prove_support.h"

namespace tavrin::testing {
namespace {

struct KnownProgram {
  const char* name;
  InstructionList list;
  std::u16string properties;             // the test file
  std::vector<std::u16string> verdicts;  // one per property, in order
};

// Self-hold: start M000, stop M001 (normally closed), motor M010, lamps M020, M021.
InstructionList SelfHold() {
  return ListOf({u"LD M000", u"OR M010", u"ANDNOT M001", u"OUT M010", u"LD M010", u"OUT M020",
                 u"LDNOT M010", u"OUT M021", u"END"});
}

// Forward M010 and reverse M011 with a common stop M002; |interlock| puts each
// direction's normally closed contact of the other in its circuit; |reverseOnly|
// keeps only the reverse circuit's.
InstructionList ForwardReverse(bool interlock, bool reverseOnly = false) {
  InstructionList list;
  for (const char16_t* line : {u"LD M000", u"OR M010", u"ANDNOT M002"}) list.Append(line);
  if (interlock && !reverseOnly) list.Append(u"ANDNOT M011");
  for (const char16_t* line : {u"OUT M010", u"LD M001", u"OR M011", u"ANDNOT M002"})
    list.Append(line);
  if (interlock) list.Append(u"ANDNOT M010");
  list.Append(u"OUT M011");
  list.Append(u"END");
  return list;
}

std::vector<KnownProgram> KnownPrograms() {
  std::vector<KnownProgram> all;
  all.push_back(
      {"self-hold",
       SelfHold(),
       u"property ランプ: never M020 and M021\n"
       u"property always M020 or M021\n"
       u"property 停止: M001 -> within 0 not M010\n"
       u"property 始動: reachable M010\n"
       u"property never M010\n"
       u"property reachable M010 and M021\n"
       u"property 始動ボタン: M000 -> within 0 M010\n"
       u"property 止まる: M010 -> within 3 not M010\n",
       {u"証明済み (帰納法 k=1)", u"証明済み (帰納法 k=1)", u"証明済み (帰納法 k=1)",
        u"証明済み (ｽｷｬﾝ 1 で到達)", u"反例あり (ｽｷｬﾝ 1)", u"反例あり (到達しない: 帰納法 k=1)",
        u"反例あり (ｽｷｬﾝ 1)", u"反例あり (ｽｷｬﾝ 4)"}});
  // The start button answers at once when the stop button is never pressed with it.
  all.push_back({"self-hold, buttons apart",
                 SelfHold(),
                 u"assume not (M000 and M001)\n"
                 u"property M000 -> within 0 M010\n"
                 u"property never M010 and M001\n",
                 {u"証明済み (帰納法 k=1)", u"証明済み (帰納法 k=1)"}});
  all.push_back(
      {"forward/reverse interlock",
       ForwardReverse(true),
       u"property never M010 and M011\n"
       u"property reachable M010\n"
       u"property reachable M011\n",
       {u"証明済み (帰納法 k=1)", u"証明済み (ｽｷｬﾝ 1 で到達)", u"証明済み (ｽｷｬﾝ 1 で到達)"}});
  // The reverse circuit's interlock alone still keeps them apart: it reads the
  // forward relay as this scan left it.
  all.push_back({"forward/reverse, one interlock",
                 ForwardReverse(true, true),
                 u"property never M010 and M011\n",
                 {u"証明済み (帰納法 k=1)"}});
  all.push_back({"forward/reverse without interlock",
                 ForwardReverse(false),
                 u"property never M010 and M011\n",
                 {u"反例あり (ｽｷｬﾝ 1)"}});
  // Timer: the S010 clock on S000, T000 preset 5 on M000, its contact on M010.
  // Held from scan 1, the timer counts from scan 3 and is up after scan 7.
  all.push_back({"timer-delayed response",
                 ListOf({u"LD S010", u"OUT S000", u"LD M000", u"OUTT T000 5", u"LD T000",
                         u"OUT M010", u"END"}),
                 u"property never M010 and not M000\n"
                 u"property reachable M010\n"
                 u"property M000 -> within 4 M010\n"
                 u"property never elapsed(T000) > 5 and not M010\n"
                 u"property reachable elapsed(T000) = 3 and not S000\n"
                 u"property reachable elapsed(T000) = 1 and S01E\n",
                 {u"証明済み (帰納法 k=1)", u"証明済み (ｽｷｬﾝ 7 で到達)", u"反例あり (ｽｷｬﾝ 5)",
                  u"証明済み (帰納法 k=1)", u"証明済み (ｽｷｬﾝ 5 で到達)",
                  u"反例あり (到達しない: 帰納法 k=2)"}});
  // Counter C000 preset 3 on M000, cleared by M001 after it, its contact on M010.
  all.push_back({"counter",
                 ListOf({u"LD M000", u"OUTC C000 3", u"LD M001", u"CLRC C000", u"LD C000",
                         u"OUT M010", u"END"}),
                 u"property reachable C000\n"
                 u"property never C000 and not M010\n"
                 u"property never elapsed(C000) > 3\n"
                 u"property M001 -> within 1 not C000\n"
                 u"property M001 -> within 0 not C000\n",
                 {u"証明済み (ｽｷｬﾝ 5 で到達)", u"証明済み (帰納法 k=1)", u"反例あり (ｽｷｬﾝ 7)",
                  u"証明済み (帰納法 k=2)", u"反例あり (ｽｷｬﾝ 5)"}});
  // Latch: [SET] M010 by M000, [RES] by M001 after it.
  all.push_back({"[SET]/[RES] latch",
                 ListOf({u"LD M000", u"SET M010", u"LD M001", u"RES M010", u"END"}),
                 u"property M001 -> within 0 not M010\n"
                 u"property reachable M010\n"
                 u"property always M010\n"
                 u"property M000 -> within 0 M010\n"
                 u"property 保持: reachable M010 and not M000\n",
                 {u"証明済み (帰納法 k=1)", u"証明済み (ｽｷｬﾝ 1 で到達)", u"反例あり (ｽｷｬﾝ 1)",
                  u"反例あり (ｽｷｬﾝ 1)", u"証明済み (ｽｷｬﾝ 2 で到達)"}});
  // Master control: M010 and a timer inside a block on M000, M011 outside it.
  all.push_back({"master-control block",
                 ListOf({u"LD S010", u"OUT S000", u"LD M000", u"MCS", u"LD M001", u"OUT M010",
                         u"LD M002", u"OUTT T001 2", u"MCR", u"LD M003", u"OUT M011", u"END"}),
                 u"property never M010 and not M000\n"
                 u"property never M010 and not M001\n"
                 u"property reachable M011 and not M000\n"
                 u"property never T001 and not M000\n"
                 u"property never elapsed(T001) > 0 and not M000\n"
                 u"property always M010\n",
                 {u"証明済み (帰納法 k=1)", u"証明済み (帰納法 k=1)", u"証明済み (ｽｷｬﾝ 1 で到達)",
                  u"証明済み (帰納法 k=1)", u"証明済み (帰納法 k=1)", u"反例あり (ｽｷｬﾝ 1)"}});
  // The special relays: S01E only in the first scan, S01F always, the dividers.
  all.push_back(
      {"special relays",
       ListOf({u"LD S01E", u"SET M010", u"LD S011", u"OUT M011", u"LD S010", u"OUT M012", u"END"}),
       u"property always M010\n"
       u"property always S01F\n"
       u"property reachable M011\n"
       u"property never S01E and M012\n"
       u"property reachable S01E and elapsed(T000) = 0\n"
       u"property 交互: M012 -> within 1 not M012\n",
       {u"証明済み (帰納法 k=2)", u"証明済み (帰納法 k=2)", u"証明済み (ｽｷｬﾝ 11 で到達)",
        u"証明済み (帰納法 k=2)", u"証明済み (ｽｷｬﾝ 1 で到達)", u"証明済み (帰納法 k=2)"}});
  // A latch M020 fed by a chain of one-scan delays M010 to M014 that empties itself:
  // from a state of which nothing is known, the chain can still set the latch within
  // five scans, so only six scans, each but the last assumed right, prove it. The
  // self-hold M030, never started, needs its first scan assumed right.
  all.push_back({"induction over the scans before",
                 ListOf({u"LD M020", u"OR M014", u"OUT M020", u"LD M013", u"OUT M014", u"LD M012",
                         u"OUT M013", u"LD M011", u"OUT M012", u"LD M010", u"OUT M011", u"LD M010",
                         u"ANDNOT M010", u"OUT M010", u"LD M030", u"OUT M030", u"END"}),
                 u"property never M020\n"
                 u"property never M030\n",
                 {u"証明済み (帰納法 k=6)", u"証明済み (帰納法 k=2)"}});
  // Two counters and two timers on one input, of presets 3 and 4, whose values no
  // condition reads: each stops at its limit, so the lower one is still up when the
  // higher one comes up (a value that wrapped would meet it only scans later).
  all.push_back(
      {"counters and timers at their limit",
       ListOf({u"LD S010", u"OUT S000", u"LD M000", u"OUTC C000 3", u"LD M000", u"OUTC C001 4",
               u"LD M000", u"OUTT T000 3", u"LD M000", u"OUTT T001 4", u"END"}),
       u"property reachable C000 and C001\n"
       u"property reachable T000 and T001\n",
       {u"証明済み (ｽｷｬﾝ 7 で到達)", u"証明済み (ｽｷｬﾝ 6 で到達)"}});
  // Events at scan 1 are judged against what the ladder shows before it, S01E and
  // S01F off, as the test runner judges them.
  all.push_back({"events at the start",
                 ListOf({u"LD M000", u"OUT M010", u"END"}),
                 u"property S01F -> within 0 M010\n"
                 u"property S01E -> within 0 M010\n"
                 u"property not S01E -> within 0 M010\n"
                 u"property not S01F -> within 0 M010\n",
                 {u"反例あり (ｽｷｬﾝ 1)", u"反例あり (ｽｷｬﾝ 1)", u"反例あり (ｽｷｬﾝ 2)",
                  u"証明済み (帰納法 k=2)"}});
  return all;
}

TEST(KnownAnswers, EachPropertyGetsItsKnownVerdict) {
  for (const KnownProgram& program : KnownPrograms()) {
    SCOPED_TRACE(program.name);
    const std::vector<PropertyResult> results = Prove(program.list, program.properties);
    ASSERT_EQ(results.size(), program.verdicts.size());
    for (size_t i = 0; i < results.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(ToUtf8(VerdictOf(program.properties, results[i], i)), ToUtf8(program.verdicts[i]))
          << ToUtf8(results[i].Detail);
    }
  }
}

// Given an assumption that the program's own answer to an input breaks in the next
// scan (M002 drives M011, and M011 may never be on as a scan starts), then a run
// that goes wrong can have no scan after it, and the scan reported is still the
// earliest: the timer on the S010 clock reaches N after scan N + 2, with M002 pressed
// in that last scan.
TEST(KnownAnswers, AViolationThatLeavesNoInputsAfterItIsTheEarliest) {
  const InstructionList list = ListOf(
      {u"LD S010", u"OUT S000", u"LD M003", u"OUTT T000 9", u"LD M002", u"OUT M011", u"END"});
  for (int threshold = 1; threshold <= 8; ++threshold) {
    SCOPED_TRACE(threshold);
    const std::u16string text = u"assume not M011\nproperty P: never elapsed(T000) >= " +
                                NumberText(threshold) + u" and M002\n";
    const std::vector<PropertyResult> results = Prove(list, text);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(ToUtf8(VerdictOf(text, results[0], 0)),
              "反例あり (ｽｷｬﾝ " + std::to_string(threshold + 2) + ")")
        << ToUtf8(results[0].Detail);
    EXPECT_TRUE(results[0].HasRun);
  }
}

// Given every run the prover reports, when its case text is read as a test file and
// run in the simulator, then it shows the violation at the reported scan (or, for a
// reachable property, ends true); and the recorded chart holds every scan of it.
TEST(KnownAnswers, EveryRunReplaysInTheSimulator) {
  int runs = 0;
  for (const KnownProgram& program : KnownPrograms()) {
    SCOPED_TRACE(program.name);
    const TestFile file = ReadTestFile(program.properties);
    const std::vector<PropertyResult> results = Prove(program.list, program.properties);
    TestRunner runner(program.list, program.list.Count(), SimEngine::Native);
    for (size_t i = 0; i < results.size(); ++i) {
      const PropertyResult& result = results[i];
      const bool found = result.Scan > 0;
      EXPECT_EQ(result.HasRun, found) << i;
      if (!found) continue;
      ++runs;
      const TestFile replay = ReadTestFile(result.CaseText);
      ASSERT_EQ(replay.Cases.size(), 1u);
      const CaseOutcome outcome = runner.Run(replay.Cases[0]);
      if (file.Properties[i].What == Property::Kind::Reachable) {
        EXPECT_TRUE(outcome.Passed) << ToUtf8(outcome.Message);
        EXPECT_EQ(outcome.ScansRun, result.Scan);
      } else {
        EXPECT_FALSE(outcome.Passed) << ToUtf8(result.CaseText);
        EXPECT_EQ(outcome.FailScan, result.Scan) << ToUtf8(outcome.Message);
      }
      EXPECT_EQ(result.Record.FirstScan(), 0);
      EXPECT_EQ(result.Record.LastScan(), result.Scan);
    }
  }
  EXPECT_GT(runs, 10);
}

}  // namespace
}  // namespace tavrin::testing
