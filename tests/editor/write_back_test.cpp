/*
 * Tests that writing the edit buffer back turns the drawn rows into program rows in the right
 * place and keeps the screen, the mode and the Modified flag in step. Each test fills `program`
 * with `AppendCircuits` and picks a row. It enters insert or change mode, draws into
 * `state.Buffer` with `Draw`, and then calls `WriteBack`, `ForcedWriteBack`, `DeleteCircuit` or
 * `ClearAllCircuits`. It compares `RowTexts(program)` with the rows from before and checks the
 * prompts recorded in `port.log`. `port.answers` decides each prompt, and an empty queue lets the
 * command go on, so a test queues `Cancel` only when it needs the refusal path. The row-limit
 * cases work out the 512-row total and the seven-row buffer height case by case.
 */
#include "editor/write_back.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "compiler/check_error.h"
#include "compiler/ladder_check.h"
#include "editor/display.h"
#include "editor/mode_commands.h"
#include "support/editor_fixture.h"

namespace tavrin::testing {
namespace {

using Cmd = SymbolCommand;
using Rows = std::vector<std::u16string>;

// Warning asked with OK/Cancel before an ordinary write back.
const std::u16string kAskWrite = u"現在表示の回路を書込後、読出モードに戻ります。";
// Information shown when an insert would pass the row limit; the next message is the same for a
// change.
const std::u16string kInsertLimit = u"回路行数が規定の範囲に達したため、これ以上挿入できません。";
const std::u16string kChangeLimit = u"回路行数が規定の範囲に達したため、これ以上変更できません。";

// The row the one-row drawing of OneRowCircuit() leaves in the program.
std::u16string OneRowText(std::u16string io, std::u16string coil) {
  // The caller passes device numbers in their stored three-digit form, so a contact drawn as "M5"
  // is compared as "M005". The single line step at column 1 is expected to fill columns 1 to 5 up
  // to the coil at column 6.
  return u"AUDNR/" + io + u" LNNLR LNNLR LNNLR LNNLR LNNLR CNNLR/" + coil;
}

std::vector<DrawStep> OneRowCircuit(std::u16string io, std::u16string coil) {
  return {{0, 0, Cmd::A, io}, {0, 1, Cmd::Line, u""}, {0, 6, Cmd::Coil, coil}};
}

// A circuit of |rows| rows: a contact and a coil in row 0, OR contacts below it.
std::vector<DrawStep> OrCircuit(int rows) {
  std::vector<DrawStep> steps = OneRowCircuit(u"M0", u"M1");
  for (int r = 1; r < rows; ++r) steps.push_back({r, 0, Cmd::OrA, u"M" + NumberText(r + 1)});
  return steps;
}

class WriteBackTest : public EditorTest {
 protected:
  // Slice `[from, from + count)` of the program's row texts; the caller keeps it within
  // `RowCount`.
  Rows ProgramRows(int from, int count) {
    Rows rows = RowTexts(program);
    return Rows(rows.begin() + from, rows.begin() + from + count);
  }
  // Reads the first `count` rows of the edit buffer across all `kColumns` cells into the same text
  // form, so they compare directly with program rows.
  Rows BufferRows(int count) {
    Rows rows;
    for (int r = 0; r < count; ++r) {
      LadderRow row;
      for (int c = 0; c < kColumns; ++c) row[c] = state.Buffer.At(r, c);
      rows.push_back(RowText(row));
    }
    return rows;
  }
};

TEST_F(WriteBackTest, InsertGoesInFrontOfTheWholeCircuit) {
  // The circuits start at rows 0, 1 (two rows) and 3.
  AppendCircuits(program, {1, 2, 1});
  const Rows before = RowTexts(program);
  state.CurrentRow = 2;  // the second row of the two-row circuit
  state.TopRow = 0;
  EnterInsertMode(state, program, port);
  Draw(OneRowCircuit(u"M5", u"M6"));
  // Only the messages of the write back itself are checked.
  port.log.clear();

  EXPECT_EQ(WriteBack(state, program, port), (Redraw{.Screen = true, .Menus = true}));

  EXPECT_EQ(RowTexts(program),
            (Rows{before[0], OneRowText(u"M005", u"M006"), before[1], before[2], before[3]}));
  EXPECT_EQ(state.CurrentRow, 2);  // the old circuit's first row, one row further down
  EXPECT_EQ(state.TopRow, 0);
  EXPECT_EQ(state.EditMode, EditorMode::Read);
  EXPECT_TRUE(program.Modified);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, kAskWrite);
  EXPECT_EQ(port.log[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
  EXPECT_EQ(state.Screen.Source, ScreenSource::Ladder);
}

TEST_F(WriteBackTest, InsertAfterTheLastCircuitAppendsAndMovesTheScreen) {
  // Ten one-row circuits fill rows 0 to 9, so row 10 lies past the last circuit.
  AppendCircuits(program, std::vector<int>(10, 1));
  state.CurrentRow = 10;
  state.TopRow = 0;
  EnterInsertMode(state, program, port);
  Draw(OneRowCircuit(u"M5", u"M6"));
  WriteBack(state, program, port);
  EXPECT_EQ(program.RowCount, 11);
  EXPECT_EQ(RowTexts(program)[10], OneRowText(u"M005", u"M006"));
  EXPECT_EQ(state.CurrentRow, 11);
  // The appended circuit pushes the current row to 11, off the seven rows shown from 0, so the
  // screen now starts at it.
  EXPECT_EQ(state.TopRow, 11);
}

// After an insert the current row (the old circuit's first row, pushed down) stays
// where it is on the screen while it is among the seven rows shown; one row further
// and the screen starts at it.
TEST_F(WriteBackTest, AnInsertKeepsTheCurrentRowOnTheScreen) {
  const struct {
    int16_t currentRow;
    int16_t topAfter;
  } cases[] = {{5, 0}, {6, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.currentRow);
    program = LadderProgram();
    AppendCircuits(program, std::vector<int>(10, 1));
    state.CurrentRow = c.currentRow;
    state.TopRow = 0;
    EnterInsertMode(state, program, port);
    Draw(OneRowCircuit(u"M5", u"M6"));
    WriteBack(state, program, port);
    EXPECT_EQ(state.CurrentRow, c.currentRow + 1);
    EXPECT_EQ(state.TopRow, c.topAfter);
  }
}

// `circuits` lists circuit heights in rows, `drawnRows` is the height of the drawn `OrCircuit`,
// and `rowCountAfter` is the expected total.
struct LimitCase {
  const char* label;
  std::vector<int> circuits;
  int16_t currentRow;
  bool insert;
  int drawnRows;
  bool accepted;
  int16_t rowCountAfter;
};

// Worked totals: 510 + 2 = 512 is accepted and 510 + 3 = 513 is refused. For {1, 3, 1}: 5 - 3 + 1
// = 3 and 5 - 3 + 5 = 7. The seven-row circuit gives 9 - 7 + 7 = 9. A changed eight-row circuit is
// refused whatever is drawn. For the built lists: 510 - 3 + 5 = 512 is accepted and 511 - 3 + 5 =
// 513 is refused.
const LimitCase kLimitCases[] = {
    {"insert two rows at 510", std::vector<int>(510, 1), 0, true, 2, true, 512},
    {"insert three rows at 510", std::vector<int>(510, 1), 0, true, 3, false, 510},
    {"change three rows into one", {1, 3, 1}, 2, false, 1, true, 3},
    {"change three rows into five", {1, 3, 1}, 1, false, 5, true, 7},
    // A circuit as tall as the buffer is held whole; one row more is not.
    {"change a seven-row circuit", {1, 7, 1}, 3, false, 7, true, 9},
    {"change an eight-row circuit", {1, 8, 1}, 3, false, 7, false, 10},
    {"change three into five up to 512",
     [] {
       std::vector<int> c(507, 1);
       c.insert(c.begin(), 3);
       return c;
     }(),
     0, false, 5, true, 512},
    {"change three into five past 512",
     [] {
       std::vector<int> c(508, 1);
       c.insert(c.begin(), 3);
       return c;
     }(),
     0, false, 5, false, 511},
};

TEST_F(WriteBackTest, RowLimitsOfInsertAndChange) {
  for (const LimitCase& c : kLimitCases) {
    SCOPED_TRACE(c.label);
    program = LadderProgram();
    // A fresh `EditorState` for each case, so it needs its clip path set again.
    state = EditorState();
    state.ClipPath = temp.file("temp.clp");
    AppendCircuits(program, c.circuits);
    const Rows before = RowTexts(program);
    state.CurrentRow = c.currentRow;
    if (c.insert) {
      EnterInsertMode(state, program, port);
    } else {
      EnterChangeMode(state, program);
      // Clears the buffer first, so it holds only the drawn `OrCircuit` and not the rows of the
      // circuit being changed.
      Draw({{0, 0, Cmd::ClearScr, u""}});
    }
    Draw(OrCircuit(c.drawnRows));
    const EditBuffer drawn = state.Buffer;
    // Read after the mode is entered, so it is the row the edit settled on.
    const int16_t h = state.CurrentRow;
    // For example, a change at `h` = 1 in {1, 3, 1} gives `after` = 4, so the old row 4 must
    // follow the five new rows at program row 6.
    const int after = c.insert ? h : GetNextCirc(program, h);  // where the rows after it begin
    port.log.clear();

    WriteBack(state, program, port);

    EXPECT_EQ(program.RowCount, c.rowCountAfter);
    if (c.accepted) {
      EXPECT_EQ(state.EditMode, EditorMode::Read);
      EXPECT_EQ(port.messages(), Rows{kAskWrite});
      EXPECT_EQ(ProgramRows(h, c.drawnRows), BufferRows(c.drawnRows));
      // Everything after the circuit moved as a block.
      EXPECT_EQ(ProgramRows(h + c.drawnRows, program.RowCount - h - c.drawnRows),
                Rows(before.begin() + after, before.end()));
      // An insert leaves the current row on the old circuit pushed down by the drawn height; a
      // change leaves it on the circuit's first row.
      EXPECT_EQ(state.CurrentRow, c.insert ? h + c.drawnRows : h);
    } else {
      EXPECT_EQ(state.EditMode, c.insert ? EditorMode::Insert : EditorMode::Change);
      EXPECT_EQ(RowTexts(program), before);
      // A refused write back keeps the drawing and the mode, so editing can continue.
      EXPECT_EQ(state.Buffer, drawn);
      ASSERT_EQ(port.log.size(), 1u);
      EXPECT_EQ(port.log[0].text, c.insert ? kInsertLimit : kChangeLimit);
      EXPECT_EQ(port.log[0].icon, Icon::Information);
      EXPECT_FALSE(program.Modified);
    }
  }
}

TEST_F(WriteBackTest, ChangeOfACircuitTallerThanTheBufferIsRefused) {
  // Given a nine-row circuit from a foreign file, the buffer shows its first seven
  // rows; writing them back would drop the other two, so the change is refused.
  AppendCircuits(program, {9, 1});
  const Rows before = RowTexts(program);
  EnterChangeMode(state, program);
  // The buffer's last row, row 6, holds the circuit's seventh row, so the buffer was filled to its
  // height.
  EXPECT_EQ(state.Buffer.At(6, 0).IoText, u"M000");
  // Both write-back functions share a signature, so the same refusal is checked for each.
  for (Redraw (*write)(EditorState&, LadderProgram&, UserPort&) : {WriteBack, ForcedWriteBack}) {
    port.log.clear();
    EXPECT_EQ(write(state, program, port), Redraw{});
    EXPECT_EQ(port.messages(), Rows{kChangeLimit});
    EXPECT_EQ(RowTexts(program), before);
    EXPECT_EQ(state.EditMode, EditorMode::Change);
  }
}

TEST_F(WriteBackTest, RowsBelowTheCircuitAreNotWritten) {
  AppendCircuits(program, {1});
  state.CurrentRow = 1;
  EnterInsertMode(state, program, port);
  Draw(OneRowCircuit(u"M5", u"M6"));
  // Row 3 is not connected to the circuit above it.
  Draw({{3, 0, Cmd::A, u"M7"}});
  port.answers = {Answer::Ok};
  // The forced write back appends only the circuit's own row after the existing one.
  ForcedWriteBack(state, program, port);
  EXPECT_EQ(program.RowCount, 2);
  EXPECT_EQ(RowTexts(program)[1], OneRowText(u"M005", u"M006"));
}

TEST_F(WriteBackTest, FailedTranslationShowsTheFaultyCellThenTheError) {
  AppendCircuits(program, {1});
  EnterInsertMode(state, program, port);
  Draw(OneRowCircuit(u"", u"M6"));  // the contact is left without a number
  // The cursor starts away from the faulty cell, so moving it there is visible.
  state.Buffer.CursorRow = 4;
  state.Buffer.CursorCol = 4;
  std::vector<std::pair<size_t, ScreenImage>> shown;  // messages so far, screen
  // Records how many messages had been logged each time the screen was shown, which gives the
  // order of drawing and messages.
  const Connection screen =
      state.ScreenShown.connect([&] { shown.emplace_back(port.log.size(), state.Screen); });
  port.log.clear();

  EXPECT_EQ(WriteBack(state, program, port), Redraw{.Screen = true});

  EXPECT_EQ(state.EditMode, EditorMode::Insert);
  EXPECT_EQ(program.RowCount, 1);
  EXPECT_FALSE(program.Modified);
  EXPECT_EQ(state.Buffer.ErrorCode, 112);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, CheckErrorMessage(112));
  EXPECT_EQ(port.log[0].icon, Icon::Information);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, 0u);  // drawn before the message
  EXPECT_EQ(shown[0].second.CursorRow, 0);
  EXPECT_EQ(shown[0].second.CursorCol, 0);
  // The cell at screen index 0, the contact without a number, is what the shown image has under
  // the cursor.
  EXPECT_EQ(shown[0].second.Cells[0].Sym, Picture::ICN_AR);
}

TEST_F(WriteBackTest, CancelKeepsEditing) {
  AppendCircuits(program, {1});
  EnterInsertMode(state, program, port);
  Draw(OneRowCircuit(u"M5", u"M6"));
  // Only the first prompt is cancelled. With the queue empty, the second write back is accepted
  // and appends the circuit.
  port.answers = {Answer::Cancel};
  EXPECT_EQ(WriteBack(state, program, port), Redraw{.Screen = true});
  EXPECT_EQ(state.EditMode, EditorMode::Insert);
  EXPECT_EQ(program.RowCount, 1);
  EXPECT_FALSE(program.Modified);
  EXPECT_EQ(WriteBack(state, program, port).Menus, true);
  EXPECT_EQ(program.RowCount, 2);
}

TEST_F(WriteBackTest, WriteBackDoesNothingInReadMode) {
  AppendCircuits(program, {1});
  EXPECT_EQ(WriteBack(state, program, port), Redraw{});
  EXPECT_TRUE(port.log.empty());
  EXPECT_EQ(program.RowCount, 1);
}

TEST_F(WriteBackTest, LiftedContactLeavesARowTheLadderCheckRefuses) {
  // Given a contact in row 1 reached by links around an empty cell of row 0, the
  // translation lifts it into row 0; n was taken before, so the emptied row is
  // written too and stands as a circuit of its own.
  EnterInsertMode(state, program, port);
  Draw({{0, 0, Cmd::A, u"M0"},
        {0, 2, Cmd::Line, u""},
        {0, 6, Cmd::Coil, u"M9"},
        {1, 1, Cmd::A, u"M1"},
        {0, 1, Cmd::LeftDown, u""},
        {0, 2, Cmd::LeftDown, u""}});
  WriteBack(state, program, port);
  ASSERT_EQ(program.RowCount, 2);
  // The emptied second row is written as a row of its own.
  EXPECT_EQ(RowTexts(program)[1], u"SUDNN SNNNN SNNNN SNNNN SNNNN SNNNN SNNNN");
  EXPECT_EQ(RunLadderCheck(program, false, {}).Code, 122);
}

TEST_F(WriteBackTest, ForcedWriteBackWritesWhatTheTranslationRefuses) {
  AppendCircuits(program, std::vector<int>(20, 1));
  // Row 15 is far below the seven rows shown from the top.
  state.CurrentRow = 15;
  EnterInsertMode(state, program, port);
  // The contact has no number, the case that makes ordinary translation fail.
  Draw(OneRowCircuit(u"", u"M6"));
  Draw({{2, 3, Cmd::A, u"M9"}});  // not written: below the circuit's last row
  port.log.clear();
  EXPECT_EQ(ForcedWriteBack(state, program, port), (Redraw{.Screen = true, .Menus = true}));
  EXPECT_EQ(program.RowCount, 21);
  // The contact is stored without an I/O text, which is how the translation's refusal is
  // overridden.
  EXPECT_EQ(RowTexts(program)[15], u"AUDNR LNNLR LNNLR LNNLR LNNLR LNNLR CNNLR/M006");
  EXPECT_EQ(state.CurrentRow, 16);
  EXPECT_EQ(state.TopRow, 0);  // not moved to the current row
  EXPECT_TRUE(program.Modified);
  EXPECT_EQ(state.EditMode, EditorMode::Read);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, u"現在表示の回路を強制的に書込後、読出モードに戻ります。");
  EXPECT_EQ(port.log[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
}

TEST_F(WriteBackTest, ForcedWriteBackIsRefusedInReadMode) {
  EXPECT_EQ(ForcedWriteBack(state, program, port), Redraw{});
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, u"読出モードでは実行できません。");
  EXPECT_EQ(port.log[0].icon, Icon::Information);
}

TEST_F(WriteBackTest, ForcedWriteBackKeepsTheRowLimit) {
  // 511 rows plus the two drawn rows would make 513, so even the forced write back refuses.
  AppendCircuits(program, std::vector<int>(511, 1));
  EnterInsertMode(state, program, port);
  Draw(OrCircuit(2));
  port.log.clear();
  EXPECT_EQ(ForcedWriteBack(state, program, port), Redraw{});
  EXPECT_EQ(port.messages(), Rows{kInsertLimit});
  EXPECT_EQ(program.RowCount, 511);
}

TEST_F(WriteBackTest, DeleteShowsTheCircuitAsksAndRemovesIt) {
  AppendCircuits(program, {1, 2, 1});
  const Rows before = RowTexts(program);
  state.CurrentRow = 2;
  // The selection covers the circuit being deleted.
  state.SelectionEnd = 3;  // the rows it selected are gone
  std::vector<ScreenImage> shown;
  std::vector<std::u16string> modes;
  const Connection screen = state.ScreenShown.connect([&] { shown.push_back(state.Screen); });
  const Connection menus =
      state.MenusChanged.connect([&] { modes.push_back(state.Menus.ModeText); });

  EXPECT_EQ(DeleteCircuit(state, program, port), (Redraw{.Screen = true, .Menus = true}));

  // The confirmation screen: the circuit in change mode, its program rows numbered.
  ASSERT_EQ(shown.size(), 3u);  // the buffer, its row numbers, then the ladder again
  const ScreenImage& confirm = shown[1];
  EXPECT_EQ(confirm.Source, ScreenSource::EditBuf);
  // The boxes show the circuit's program rows, 1 and 2; the box below them is blank and white.
  EXPECT_EQ(confirm.LineNumbers[0], (LineNumberBox{u"1", BoxColour::Cyan}));
  EXPECT_EQ(confirm.LineNumbers[1], (LineNumberBox{u"2", BoxColour::Cyan}));
  EXPECT_EQ(confirm.LineNumbers[2], (LineNumberBox{u"", BoxColour::White}));
  // With seven cells per row, index 7 is row 1, column 0 of the buffer, which holds the circuit's
  // second row.
  EXPECT_EQ(confirm.Cells[7].IoText, u"M000");
  EXPECT_EQ(modes, (Rows{u"変更ﾓｰﾄﾞ", u"読出ﾓｰﾄﾞ"}));
  EXPECT_EQ(port.messages(), Rows{u"現在表示している回路を削除します。"});
  EXPECT_EQ(port.log[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(port.log[0].icon, Icon::Warning);

  EXPECT_EQ(RowTexts(program), (Rows{before[0], before[3]}));
  // The row after the deleted circuit, the old row 3, moved up to row 1 and is now current.
  EXPECT_EQ(state.CurrentRow, 1);
  EXPECT_EQ(state.SelectionEnd, -1);
  EXPECT_EQ(state.EditMode, EditorMode::Read);
  EXPECT_TRUE(program.Modified);
}

TEST_F(WriteBackTest, DeleteCancelledKeepsTheCircuitCurrent) {
  AppendCircuits(program, {1, 2, 1});
  state.CurrentRow = 2;
  state.SelectionEnd = 3;
  port.answers = {Answer::Cancel};
  DeleteCircuit(state, program, port);
  EXPECT_EQ(program.RowCount, 4);
  // Even when cancelled, the current row moves to the circuit's first row, while the selection
  // stays.
  EXPECT_EQ(state.CurrentRow, 1);
  EXPECT_EQ(state.SelectionEnd, 3);
  EXPECT_EQ(state.EditMode, EditorMode::Read);
  EXPECT_FALSE(program.Modified);
}

TEST_F(WriteBackTest, DeletingTheLastCircuitLeavesTheRowAfterIt) {
  AppendCircuits(program, {1, 2});
  state.CurrentRow = 1;
  DeleteCircuit(state, program, port);
  EXPECT_EQ(program.RowCount, 1);
  // The current row now lies past the last circuit, so a second delete has no circuit and is
  // refused with a warning.
  EXPECT_EQ(state.CurrentRow, 1);
  port.log.clear();
  EXPECT_EQ(DeleteCircuit(state, program, port), Redraw{});
  EXPECT_EQ(port.messages(), Rows{u"回路が指定されていません。"});
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
  EXPECT_EQ(state.EditMode, EditorMode::Read);
}

TEST_F(WriteBackTest, ClearAllKeepsTheComments) {
  AppendCircuits(program, {1, 2});
  program.Comments[0] = {u"M000", u"ｽﾀｰﾄ"};
  program.CommentCount = 1;
  program.ProgramComment = u"memo\r\n";
  state.CurrentRow = 2;
  state.TopRow = 1;
  state.SelectionEnd = 0;
  // The first clear is cancelled; with the queue empty the second clear goes ahead.
  port.answers = {Answer::Cancel};
  ClearAllCircuits(state, program, port);
  EXPECT_EQ(program.RowCount, 3);
  ClearAllCircuits(state, program, port);
  EXPECT_EQ(port.messages(), (Rows{u"全回路をクリアします。", u"全回路をクリアします。"}));
  EXPECT_EQ(program.RowCount, 0);
  // A row that held a circuit cell is reset to a default cell.
  EXPECT_EQ(program.Cells[1][0], LadderCell{});
  EXPECT_EQ(program.CommentCount, 1);
  EXPECT_EQ(program.Comments[0], (CommentEntry{u"M000", u"ｽﾀｰﾄ"}));
  EXPECT_EQ(program.ProgramComment, u"memo\r\n");
  EXPECT_TRUE(program.Modified);
  EXPECT_EQ(state.CurrentRow, 0);
  EXPECT_EQ(state.TopRow, 0);
  EXPECT_EQ(state.SelectionEnd, -1);
}

}  // namespace
}  // namespace tavrin::testing
