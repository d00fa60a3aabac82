/*
 * Tests ExpandProgram, which writes a LadderProgram circuit by circuit into an InstructionList.
 * Before each circuit it writes either a blank line and a "**** Line" heading, or the circuit's
 * picture as comment lines. It also fills a table from each program row to a list line and shows
 * each circuit's first row in the window caption. The Expansion fixture owns the program, the
 * list, the table and the captured captions. Each test draws circuits with the shared drawing
 * helpers and then calls Expand. A failure returns an error code and the first row of the circuit
 * that failed.
 */
#include "compiler/expand_program.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "compiler/check_error.h"
#include "compiler/translate_circuit.h"
#include "support/ladder_drawing.h"

namespace tavrin {
namespace {

using testing::AppendCircuit;
using testing::DenseCircuit;
using testing::DrawCircuit;
using testing::Drawing;
using testing::EndCircuit;
using testing::SimpleCircuit;

// Converts to UTF-8 so that mismatched lines print readably.
std::vector<std::string> Utf8(const std::vector<std::u16string>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) out.push_back(ToUtf8(line));
  return out;
}

class Expansion : public ::testing::Test {
 protected:
  ExpandResult Expand(bool optLad) {
    // Rows the expansion never writes keep -7, which tells them apart from any real line index.
    rowToLine.fill(-7);
    CaptionProgress caption{u"prog.lad - Tavrin",
                            [this](const std::u16string& c) { captions.push_back(ToUtf8(c)); }};
    // The callback records every caption set during the run, including the final reset to the base
    // text.
    return ExpandProgram(program, optLad, caption, list, rowToLine);
  }

  LadderProgram program;
  InstructionList list{kProgramListCapacity};
  RowToLineTable rowToLine;
  std::vector<std::string> captions;
};

TEST_F(Expansion, EmptyProgramGivesNoLines) {
  // The stale line shows that the list is emptied first. An empty program only restores the
  // caption.
  list.Append(u"stale");
  EXPECT_TRUE(Expand(false).Ok());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(captions, std::vector<std::string>{"prog.lad - Tavrin"});
}

TEST_F(Expansion, HeadingsBeforeEachCircuit) {
  AppendCircuit(program, SimpleCircuit(u"M000", u"M001"));
  Drawing two = SimpleCircuit(u"M002", u"M003");
  two.OrA(1, 0, u"M004").OrA(2, 0, u"M005");
  AppendCircuit(program, two);
  AppendCircuit(program, EndCircuit());
  ASSERT_TRUE(Expand(false).Ok());
  EXPECT_EQ(Utf8(list.Lines()),
            (std::vector<std::string>{"", "**** Line 0 ***", "LD M000", "OUT M001", "",
                                      "**** Line 1 - 3 ***", "LD M002", "OR M004", "OR M005",
                                      "OUT M003", "", "**** Line 4 ***", "END"}));
  // Captions show the first row of each circuit counted from 1: rows 0, 1 and 4 become 1, 2 and 5.
  // The last caption restores the plain title.
  EXPECT_EQ(captions, (std::vector<std::string>{"prog.lad - Tavrin - 実行中（命令語展開 行番号 1）",
                                                "prog.lad - Tavrin - 実行中（命令語展開 行番号 4）",
                                                "prog.lad - Tavrin - 実行中（命令語展開 行番号 5）",
                                                "prog.lad - Tavrin"}));
  // Every row of a circuit maps to the index of its last instruction line: row 0 to 3 ("OUT
  // M001"), rows 1-3 to 9, row 4 to 12. Row 5 lies past the program and keeps -7.
  EXPECT_EQ((std::vector<int16_t>(rowToLine.begin(), rowToLine.begin() + 6)),
            (std::vector<int16_t>{3, 9, 9, 9, 12, -7}));
}

TEST_F(Expansion, PicturesInsteadOfHeadings) {
  AppendCircuit(program, SimpleCircuit(u"M000", u"M001"));
  ASSERT_TRUE(Expand(true).Ok());
  const std::u16string dashes(13, u'-');
  EXPECT_EQ(
      Utf8(list.Lines()),
      Utf8({u"*     |" + std::u16string(90, u' '),
            u"*    0+----| |-----" + dashes + dashes + dashes + dashes + dashes + u"-----( )     ",
            u"*     |M000        " + std::u16string(65, u' ') + u" M001        ",
            u"*     |" + std::u16string(90, u' '), u"LD M000", u"OUT M001"}));
}

TEST_F(Expansion, FaultyCircuitIsReportedAtItsFirstRow) {
  for (int i = 0; i < 20; ++i) AppendCircuit(program, SimpleCircuit(u"M000", u"M001"));
  Drawing faulty = SimpleCircuit(u"M002", u"M003");
  // The circuit starts at row 20 after twenty one-row circuits, so the error names row 20, not the
  // row of M8FF.
  faulty.OrA(1, 0, u"M004").OrA(2, 0, u"M8FF");  // the fault lies in its last row
  AppendCircuit(program, faulty);
  AppendCircuit(program, EndCircuit());
  const ExpandResult result = Expand(false);
  EXPECT_EQ(result.ErrorCode, kCodeBadContactIo);
  EXPECT_EQ(result.ErrorRow, 20);
  EXPECT_EQ(captions.back(), "prog.lad - Tavrin");
  // One caption for each of the 21 circuits reached, plus the reset; the [END] circuit is never
  // reached.
  EXPECT_EQ(captions.size(), 22u);
}

TEST_F(Expansion, CircuitTallerThanSevenRowsIsRefused) {
  AppendCircuit(program, SimpleCircuit(u"M000", u"M001"));
  // Nine rows, eight OR contacts under the first: only a foreign file holds such a
  // circuit, the editor draws seven rows at most.
  std::vector<std::vector<std::u16string>> rows = {
      {u"A M002", u"-", u"-", u"-", u"-", u"-", u"M003"}};
  std::vector<std::pair<int, int>> links;
  for (int r = 1; r < 9; ++r) {
    rows.push_back({u"A M004"});
    links.push_back({r, 1});
  }
  DrawCircuit(program, rows, links);
  // The first circuit's row plus the tall circuit's nine.
  ASSERT_EQ(program.RowCount, 10);
  const ExpandResult result = Expand(false);
  EXPECT_EQ(result.ErrorCode, kCodeCircuitTooTall);
  EXPECT_EQ(result.ErrorRow, 1);
  EXPECT_EQ(ToUtf8(CheckErrorText(result.ErrorCode)), "・回路の行数が７行を超えています。");
}

TEST_F(Expansion, ListThatWouldOverflowEndsAtTheCircuitThatDoesNotFit) {
  // Given a list of 20 lines and one-row circuits of 6 lines each with pictures,
  // then the fourth circuit (row 3) no longer fits and nothing passes the list.
  list = InstructionList(20);
  for (int i = 0; i < 5; ++i) AppendCircuit(program, SimpleCircuit(u"M000", u"M001"));
  const ExpandResult result = Expand(true);
  EXPECT_EQ(result.ErrorCode, kCodeProgramTooLong);
  EXPECT_EQ(result.ErrorRow, 3);
  // The list stops at its capacity of 20 lines.
  EXPECT_EQ(list.Count(), 20);
  EXPECT_EQ(captions.back(), "prog.lad - Tavrin");
  EXPECT_EQ(ToUtf8(CheckErrorText(result.ErrorCode)), "・命令語の行数が上限を超えました。");
}

TEST_F(Expansion, FullProgramOfDenseCircuitsFits) {
  // Keeps appending while a whole buffer of kBufRows rows still fits below MaxRowIndex + 1, which
  // ends at 511 rows, that is 73 circuits of 7 rows.
  for (int i = 0; program.RowCount + kBufRows <= MaxRowIndex + 1; ++i)
    AppendCircuit(program, DenseCircuit(i));
  ASSERT_EQ(program.RowCount, 511);
  ASSERT_TRUE(Expand(true).Ok());
  EXPECT_EQ(rowToLine[510], list.Count() - 1);
  // Rows 497-503 form one 7-row circuit and share a line, while row 496 closes the circuit before
  // it.
  EXPECT_EQ(rowToLine[503], rowToLine[497]);
  EXPECT_LT(rowToLine[496], rowToLine[497]);
}

}  // namespace
}  // namespace tavrin
