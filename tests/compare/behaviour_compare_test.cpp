// The behavioural comparison: a planted change of behaviour (a contact inverted) is
// found at the scan where it first shows, with random inputs and with the cases of
// a test file; a re-layout that keeps the behaviour is equal over 10,000 random
// scans, one that changes the order of dependent circuits is not; the dump holds
// both runs.

#include "compare/behaviour_compare.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "cases/test_file.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "compiler/instruction_list.h"
#include "support/ladder_drawing.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

using Row = std::vector<std::u16string>;

Row Line(std::u16string a, std::u16string b, std::u16string coil) {
  return {std::move(a), std::move(b), u"-", u"-", u"-", u"-", std::move(coil)};
}

// A program of one-row circuits, checked and expanded as a run takes it.
struct Checked {
  explicit Checked(const std::vector<Row>& circuits) {
    for (const Row& row : circuits) DrawCircuit(program, {row});
    RowToLineTable rowToLine{};
    EXPECT_TRUE(ExpandProgram(program, false, {}, list, rowToLine).Ok());
    EXPECT_TRUE(CheckGrammar(list, list.Count(), {}).Ok());
  }
  BehaviourSide Side() const { return {list, list.Count()}; }

  LadderProgram program;
  InstructionList list{kProgramListCapacity};
};

const Row kEnd = Line(u"-", u"-", u"[END]");

// M010 needs M000 and M001; the inverted copy needs M000 and not M001.
const std::vector<Row> kOriginal = {Line(u"A M000", u"A M001", u"M010"),
                                    Line(u"A M010", u"-", u"M011"), kEnd};
const std::vector<Row> kInverted = {Line(u"A M000", u"B M001", u"M010"),
                                    Line(u"A M010", u"-", u"M011"), kEnd};

TEST(BehaviourCompareTest, TheInputsAreTheRelaysReadAndNeverWritten) {
  const Checked a(kOriginal);
  const Checked b({Line(u"A M002", u"B M010", u"M003"), Line(u"A S010", u"-", u"S000"), kEnd});
  // M010 is written by a; M003 by b; S010 is no M relay.
  EXPECT_EQ(RandomInputRelays(a.Side(), b.Side()),
            (std::vector<std::u16string>{u"M000", u"M001", u"M002"}));
}

TEST(BehaviourCompareTest, AnInvertedContactIsFoundAtTheFirstScanItShows) {
  const Checked a(kOriginal), b(kInverted);
  for (uint32_t seed : {1u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    // The two programs part exactly when M000 is on: M010 is then M001 in one and
    // not M001 in the other. The inputs are M000 and M001, in that order.
    RandomInputs inputs(2, seed);
    int64_t expected = 0;
    for (int64_t scan = 1; scan <= 1000 && expected == 0; ++scan)
      if (inputs.Next()[0]) expected = scan;
    ASSERT_GT(expected, 0);

    const BehaviourResult result =
        CompareBehaviour(a.Side(), b.Side(), {.Scans = 1000, .Seed = seed});
    ASSERT_TRUE(result.Differ());
    EXPECT_EQ(result.First->Scan, expected);
    EXPECT_EQ(result.First->Device, u"M010");  // M011 follows it in the same scan
    EXPECT_NE(result.First->OldValue, result.First->NewValue);
    EXPECT_EQ(result.Inputs, (std::vector<std::u16string>{u"M000", u"M001"}));
    EXPECT_EQ(result.Devices, (std::vector<std::u16string>{u"M010", u"M011"}));
  }
}

TEST(BehaviourCompareTest, BothEnginesAgree) {
  const Checked a(kOriginal), b(kInverted);
  const BehaviourResult native =
      CompareBehaviour(a.Side(), b.Side(), {.Scans = 500, .Seed = 3, .Engine = SimEngine::Native});
  const BehaviourResult interp = CompareBehaviour(
      a.Side(), b.Side(), {.Scans = 500, .Seed = 3, .Engine = SimEngine::Interpreter});
  ASSERT_TRUE(native.Differ());
  ASSERT_TRUE(interp.Differ());
  EXPECT_EQ(native.First->Scan, interp.First->Scan);
}

// Independent circuits, a timer on the S010 clock, and a circuit that reads the
// timer's contact after the timer's coil has run.
const Row kClock = Line(u"A S010", u"-", u"S000");
const Row kAnd = Line(u"A M000", u"B M001", u"M010");
const Row kOr = Line(u"A M002", u"A M003", u"M011");
const Row kTimer = Line(u"A M004", u"-", u"T000 5");
const Row kAfter = Line(u"A T000", u"A M000", u"M012");
const Row kLatch = Line(u"A M005", u"-", u"[SET] M013");
const Row kUnlatch = Line(u"A M006", u"-", u"[RES] M013");

TEST(BehaviourCompareTest, AReLayoutThatKeepsTheBehaviourIsEqualOverTenThousandScans) {
  const Checked a({kClock, kAnd, kOr, kTimer, kAfter, kLatch, kUnlatch, kEnd});
  const Checked b({kClock, kOr, kLatch, kTimer, kAnd, kAfter, kUnlatch, kEnd});
  const BehaviourResult result = CompareBehaviour(a.Side(), b.Side(), {.Scans = 10000, .Seed = 42});
  EXPECT_FALSE(result.Differ()) << ToUtf8(BehaviourReport(result));
  EXPECT_EQ(result.Scans, 10000);
  EXPECT_EQ(result.Runs, 1u);
  EXPECT_EQ(result.Devices,
            (std::vector<std::u16string>{u"M010", u"M011", u"M012", u"M013", u"S000", u"T000"}));
  EXPECT_EQ(BehaviourReport(result), u"動作の違いはありません (10000 ｽｷｬﾝ、ｺｲﾙ 6、入力 7)");

  // Reading the timer before its coil runs sees last scan's contact: one scan late.
  const Checked late({kClock, kAnd, kOr, kAfter, kTimer, kLatch, kUnlatch, kEnd});
  const BehaviourResult moved =
      CompareBehaviour(a.Side(), late.Side(), {.Scans = 10000, .Seed = 42});
  ASSERT_TRUE(moved.Differ());
  EXPECT_EQ(moved.First->Device, u"M012");
  // And [RES] before [SET] lets the other win when both fire.
  const Checked swapped({kClock, kAnd, kOr, kTimer, kAfter, kUnlatch, kLatch, kEnd});
  const BehaviourResult latch =
      CompareBehaviour(a.Side(), swapped.Side(), {.Scans = 10000, .Seed = 42});
  ASSERT_TRUE(latch.Differ());
  EXPECT_EQ(latch.First->Device, u"M013");
}

TestFile Parse(std::u16string_view text) {
  TestFile file;
  TestFileError error;
  EXPECT_TRUE(ParseTestFile(text, file, error)) << ToUtf8(error.Message);
  return file;
}

TEST(BehaviourCompareTest, TheCasesOfATestFileDriveBothPrograms) {
  const Checked a(kOriginal), b(kInverted);
  // The first case never turns M000 on; the second does before scan 7. Its
  // expectation fails for the inverted program, which must not end its run early.
  const TestFile tests = Parse(
      u"scans 20\n"
      u"case 待機\n"
      u"  at 3 set M001 = 1\n"
      u"case 始動\n"
      u"  at 7 hold M000 = 1\n"
      u"  expect not M010 from 1 to 20\n");
  const BehaviourResult result = CompareBehaviour(a.Side(), b.Side(), {.Tests = &tests});
  ASSERT_TRUE(result.Differ());
  EXPECT_EQ(result.First->Run, 1u);
  EXPECT_EQ(result.First->CaseName, u"始動");
  EXPECT_EQ(result.First->Scan, 7);
  EXPECT_EQ(result.First->Device, u"M010");
  EXPECT_EQ(result.First->OldValue, 0);
  EXPECT_EQ(result.First->NewValue, 1);
  EXPECT_TRUE(result.Inputs.empty());
  EXPECT_EQ(result.Scans, 20 + 7);
  EXPECT_EQ(BehaviourReport(result), u"ｹｰｽ 始動: ｽｷｬﾝ 7 で M010 が違います (A: 0、B: 1)");

  const BehaviourResult same = CompareBehaviour(a.Side(), a.Side(), {.Tests = &tests});
  EXPECT_FALSE(same.Differ());
  EXPECT_EQ(same.Runs, 2u);
  EXPECT_EQ(BehaviourReport(same), u"動作の違いはありません (2 ｹｰｽ、40 ｽｷｬﾝ、ｺｲﾙ 2)");
}

TEST(BehaviourCompareTest, TheDumpHoldsBothRunsUpToTenScansAfterTheDifference) {
  const Checked a(kOriginal), b(kInverted);
  const TestFile tests = Parse(u"scans 100\ncase 始動\n  at 7 hold M000 = 1\n");
  const BehaviourOptions options{.Tests = &tests};
  const BehaviourResult result = CompareBehaviour(a.Side(), b.Side(), options);
  ASSERT_TRUE(result.Differ());
  TempDir dir;
  const std::u16string path = dir.file("both.vcd");
  ASSERT_TRUE(WriteBehaviourDump(path, a.Side(), b.Side(), options, result));
  const std::string vcd = ReadBytes(path);
  // Module a and module b each trace the compared coils and the case's input; the
  // ids run over a's signals first.
  EXPECT_NE(vcd.find("$scope module tavrin $end\n"
                     "$scope module a $end\n"
                     "$var wire 1 ! M010 $end\n"
                     "$var wire 1 \" M011 $end\n"
                     "$var wire 1 # M000 $end\n"
                     "$upscope $end\n"
                     "$scope module b $end\n"
                     "$var wire 1 $ M010 $end\n"
                     "$var wire 1 % M011 $end\n"
                     "$var wire 1 & M000 $end\n"
                     "$upscope $end\n$upscope $end\n"),
            std::string::npos)
      << vcd;
  // At scan 7 M000 comes on in both; M010 and M011 only in b.
  EXPECT_NE(vcd.find("#7\n1#\n1$\n1%\n1&\n"), std::string::npos) << vcd;
  EXPECT_NE(vcd.find("#17\n"), std::string::npos);  // the end: ten scans after
  EXPECT_EQ(vcd.find("#18"), std::string::npos);
}

}  // namespace
}  // namespace tavrin::testing
