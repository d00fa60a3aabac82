/*
 * Tests the clipboard commands against a fixture program of four circuits, of one, two, one and
 * one rows, whose first cells carry distinct I/O texts, so row order can be compared as text. A
 * selection is held as CurrentRow and SelectionEnd in either order. CheckSelRange turns it into a
 * Lo..Hi range or a refusal message, and CopySelection and CutSelection act only on an accepted
 * range. Both write the clipboard file at ClipPath, and cut removes rows only once that file holds
 * them. PasteClip reads the file back and inserts its rows before a circuit start. Cut and paste
 * ask for confirmation through the scripted port, and every refusal is reported as a warning with
 * no redraw.
 */
#include "editor/clip_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/text.h"
#include "commands/grid_input.h"
#include "editor/display.h"
#include "model/program_file.h"
#include "support/editor_fixture.h"

namespace tavrin::testing {
namespace {

using Rows = std::vector<std::u16string>;

// Confirmation texts the port records before a cut and before a paste; tests compare
// port.messages() against them.
const std::u16string kAskCut = u"選択範囲をカットします。";
const std::u16string kAskPaste = u"この回路の直前に、ペーストします。";

class ClipTest : public EditorTest {
 protected:
  // Circuits start at rows 0, 1 (two rows), 3 and 4; the row after the last is 5.
  ClipTest() {
    // Circuit sizes 1, 2, 1, 1 give rows 0 to 4, with the circuit at row 1 spanning rows 1 and 2.
    // Each row's column 0 gets a text built from its row number, so RowTexts tells rows apart
    // after they move.
    AppendCircuits(program, {1, 2, 1, 1});
    for (int r = 0; r < program.RowCount; ++r) program.Cells[r][0].IoText = u"M00" + NumberText(r);
  }

  // The range is only these two rows, and either may be the larger. A SelectionEnd of -1 means
  // nothing is selected, as in the first CheckSelRange case.
  void Select(int16_t current, int16_t end) {
    state.CurrentRow = current;
    state.SelectionEnd = end;
  }
};

TEST_F(ClipTest, CheckSelRange) {
  struct Case {
    int16_t current, end;
    std::u16string message;
    int16_t lo, hi;
  };
  // Row 5 lies past the last row. Row 2 is the second row of the circuit at row 1, so 2..3 starts
  // inside a circuit and 1..0 ends inside one. The accepted cases show the ends put in order: 3..1
  // becomes Lo 1, Hi 3.
  const Case cases[] = {
      {2, -1, u"範囲が選択されていません。", 0, 0},
      {3, 5, u"回路が存在しない行を選択しています。", 0, 0},
      {5, 3, u"回路が存在しない行を選択しています。", 0, 0},
      {5, 5, u"回路が存在しない行を選択しています。", 0, 0},
      {2, 3, u"回路の区切りで選択されていません。", 0, 0},  // starts on a circuit's second row
      {1, 0, u"回路の区切りで選択されていません。", 0, 0},  // ends on a two-row circuit's first row
      {3, 1, u"", 1, 3},
      {1, 3, u"", 1, 3},
      {0, 4, u"", 0, 4},
      {4, 4, u"", 4, 4},
  };
  for (const Case& c : cases) {
    Select(c.current, c.end);
    const SelRange range = CheckSelRange(state, program);
    EXPECT_EQ(range.Message, c.message) << c.current << ".." << c.end;
    // Lo and Hi are compared only for accepted ranges.
    if (range.Valid()) {
      EXPECT_EQ(range.Lo, c.lo);
      EXPECT_EQ(range.Hi, c.hi);
    }
  }
}

TEST_F(ClipTest, SelectingWithTheLineNumbersInEitherOrder) {
  DispLadder(state, program);
  // A plain press sets one end of the selection and a Shift press the other; both orders must give
  // the range 1..4.
  PressLineNumber(state, program, 4, {});
  PressLineNumber(state, program, 1, {.Shift = true});
  const SelRange down = CheckSelRange(state, program);
  PressLineNumber(state, program, 1, {});
  PressLineNumber(state, program, 4, {.Shift = true});
  const SelRange up = CheckSelRange(state, program);
  EXPECT_TRUE(down.Valid());
  EXPECT_EQ(std::make_pair(down.Lo, down.Hi), std::make_pair(up.Lo, up.Hi));
  EXPECT_EQ(std::make_pair(up.Lo, up.Hi), std::make_pair(int16_t{1}, int16_t{4}));
}

TEST_F(ClipTest, RefusedSelectionIsReportedAndChangesNothing) {
  // 2..3 starts inside a circuit, so cut and copy both refuse with the same warning. The selection
  // is kept and the clipboard file stays empty.
  Select(2, 3);
  const Rows before = RowTexts(program);
  EXPECT_EQ(CutSelection(state, program, port), Redraw{});
  EXPECT_EQ(CopySelection(state, program, port), Redraw{});
  EXPECT_EQ(port.messages(),
            (Rows{u"回路の区切りで選択されていません。", u"回路の区切りで選択されていません。"}));
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
  EXPECT_EQ(RowTexts(program), before);
  EXPECT_EQ(state.SelectionEnd, 3);
  EXPECT_EQ(ReadBytes(state.ClipPath), "");
}

TEST_F(ClipTest, CopyWritesTheClipboardFile) {
  // A fresh one-circuit program lets the whole file be compared byte for byte. It holds a type and
  // size header, then one line per cell of the row (symbol, four link letters, I/O text), then an
  // end marker and a sum line.
  program = LadderProgram();
  AppendCircuits(program, {1});
  Select(0, 0);
  EXPECT_EQ(CopySelection(state, program, port), Redraw{.Screen = true});
  EXPECT_EQ(ReadBytes(state.ClipPath),
            "#TYPE=CLP0\r\n#SIZE=1\r\nAUDNRM000\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\n"
            "CNNLRM100\r\n#END\r\n#SUM=4551\r\n");
  // Copy ends the selection and fills the in-memory clip; it neither marks the program modified
  // nor asks the user anything.
  EXPECT_EQ(state.SelectionEnd, -1);
  EXPECT_EQ(state.Clip.ClipRows, 1);
  EXPECT_FALSE(program.Modified);
  EXPECT_TRUE(port.log.empty());
}

TEST_F(ClipTest, CopyThenPasteTwiceInsertsTheRowsTwice) {
  const Rows before = RowTexts(program);
  Select(1, 2);
  CopySelection(state, program, port);
  // Row 3 is a circuit start, so each paste inserts the clip's two rows before it and leaves
  // CurrentRow on the first pasted row.
  state.CurrentRow = 3;
  PasteClip(state, program, port);
  PasteClip(state, program, port);
  EXPECT_EQ(RowTexts(program), (Rows{before[0], before[1], before[2], before[1], before[2],
                                     before[1], before[2], before[3], before[4]}));
  EXPECT_EQ(state.CurrentRow, 3);  // the first pasted row
  EXPECT_TRUE(program.Modified);
  EXPECT_EQ(port.messages(), (Rows{kAskPaste, kAskPaste}));
  EXPECT_EQ(port.log[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
}

TEST_F(ClipTest, CutRemovesTheRangeAfterTheFileHoldsIt) {
  const Rows before = RowTexts(program);
  // Selection 3..1 covers rows 1 to 3. After the cut only old rows 0 and 4 remain, CurrentRow
  // points at old row 4, and the file read back holds the three cut rows in order.
  Select(3, 1);
  state.TopRow = 2;
  EXPECT_EQ(CutSelection(state, program, port), Redraw{.Screen = true});
  EXPECT_EQ(RowTexts(program), (Rows{before[0], before[4]}));
  EXPECT_EQ(state.CurrentRow, 1);
  EXPECT_EQ(state.SelectionEnd, -1);
  EXPECT_EQ(state.TopRow, 2);  // not changed by the cut; the display pulls it back
  EXPECT_TRUE(program.Modified);
  EXPECT_EQ(port.messages(), Rows{kAskCut});
  EXPECT_EQ(port.log[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
  ClipBuffer clip;
  ASSERT_TRUE(ReadClipFile(clip, state.ClipPath));
  ASSERT_EQ(clip.ClipRows, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RowText(clip.Cells[i]), before[1 + i]);
}

TEST_F(ClipTest, CutOfTheLastCircuitsThenPasteAppends) {
  const Rows before = RowTexts(program);
  // Cutting rows 3 and 4 leaves three rows. TopRow 4 then lies past the end, so it is pulled back
  // to 3, the row after the last circuit. Pasting there at the end restores the original program.
  Select(3, 4);
  state.TopRow = 4;
  CutSelection(state, program, port);
  EXPECT_EQ(state.CurrentRow, 3);
  EXPECT_EQ(program.RowCount, 3);
  // The screen starts at the row after the last circuit, no longer beyond it.
  EXPECT_EQ(state.TopRow, 3);
  EXPECT_EQ(state.Screen.LineNumbers[0], (LineNumberBox{u"3", BoxColour::Cyan}));
  PasteClip(state, program, port);
  EXPECT_EQ(RowTexts(program), before);
}

TEST_F(ClipTest, CancelledCutChangesNothing) {
  const Rows before = RowTexts(program);
  Select(0, 0);
  // The scripted port answers the cut confirmation with Cancel, so nothing is written, removed or
  // deselected.
  port.answers = {Answer::Cancel};
  EXPECT_EQ(CutSelection(state, program, port), Redraw{});
  EXPECT_EQ(RowTexts(program), before);
  EXPECT_FALSE(program.Modified);
  EXPECT_EQ(state.SelectionEnd, 0);
  EXPECT_EQ(ReadBytes(state.ClipPath), "");
}

TEST_F(ClipTest, FailedClipboardWriteKeepsTheCutRows) {
  // Given a clipboard file that cannot be written, then the cut reports it and the
  // rows stay in the program: the file is their only way to a later paste.
  const Rows before = RowTexts(program);
  // A path inside a folder that does not exist makes the file write fail.
  state.ClipPath = temp.file("missing-folder/temp.clp");
  Select(1, 3);
  EXPECT_EQ(CutSelection(state, program, port), Redraw{});
  EXPECT_EQ(port.messages(), (Rows{kAskCut, u"クリップボード保存中に異常が発生しました。"}));
  EXPECT_EQ(port.log[1].icon, Icon::Warning);
  EXPECT_EQ(RowTexts(program), before);
  EXPECT_FALSE(program.Modified);
  EXPECT_EQ(state.CurrentRow, 1);
  EXPECT_EQ(state.SelectionEnd, 3);
}

TEST_F(ClipTest, FailedClipboardWriteAfterCopyIsReported) {
  // Unlike cut, copy clears the selection even when the file write fails.
  state.ClipPath = temp.file("missing-folder/temp.clp");
  Select(0, 0);
  CopySelection(state, program, port);
  EXPECT_EQ(port.messages(), Rows{u"クリップボード保存中に異常が発生しました。"});
  EXPECT_EQ(state.SelectionEnd, -1);
}

TEST_F(ClipTest, PasteRefusals) {
  const Rows before = RowTexts(program);
  struct Case {
    const char* label;
    std::function<void()> prepare;
    int16_t current;
    std::u16string message;
  };
  // Each case prepares the clipboard, sets CurrentRow and expects exactly one warning and an
  // unchanged program. A missing, emptied or damaged file gives one message, and a well-formed
  // file of no rows gives another. In the last case the copy succeeds, but row 2 is inside a
  // circuit, so there is no circuit start to paste before.
  const Case cases[] = {
      {"no clipboard file", [] {}, 0, u"ペーストできません。"},
      {"emptied clipboard file", [&] { EmptyClipFile(state.ClipPath); }, 0,
       u"ペーストできません。"},
      {"damaged clipboard file",
       [&] { WriteBytes(state.ClipPath, "#TYPE=CLP0\r\n#SIZE=0\r\n#END\r\n#SUM=1\r\n"); }, 0,
       u"ペーストできません。"},
      {"clipboard of no rows", [&] { WriteClipFile(ClipBuffer(), state.ClipPath, port); }, 0,
       u"バッファが空です。"},
      {"inside a circuit",
       [&] {
         Select(0, 0);
         CopySelection(state, program, port);
       },
       2, u"回路先頭を指定していません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.prepare();
    // The log is cleared after prepare, so the copy made in the last case leaves no entries to
    // compare.
    port.log.clear();
    state.CurrentRow = c.current;
    EXPECT_EQ(PasteClip(state, program, port), Redraw{});
    EXPECT_EQ(port.messages(), Rows{c.message});
    EXPECT_EQ(port.log[0].icon, Icon::Warning);
    EXPECT_EQ(RowTexts(program), before);
    EXPECT_EQ(state.CurrentRow, c.current);
  }
}

TEST_F(ClipTest, PasteAtTheRowLimit) {
  for (int clipRows : {1, 2}) {
    SCOPED_TRACE(clipRows);
    program = LadderProgram();
    AppendCircuits(program, {clipRows});
    Select(0, 0);
    if (clipRows == 2) state.SelectionEnd = 1;
    CopySelection(state, program, port);
    // The program holds 511 rows before the paste. A one-row clip brings it to 512 and is
    // accepted, while a two-row clip would reach 513 and is refused with the row-limit message
    // before any confirmation.
    AppendCircuits(program, std::vector<int>(511 - clipRows, 1));  // 511 rows in all
    port.log.clear();
    PasteClip(state, program, port);
    if (clipRows == 1) {
      EXPECT_EQ(program.RowCount, 512);
      EXPECT_EQ(port.messages(), Rows{kAskPaste});
    } else {
      EXPECT_EQ(program.RowCount, 511);
      EXPECT_EQ(port.messages(), Rows{u"回路行数が規定の範囲を超えています。"});
    }
  }
}

TEST_F(ClipTest, CancelledPasteOnlyMovesTheScreen) {
  const Rows before = RowTexts(program);
  Select(3, 3);
  CopySelection(state, program, port);
  state.CurrentRow = 4;
  state.TopRow = 0;
  state.SelectionEnd = 0;
  program = LadderProgram();
  AppendCircuits(program, std::vector<int>(12, 1));
  // The program is replaced by twelve one-row circuits, and the paste at row 10 is cancelled. No
  // rows are added, but the screen moves to start at row 10 and the selection ends.
  state.CurrentRow = 10;
  port.answers = {Answer::Cancel};
  EXPECT_EQ(PasteClip(state, program, port), Redraw{.Screen = true});
  EXPECT_EQ(state.TopRow, 10);
  EXPECT_EQ(state.SelectionEnd, -1);
  EXPECT_EQ(program.RowCount, 12);
  EXPECT_FALSE(program.Modified);
  EXPECT_EQ(state.Screen.LineNumbers[0], (LineNumberBox{u"10", BoxColour::Cyan}));
}

TEST_F(ClipTest, ClipCommandsDoNothingWhileSimulating) {
  // While a simulation runs, all three commands return with no redraw and put nothing in the log.
  state.Simulating = true;
  Select(0, 0);
  EXPECT_EQ(CopySelection(state, program, port), Redraw{});
  EXPECT_EQ(CutSelection(state, program, port), Redraw{});
  EXPECT_EQ(PasteClip(state, program, port), Redraw{});
  EXPECT_TRUE(port.log.empty());
}

}  // namespace
}  // namespace tavrin::testing
