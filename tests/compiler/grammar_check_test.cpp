#include "compiler/grammar_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"

namespace tavrin {
namespace {

struct GrammarCase {
  const char* name;
  std::vector<std::u16string> lines;
  int code;
  int line;
};

// Lines are appended exactly as written, with no trimming, so the cases with leading blanks,
// double blanks and lower-case text reach the checker unchanged.
InstructionList ListOf(const std::vector<std::u16string>& lines) {
  InstructionList list(kProgramListCapacity);
  for (const auto& line : lines) list.Append(line);
  return list;
}

class GrammarTable : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(GrammarTable, ReportsTheFirstFault) {
  const GrammarCase& c = GetParam();
  const InstructionList list = ListOf(c.lines);
  // list.Count() makes the check read every line, and the empty braces give a CaptionProgress with
  // no caption text or callback.
  const GrammarResult result = CheckGrammar(list, list.Count(), {});
  EXPECT_EQ(result.ErrorCode, c.code);
  EXPECT_EQ(result.ErrorLine, c.line);
}

// The case names group the codes. 201 covers a malformed line (lower-case mnemonic or hex digit,
// out-of-range operand, extra blank, extra or missing word, preset with a leading zero or above
// 65535). 202 covers stack misuse, 203 order, 204 MCS/MCR pairing and 205 END placement. 206 to
// 208 cover counter clears, timers used twice and coils driven twice. The line reported is the
// first one at fault: NineLoads fails at index 8, the ninth LD, and McsNeverClosed blames the END
// line at index 4.
const GrammarCase kCases[] = {
    {"Empty", {}, 200, 0},
    {"Minimal", {u"", u"**** Line 0 ***", u"LD M000", u"OUT M001", u"", u"* x", u"END"}, 0, 0},
    {"EveryMnemonic",
     {u"LD M7FF",  u"ANDNOT S07F",     u"LDNOT T07F",  u"OR C07F",   u"ORNOT M000",
      u"ANDSTACK", u"AND M001",        u"LD M002",     u"ORSTACK",   u"OUT M003",
      u"OUT S004", u"OUTT T001 65535", u"OUTC C001 0", u"CLRC C001", u"SET M7FF",
      u"RES M000", u"LD M000",         u"MCS",         u"MCR",       u"END"},
     0,
     0},
    {"SetOnSpecialRelay", {u"LD M000", u"SET S010", u"END"}, 201, 1},
    {"LenientCoilText", {u"LD M000", u"OUT M000XYZ", u"END"}, 201, 1},
    {"LeadingBlank", {u"LD M000", u" OUT M001", u"END"}, 201, 1},
    {"LowerCaseMnemonic", {u"ld M000", u"OUT M001", u"END"}, 201, 0},
    {"OperandOutOfRange", {u"LD T080", u"OUT M001", u"END"}, 201, 0},
    {"LowerCaseHex", {u"LD M00a", u"OUT M001", u"END"}, 201, 0},
    {"DoubleBlank", {u"LD  M000", u"OUT M001", u"END"}, 201, 0},
    {"StackWithOperand", {u"LD M000", u"LD M001", u"ORSTACK M0", u"OUT M001", u"END"}, 201, 2},
    {"TimerWithFourthWord", {u"LD M000", u"OUTT T003 150 9", u"END"}, 201, 1},
    {"TimerWithoutPreset", {u"LD M000", u"OUTT T003 ", u"END"}, 201, 1},
    {"PresetWithLeadingZero", {u"LD M000", u"OUTC C003 010", u"CLRC C003", u"END"}, 201, 1},
    {"PresetTooLarge", {u"LD M000", u"OUTT T003 65536", u"END"}, 201, 1},
    {"BlanksOnlyPassOperandsButNotOrder", {u"LD M000", u"OUT M001", u"   ", u"END"}, 203, 2},
    {"AndAfterOutput", {u"LD M000", u"OUT M001", u"AND M002", u"OUT M003", u"END"}, 202, 2},
    {"NineLoads",
     {u"LD M000", u"LD M000", u"LD M000", u"LD M000", u"LD M000", u"LD M000", u"LD M000",
      u"LD M000", u"LD M000"},
     202,
     8},
    {"StackWithOneLoad", {u"LD M000", u"ANDSTACK", u"OUT M001", u"END"}, 0, 0},
    {"OutputWithTwoLoadsOpen", {u"LD M000", u"LD M001", u"OUT M002", u"END"}, 202, 2},
    {"McsAfterOutput", {u"LD M000", u"OUT M001", u"MCS", u"END"}, 203, 2},
    {"OutputWithoutCondition", {u"OUT M001", u"END"}, 203, 0},
    {"McrAtStart", {u"MCR", u"LD M000", u"OUT M001", u"END"}, 204, 0},
    {"TwoMcs", {u"LD M000", u"MCS", u"LD M001", u"MCS", u"MCR", u"END"}, 204, 3},
    {"McsNeverClosed", {u"LD M000", u"MCS", u"LD M001", u"OUT M002", u"END"}, 204, 4},
    {"CircuitAfterEnd", {u"LD M000", u"OUT M001", u"END", u"", u"**** Line 2 ***"}, 205, 2},
    {"NoEnd", {u"LD M000", u"OUT M001"}, 205, 1},
    {"CounterWithoutClear", {u"LD M000", u"OUTC C001 10", u"END"}, 206, 1},
    {"TwoClears",
     {u"LD M000", u"OUTC C001 10", u"CLRC C001", u"LD M001", u"CLRC C001", u"END"},
     206,
     4},
    {"ClearWithoutCounterBlamesFirstUse",
     {u"LD M000", u"OUTC C002 1", u"CLRC C001", u"CLRC C002", u"END"},
     206,
     2},
    {"TwoTimers", {u"LD M000", u"OUTT T005 1", u"OUTT T005 2", u"END"}, 207, 2},
    {"CoilTwice", {u"LD M000", u"OUT M001", u"OUT M001", u"END"}, 208, 2},
    {"HighRelayTwice", {u"LD M000", u"OUT M7FF", u"LD M001", u"OUT M7FF", u"END"}, 208, 3},
    {"SpecialRelayTwice", {u"LD M000", u"OUT S001", u"OUT M001", u"OUT S001", u"END"}, 208, 3},
    {"CoilAlsoSetAndReset", {u"LD M000", u"OUT M001", u"SET M001", u"RES M001", u"END"}, 0, 0},
    {"SameIndexInMAndS", {u"LD M000", u"OUT M001", u"OUT S001", u"END"}, 0, 0},
};
// Each generated test is named after its case, so a failing row shows up as, for example,
// Grammar/GrammarTable.ReportsTheFirstFault/NineLoads. Blank lines pass the operand checks but
// still break the order with 203. A coil driven by OUT and also by SET and RES, or the same index
// used as an M coil and as an S coil, is accepted.
INSTANTIATE_TEST_SUITE_P(Grammar, GrammarTable, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// While CheckGrammar runs, the callback receives the caption with a running-check suffix joined by
// " - ". Afterwards the plain caption is sent again, even though this list fails with 203.
TEST(Grammar, CaptionShowsTheCheckAndComesBack) {
  std::vector<std::string> captions;
  const CaptionProgress caption{u"a.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ",
                                [&](const std::u16string& c) { captions.push_back(ToUtf8(c)); }};
  const InstructionList list = ListOf({u"OUT M000"});
  EXPECT_EQ(CheckGrammar(list, list.Count(), caption).ErrorCode, 203);
  EXPECT_EQ(captions, (std::vector<std::string>{
                          "a.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ - 実行中（命令語文法ﾁｪｯｸ）",
                          "a.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ"}));
}

// 3 stops before the garbage line, so the list passes. 0 checks nothing and gives 200, the code of
// the Empty case. 99 is cut down to the four lines, so the garbage at index 3 gives 201.
TEST(Grammar, CountLimitsTheLinesChecked) {
  const InstructionList list = ListOf({u"LD M000", u"OUT M001", u"END", u"garbage"});
  EXPECT_TRUE(CheckGrammar(list, 3, {}).Ok());
  EXPECT_EQ(CheckGrammar(list, 0, {}).ErrorCode, 200);
  EXPECT_EQ(CheckGrammar(list, 99, {}).ErrorCode, 201);  // clamped to the four lines
}

}  // namespace
}  // namespace tavrin
