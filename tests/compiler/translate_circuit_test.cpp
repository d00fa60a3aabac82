/*
 * Tests TranslateCircuit, which turns one drawn circuit buffer into an instruction list, or else
 * records an error code and the blamed cell in the buffer. On success the list is replaced, and
 * the buffer's error code and cursor are left alone. On failure the list keeps its old contents,
 * and the code, cursor row and cursor column are set. Tables cover worked examples, edge cases and
 * single-cell faults. The last tests show that the buffer is normalised in place, and that this
 * normalisation stays even when translation later fails.
 */
#include "compiler/translate_circuit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "compiler/check_error.h"
#include "support/ladder_drawing.h"

namespace tavrin {
namespace {

using testing::Drawing;
using Lines = std::vector<std::u16string>;

// Converting to UTF-8 lets gtest print differing lines readably.
std::vector<std::string> Utf8(const Lines& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) out.push_back(ToUtf8(line));
  return out;
}

// Code 0 expects success with the expected lines. A non-zero code expects that error, with the
// cursor at cursorRow and cursorCol, both of which default to 0.
struct TranslationCase {
  const char* name;
  std::function<void(Drawing&)> draw;
  Lines expected;  // empty when the translation fails
  int code = 0;
  int cursorRow = 0;
  int cursorCol = 0;
};

class TranslationTable : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(TranslationTable, GivesTheListOrTheError) {
  const TranslationCase& c = GetParam();
  Drawing d;
  c.draw(d);
  InstructionList list(kCircuitListCapacity);
  // Sentinel values show what TranslateCircuit writes. A success must keep code 77 and cursor (3,
  // 4), and a failure must keep the stale line.
  list.Append(u"stale");
  d.buffer.CursorRow = 3;
  d.buffer.CursorCol = 4;
  d.buffer.ErrorCode = 77;
  const bool ok = TranslateCircuit(d.buffer, list);
  if (c.code == 0) {
    ASSERT_TRUE(ok) << d.buffer.ErrorCode;
    EXPECT_EQ(Utf8(list.Lines()), Utf8(c.expected));
    EXPECT_EQ(d.buffer.ErrorCode, 77);
    EXPECT_EQ(d.buffer.CursorRow, 3);
    EXPECT_EQ(d.buffer.CursorCol, 4);
  } else {
    ASSERT_FALSE(ok) << ToUtf8(list.Count() ? list[0] : u"");
    EXPECT_EQ(d.buffer.ErrorCode, c.code);
    EXPECT_EQ(d.buffer.CursorRow, c.cursorRow);
    EXPECT_EQ(d.buffer.CursorCol, c.cursorCol);
    EXPECT_EQ(Utf8(list.Lines()), std::vector<std::string>{"stale"});
  }
}

// A parallel branch joined by LeftDown at column 2 becomes its own LD block closed by ORSTACK. An
// OR contact under the middle of a series opens a new LD block, and ANDSTACK then joins it to the
// series before it. A coil linked below by LeftDown(0, 6) adds a second output line after the
// first.
const TranslationCase kWorkedExamples[] = {
    {"SeriesContacts",
     [](Drawing& d) { d.A(0, 0, u"M000").A(0, 1, u"M001").Line(0, 2).Coil(0, u"M002"); },
     {u"LD M000", u"AND M001", u"OUT M002"}},
    {"OrContactUnderRail",
     [](Drawing& d) { d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M002").OrA(1, 0, u"M001"); },
     {u"LD M000", u"OR M001", u"OUT M002"}},
    {"TwoSeriesBranchesInParallel",
     [](Drawing& d) {
       d.A(0, 0, u"M000").A(0, 1, u"M001").Line(0, 2).Coil(0, u"M005");
       d.A(1, 0, u"M002").A(1, 1, u"M003").LeftDown(0, 2);
     },
     {u"LD M000", u"AND M001", u"LD M002", u"AND M003", u"ORSTACK", u"OUT M005"}},
    {"OrContactInsideSeries",
     [](Drawing& d) {
       d.A(0, 0, u"M000").B(0, 1, u"M001").A(0, 2, u"M003").Line(0, 3).Coil(0, u"M010");
       d.OrA(1, 1, u"M002");
     },
     {u"LD M000", u"LDNOT M001", u"OR M002", u"ANDSTACK", u"AND M003", u"OUT M010"}},
    {"ParallelTimerCoil",
     [](Drawing& d) {
       d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M001").Coil(1, u"T000 10").LeftDown(0, 6);
     },
     {u"LD M000", u"OUT M001", u"OUTT T000 10"}},
    {"EndOnBareLine", [](Drawing& d) { d.Line(0, 0).Coil(0, u"[END]"); }, {u"END"}},
};
INSTANTIATE_TEST_SUITE_P(WorkedExamples, TranslationTable, ::testing::ValuesIn(kWorkedExamples),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// An empty buffer fails with 122, the same code as a gap in row 0. A bare line may feed only [END]
// or [MCR]. A plain coil on a bare line gives 128, and [END] with any other coil in the output
// column gives 129, whether or not that coil is joined.
const TranslationCase kEdgeCases[] = {
    {"EmptyBuffer", [](Drawing&) {}, {}, 122},
    {"BareLineToPlainCoil", [](Drawing& d) { d.Line(0, 0).Coil(0, u"M000"); }, {}, 128},
    {"BareLineToMcr", [](Drawing& d) { d.Line(0, 0).Coil(0, u"[MCR]"); }, {u"MCR"}},
    {"EndWithJoinedCoil",
     [](Drawing& d) { d.Line(0, 0).Coil(0, u"[END]").Coil(1, u"M001").LeftDown(0, 6); },
     {},
     129},
    // Row 6 is the last row a coil may stand beside the bare line in.
    {"EndBesideACoilInRowSix",
     [](Drawing& d) { d.Line(0, 0).Coil(0, u"[END]").Coil(6, u"M001"); },
     {},
     129},
    {"McsWithJoinedCoil",
     [](Drawing& d) {
       // [MCS] must stand alone in its column. A joined coil, or even a down link with nothing
       // below it, gives 124. [MCS] joined below another coil gives 126, and a contact in front of
       // [MCR] gives 125.
       d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"[MCS]").Coil(1, u"M001").LeftDown(0, 6);
     },
     {},
     124},
    {"McsWithALinkDownToNothing",
     [](Drawing& d) { d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"[MCS]").LeftDown(0, 6); },
     {},
     124},
    {"McsAlone",
     [](Drawing& d) { d.B(0, 0, u"S01E").Line(0, 1).Coil(0, u"[MCS]"); },
     {u"LDNOT S01E", u"MCS"}},
    {"JoinedMcsBelowCoil",
     [](Drawing& d) {
       d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M001").Coil(1, u"[MCS]").LeftDown(0, 6);
     },
     {},
     126},
    {"ContactBeforeMcr",
     [](Drawing& d) { d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"[MCR]"); },
     {},
     125},
    {"CoilJoinedToNothing",
     [](Drawing& d) { d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M001").Coil(3, u"M002"); },
     {},
     127},
    // A coil hanging by its link from an empty output cell is joined to no output.
    {"CoilHangingBelowAnEmptyOutputCell",
     [](Drawing& d) {
       d.A(0, 0, u"M000")
           .Line(0, 1)
           .Coil(0, u"M100")
           .OrA(1, 0, u"M001")
           .LeftDown(1, 6)
           .Coil(2, u"M101");
     },
     {},
     127},
    {"ThreeCoilsJoinedOneBelowTheOther",
     [](Drawing& d) {
       // The links from row 0 to 1 and from 1 to 2 chain the coils, so each coil gets its own OUT,
       // top to bottom, after the single LD.
       d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M100").Coil(1, u"M101").Coil(2, u"M102");
       d.LeftDown(0, 6).LeftDown(1, 6);
     },
     {u"LD M000", u"OUT M100", u"OUT M101", u"OUT M102"}},
    {"ContactShiftedLeftOverLines",
     [](Drawing& d) {
       // The short lines ahead of the contact are dropped and the contact moves to column 0, as
       // the write-back test below confirms.
       d.ShortLine(0, 0).ShortLine(0, 1).B(0, 2, u"M000").Line(0, 3).Coil(0, u"M001");
     },
     {u"LDNOT M000", u"OUT M001"}},
    {"LenientCoilText",
     [](Drawing& d) { d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M000XYZ"); },
     {u"LD M000", u"OUT M000XYZ"}},
    {"LenientCoilTextKeepsSlashInOneLine",
     [](Drawing& d) { d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M000/END"); },
     {u"LD M000", u"OUT M000/END"}},
    {"TimerWithoutPreset",
     [](Drawing& d) { d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"T003 "); },
     {},
     113,
     0,
     6},
    {"BlankTextOnLineIsSqueezedAway",
     [](Drawing& d) {
       // Blanks around contact and coil text are trimmed, and runs of blanks inside coil text
       // shrink to one. The blank text on a line cell is cleared rather than failing with 111 like
       // real text on a line does.
       d.A(0, 0, u" M000 ").Line(0, 1).Coil(0, u"  T003   150 ");
       d.buffer.At(0, 3).IoText = u" ";
     },
     {u"LD M000", u"OUTT T003 150"}},
    {"SevenJoinedCoils",
     [](Drawing& d) {
       d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M001");
       // Rows 1 to 6, each joined to the row above, cover every coil form. C004 65535 is the
       // largest preset accepted, since 65536 fails in the cell checks.
       const char16_t* coils[] = {u"S002",       u"T003 0",     u"C004 65535",
                                  u"[CLR] C005", u"[SET] M7FF", u"[RES] S07F"};
       for (int r = 1; r <= 6; ++r) d.Coil(r, coils[r - 1]).LeftDown(r - 1, 6);
     },
     {u"LD M000", u"OUT M001", u"OUT S002", u"OUTT T003 0", u"OUTC C004 65535", u"CLRC C005",
      u"SET M7FF", u"RES S07F"}},
    {"ParallelBranchOfThree",
     [](Drawing& d) {
       d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M009");
       // Each further OR row under column 0 adds one OR or ORNOT to the first block, with no stack
       // instruction.
       d.OrA(1, 0, u"M001").OrB(2, 0, u"M002");
     },
     {u"LD M000", u"OR M001", u"ORNOT M002", u"OUT M009"}},
    {"OrContactReachingTheCoilNode",
     [](Drawing& d) { d.Line(0, 0).A(0, 5, u"M000").Coil(0, u"M009").OrA(1, 5, u"M001"); },
     {u"LD M000", u"OR M001", u"OUT M009"}},
    {"OrBranchAroundABareLine",
     [](Drawing& d) { d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M009").OrA(1, 5, u"M001"); },
     {},
     121},
    {"NoCoil", [](Drawing& d) { d.A(0, 0, u"M000").Line(0, 1); }, {}, 123},
    {"BrokenRail",
     [](Drawing& d) {
       d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M001");
       // Setting cell (0, 0)'s up link to 'N' fails with 109, the code the cell checks give a rail
       // cell that has no down link.
       d.buffer.At(0, 0).UpLink = u'N';
     },
     {},
     109},
    {"GapInRowZero",
     [](Drawing& d) { d.A(0, 0, u"M000").ClearCell(0, 2).Coil(0, u"M001").ShortLine(0, 1); },
     {},
     122},
    {"DanglingBranch",
     [](Drawing& d) { d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M001").A(1, 0, u"M002"); },
     {},
     121},
    {"TwoParallelPairsInSeries",
     [](Drawing& d) {
       d.A(0, 0, u"M000").A(0, 1, u"M001").Line(0, 2).Coil(0, u"M009");
       // The links at columns 1 and 2 pair M000 with M002 and M001 with M003. Each pair becomes a
       // LD followed by OR, and ANDSTACK joins the two pairs.
       d.A(1, 0, u"M002").A(1, 1, u"M003").LeftDown(0, 1).LeftDown(0, 2);
     },
     {u"LD M000", u"OR M002", u"LD M001", u"OR M003", u"ANDSTACK", u"OUT M009"}},
    {"BridgeCircuit",  // M004 in row 1 conducts either way between the two paths
     [](Drawing& d) {
       d.A(0, 0, u"M000").A(0, 1, u"M001").Line(0, 2).Coil(0, u"M009");
       // The links at columns 1, 2 and 3 tie the row 1 contact to both paths. The circuit is
       // refused with 121, the code also given to a dangling branch.
       d.A(1, 1, u"M004").LeftDown(0, 1).LeftDown(1, 2);
       d.A(2, 0, u"M002").ShortLine(2, 1).A(2, 2, u"M003");
       d.LeftDown(0, 3).LeftDown(1, 3);
     },
     {},
     121},
};
// An OR contact under column 5 that reaches the coil node translates. The same branch around a
// bare line fails with 121.
INSTANTIATE_TEST_SUITE_P(EdgeCases, TranslationTable, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct CellCheckCase {
  const char* name;
  // The cursor fields name the cell the error is blamed on.
  std::function<void(Drawing&)> spoil;  // applied to a correct one-row circuit
  int code;
  int cursorRow;
  int cursorCol;
};

class CellChecks : public ::testing::TestWithParam<CellCheckCase> {};

TEST_P(CellChecks, BlameTheirCell) {
  const CellCheckCase& c = GetParam();
  Drawing d;
  d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M001");
  c.spoil(d);
  InstructionList list(kCircuitListCapacity);
  ASSERT_FALSE(TranslateCircuit(d.buffer, list));
  EXPECT_EQ(d.buffer.ErrorCode, c.code);
  EXPECT_EQ(d.buffer.CursorRow, c.cursorRow);
  EXPECT_EQ(d.buffer.CursorCol, c.cursorCol);
  EXPECT_EQ(list.Count(), 0);
}

// A left link on (3, 2) is blamed on (3, 1), the blank cell on its left.
const CellCheckCase kCellChecks[] = {
    // "last" checks blame the last faulty cell in column-major order.
    {"UnknownSymbolLast",
     [](Drawing& d) {
       // Column-major order visits (5, 0), then (4, 1), then (2, 3), so the last of these, (2, 3),
       // is blamed.
       d.buffer.At(4, 1).Symbol = u'X';
       d.buffer.At(2, 3).Symbol = u'C';
       d.buffer.At(5, 0).Symbol = u'?';
     },
     101, 2, 3},
    {"ContactWithoutRightLink", [](Drawing& d) { d.buffer.At(0, 3).RightLink = u'N'; }, 102, 0, 3},
    {"BlankReachingRight", [](Drawing& d) { d.buffer.At(3, 2).LeftLink = u'L'; }, 103, 3, 1},
    {"ContactInCoilColumn", [](Drawing& d) { d.buffer.At(6, 6).Symbol = u'A'; }, 104, 6, 6},
    {"CoilWithoutRightLink", [](Drawing& d) { d.buffer.At(0, 6).RightLink = u'N'; }, 105, 0, 6},
    {"BlankCoilCellWithRightLink", [](Drawing& d) { d.buffer.At(2, 6).RightLink = u'R'; }, 106, 2,
     6},
    {"BadLinkLetter",
     [](Drawing& d) {
       // Column 6 comes after column 2, so (1, 6) is the later fault and is the one blamed.
       d.buffer.At(1, 6).UpLink = u'X';
       d.buffer.At(6, 2).DownLink = u' ';
     },
     107, 1, 6},
    {"HalfVerticalLink", [](Drawing& d) { d.buffer.At(2, 4).DownLink = u'D'; }, 108, 2, 4},
    // The link between the last two rows of the coil column, not a coil joined to nothing.
    {"HalfVerticalLinkAboveTheLastRow", [](Drawing& d) { d.buffer.At(5, 6).DownLink = u'D'; }, 108,
     5, 6},
    {"RailWithoutDownLink", [](Drawing& d) { d.buffer.At(0, 0).DownLink = u'N'; }, 109, 0, 0},
    {"TextOnLine",
     [](Drawing& d) {
       // Column-major order reaches (5, 1) before (0, 2), so blaming (0, 2) follows the last-cell
       // rule.
       d.buffer.At(0, 2).IoText = u"M000";
       d.buffer.At(5, 1).IoText = u"x";
     },
     111, 0, 2},
    // "first" checks stop at the first faulty cell in column-major order.
    {"BadContactTextFirst",
     [](Drawing& d) {
       // The lower-case text at (0, 0) is found first, ahead of M800 at (3, 1) and T080 at (2, 4).
       d.A(3, 1, u"M800").Line(3, 2).A(2, 4, u"T080");
       d.buffer.At(0, 0).IoText = u"m000";
     },
     112, 0, 0},
    {"ContactWithoutText", [](Drawing& d) { d.buffer.At(0, 0).IoText.clear(); }, 112, 0, 0},
    {"CoilTextFirst",
     [](Drawing& d) {
       // Column 6 is read top down, so the preset above 65535 at (2, 6) is found before the
       // incomplete [SET] at (5, 6).
       d.Coil(5, u"[SET] ");
       d.Coil(2, u"C001 65536");
     },
     113, 2, 6},
    {"RepeatedChecksComeBeforeEmission", [](Drawing& d) { d.Coil(0, u"[END]x"); }, 125, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Translation, CellChecks, ::testing::ValuesIn(kCellChecks),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TranslateCircuit, FirstPhaseIsWrittenBackIntoTheBuffer) {
  Drawing d;
  // The expected drawing has no short lines, and the contact and its line start at column 0.
  d.ShortLine(0, 0).ShortLine(0, 1).B(0, 2, u"M000").Line(0, 3).Coil(0, u"M001");
  InstructionList list(kCircuitListCapacity);
  ASSERT_TRUE(TranslateCircuit(d.buffer, list));
  Drawing expected;
  expected.B(0, 0, u"M000").Line(0, 1).Coil(0, u"M001");
  EXPECT_EQ(d.buffer.Cells, expected.buffer.Cells);
}

TEST(TranslateCircuit, LiftedContactLeavesItsRowEmpty) {
  // Given a contact in row 1 reached by two links around an empty cell of row 0,
  // then T2 moves it up and removes both links.
  Drawing d;
  // Column 1 of row 0 is left empty; that is the gap the lifted contact from row 1 fills.
  d.A(0, 0, u"M000").Line(0, 2).Coil(0, u"M009");
  d.A(1, 1, u"M001").LeftDown(0, 1).LeftDown(0, 2);
  InstructionList list(kCircuitListCapacity);
  ASSERT_TRUE(TranslateCircuit(d.buffer, list));
  EXPECT_EQ(Utf8(list.Lines()), Utf8({u"LD M000", u"AND M001", u"OUT M009"}));
  // Every cell of row 1 after column 0 must be back to a default LadderCell.
  for (int c = 1; c < kColumns; ++c) EXPECT_EQ(d.buffer.At(1, c), LadderCell{}) << c;
  EXPECT_EQ(d.buffer.At(0, 1).Symbol, u'A');
  EXPECT_EQ(d.buffer.At(0, 1).DownLink, u'N');
  EXPECT_EQ(d.buffer.At(0, 2).DownLink, u'N');
}

TEST(TranslateCircuit, FailureKeepsTheNormalisationDoneBeforeIt) {
  Drawing d;
  // The contact text is trimmed before the coil text Q001 is rejected with 113, and that trimming
  // is kept after the failure.
  d.A(0, 0, u"  M000 ").Line(0, 1).Coil(0, u"Q001");
  InstructionList list(kCircuitListCapacity);
  ASSERT_FALSE(TranslateCircuit(d.buffer, list));
  EXPECT_EQ(d.buffer.ErrorCode, 113);
  EXPECT_EQ(d.buffer.At(0, 0).IoText, u"M000");
}

}  // namespace
}  // namespace tavrin
