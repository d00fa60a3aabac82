/*
 * Tests the editor's mode changes and its input handling. Entering insert or change mode fills the
 * edit buffer, and change mode first moves to the start of the circuit; cancel asks before
 * leaving. In read mode the keys move the current row, the selection end and the top row. In the
 * edit modes the arrow keys wrap the cursor around the seven-by-seven buffer and mouse clicks
 * place it. The line-number boxes select rows, and the scroll bar sets the top row. Each handler
 * returns a Redraw that says what to repaint and which popup menu to open.
 */
#include <gtest/gtest.h>

#include "commands/grid_input.h"
#include "editor/display.h"
#include "editor/mode_commands.h"
#include "support/editor_fixture.h"

namespace tavrin::testing {
namespace {

// In the edit modes the seven line-number boxes show "+0" to "+6" in cyan.
std::vector<LineNumberBox> EditRowBoxes() {
  std::vector<LineNumberBox> boxes;
  for (char16_t i = u'0'; i <= u'6'; ++i)
    boxes.push_back({std::u16string{u'+', i}, BoxColour::Cyan});
  return boxes;
}

// The screen's line-number boxes are copied so they can be compared as a whole.
std::vector<LineNumberBox> Boxes(const EditorState& state) {
  return {state.Screen.LineNumbers.begin(), state.Screen.LineNumbers.end()};
}

// Insert mode keeps CurrentRow and replaces the whole buffer with an empty one that has the left
// rail, wiping the cell placed at (1,1) beforehand.
TEST_F(EditorTest, InsertModeStartsAnEmptyCircuitWithTheRail) {
  AppendCircuits(program, {1, 2});
  state.CurrentRow = 2;
  state.Buffer.At(1, 1) = MakeCell(u'A');
  const Redraw redraw = EnterInsertMode(state, program, port);
  EXPECT_EQ(redraw, (Redraw{.Screen = true, .Menus = true}));
  EXPECT_EQ(state.EditMode, EditorMode::Insert);
  EXPECT_EQ(state.CurrentRow, 2);  // kept: the new circuit goes in front of its circuit
  EditBuffer rail;
  ClearEditBuf(rail);
  SetLeftBus(rail);
  EXPECT_EQ(state.Buffer, rail);
  EXPECT_EQ(Boxes(state), EditRowBoxes());
  EXPECT_TRUE(state.Screen.CursorShown);
  EXPECT_TRUE(port.log.empty());
}

// At 512 rows insert mode is refused with a warning and the mode stays read; at 511 it is still
// allowed.
TEST_F(EditorTest, InsertModeIsRefusedAtFullProgram) {
  program.RowCount = 512;
  EXPECT_EQ(EnterInsertMode(state, program, port), Redraw{});
  EXPECT_EQ(state.EditMode, EditorMode::Read);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, u"回路行数が規定の範囲に達したため、これ以上挿入できません。");
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
  EXPECT_EQ(port.log[0].buttons, Buttons::Ok);
  program.RowCount = 511;
  EnterInsertMode(state, program, port);
  EXPECT_EQ(state.EditMode, EditorMode::Insert);
}

// Worked layout: circuits of 1, 3 and 1 rows occupy rows 0, 1-3 and 4. From row 3 the editor moves
// to 1 and copies program rows 1-3 into buffer rows 0-2.
TEST_F(EditorTest, ChangeModeLoadsTheWholeCircuitFromItsFirstRow) {
  AppendCircuits(program, {1, 3, 1});
  state.CurrentRow = 3;  // the last row of the three-row circuit
  EnterChangeMode(state, program);
  EXPECT_EQ(state.EditMode, EditorMode::Change);
  EXPECT_EQ(state.CurrentRow, 1);
  for (int r = 0; r < 3; ++r) {
    LadderRow row;
    for (int c = 0; c < 7; ++c) row[c] = state.Buffer.At(r, c);
    EXPECT_EQ(row, program.Cells[1 + r]);
  }
  EXPECT_EQ(state.Buffer.At(3, 1), LadderCell{});
  EXPECT_EQ(state.Buffer.At(3, 0), MakeCell(u'S', u"UD"));  // the rail runs on
  EXPECT_EQ(Boxes(state), EditRowBoxes());
}

// A single two-row circuit fills rows 0-1, so row 2 lies past the end. The buffer is then the
// empty one with the rail, and CurrentRow stays 2.
TEST_F(EditorTest, ChangeModeAfterTheLastCircuitIsAnEmptyBuffer) {
  AppendCircuits(program, {2});
  state.CurrentRow = 2;
  EnterChangeMode(state, program);
  EXPECT_EQ(state.EditMode, EditorMode::Change);
  EXPECT_EQ(state.CurrentRow, 2);
  EditBuffer rail;
  ClearEditBuf(rail);
  SetLeftBus(rail);
  EXPECT_EQ(state.Buffer, rail);
}

// The first cancel uses the queued Cancel and stays in change mode. For the second no answer is
// queued, and the scripted port lets it go ahead to read mode on the same row.
TEST_F(EditorTest, CancelAsksAndKeepsTheProgramView) {
  AppendCircuits(program, {1, 1});
  state.CurrentRow = 1;
  EnterChangeMode(state, program);
  port.answers = {Answer::Cancel};
  EXPECT_EQ(CancelEdit(state, program, port), Redraw{});
  EXPECT_EQ(state.EditMode, EditorMode::Change);
  EXPECT_EQ(CancelEdit(state, program, port), (Redraw{.Screen = true, .Menus = true}));
  EXPECT_EQ(state.EditMode, EditorMode::Read);
  EXPECT_EQ(state.CurrentRow, 1);
  EXPECT_EQ(state.Screen.Source, ScreenSource::Ladder);
  ASSERT_EQ(port.log.size(), 2u);
  EXPECT_EQ(port.log[0].text,
            u"挿入・変更を中止して、読出モードに戻ります。\r\n\r\n（ラダー図は変化しません。）");
  EXPECT_EQ(port.log[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
  // In read mode there is nothing to cancel.
  EXPECT_EQ(CancelEdit(state, program, port), Redraw{});
  EXPECT_EQ(port.log.size(), 2u);
}

// Simulating blocks insert mode and the line-number double click. In insert mode, change mode is
// refused and the mode stays insert.
TEST_F(EditorTest, ModesCannotBeEnteredFromAnEditModeOrWhileSimulating) {
  AppendCircuits(program, {1});
  state.Simulating = true;
  EXPECT_EQ(EnterInsertMode(state, program, port), Redraw{});
  EXPECT_EQ(DoubleClickLineNumber(state, program), Redraw{});
  EXPECT_EQ(state.EditMode, EditorMode::Read);
  state.Simulating = false;
  EnterInsertMode(state, program, port);
  EXPECT_EQ(EnterChangeMode(state, program), Redraw{});
  EXPECT_EQ(state.EditMode, EditorMode::Insert);
}

// Given a program of 20 one-row circuits, keys move CurrentRow / SelectionEnd and TopRow.
struct KeyCase {
  const char* label;
  int16_t top, current, selectionEnd;
  GridKey key;
  KeyModifiers modifiers;
  int16_t topAfter, currentAfter, selectionEndAfter;
  PopupMenu popup;
};

// The screen shows seven rows, so with top 3 a move from 9 to 10 scrolls the top to 4. Shift moves
// SelectionEnd rather than CurrentRow, and the view follows it. Down stops at row 20, one past the
// last of the 20 rows; Ctrl and Alt make the arrows do nothing.
const KeyCase kReadKeys[] = {
    {"up", 3, 5, -1, GridKey::Up, {}, 3, 4, -1, PopupMenu::None},
    {"up to the top row", 3, 3, -1, GridKey::Up, {}, 2, 2, -1, PopupMenu::None},
    {"up stops at row 0", 0, 0, -1, GridKey::Up, {}, 0, 0, -1, PopupMenu::None},
    {"up from below the screen", 0, 12, -1, GridKey::Up, {}, 11, 11, -1, PopupMenu::None},
    {"up clears the selection", 3, 5, 8, GridKey::Up, {}, 3, 4, -1, PopupMenu::None},
    {"down", 3, 5, -1, GridKey::Down, {}, 3, 6, -1, PopupMenu::None},
    {"down past the screen", 3, 9, -1, GridKey::Down, {}, 4, 10, -1, PopupMenu::None},
    {"down stops at the row after the last",
     14,
     20,
     -1,
     GridKey::Down,
     {},
     14,
     20,
     -1,
     PopupMenu::None},
    {"shift down starts a selection",
     3,
     5,
     -1,
     GridKey::Down,
     {.Shift = true},
     3,
     5,
     6,
     PopupMenu::None},
    {"shift down moves the selection off the screen",
     3,
     5,
     9,
     GridKey::Down,
     {.Shift = true},
     4,
     5,
     10,
     PopupMenu::None},
    {"shift up stops at row 0", 0, 2, 0, GridKey::Up, {.Shift = true}, 0, 2, 0, PopupMenu::None},
    {"ctrl up does nothing", 3, 5, -1, GridKey::Up, {.Ctrl = true}, 3, 5, -1, PopupMenu::None},
    {"alt down does nothing", 3, 5, 7, GridKey::Down, {.Alt = true}, 3, 5, 7, PopupMenu::None},
    {"left does nothing", 3, 5, -1, GridKey::Left, {}, 3, 5, -1, PopupMenu::None},
    {"enter opens the edit menu", 3, 5, -1, GridKey::Enter, {}, 3, 5, -1, PopupMenu::Edit},
    {"esc with a selection clears it", 3, 5, 7, GridKey::Escape, {}, 3, 5, -1, PopupMenu::None},
    {"esc without one opens the file menu",
     3,
     5,
     -1,
     GridKey::Escape,
     {},
     3,
     5,
     -1,
     PopupMenu::File},
};

TEST_F(EditorTest, ReadModeKeysMoveRowsAndSelection) {
  AppendCircuits(program, std::vector<int>(20, 1));
  for (const KeyCase& c : kReadKeys) {
    SCOPED_TRACE(c.label);
    state.TopRow = c.top;
    state.CurrentRow = c.current;
    state.SelectionEnd = c.selectionEnd;
    const Redraw redraw = PressKey(state, program, c.key, c.modifiers);
    EXPECT_EQ(state.TopRow, c.topAfter);
    EXPECT_EQ(state.CurrentRow, c.currentAfter);
    EXPECT_EQ(state.SelectionEnd, c.selectionEndAfter);
    EXPECT_EQ(redraw.Popup, c.popup);
  }
}

TEST_F(EditorTest, EnterWhileSimulatingOpensTheSimulationMenu) {
  state.Simulating = true;
  EXPECT_EQ(PressKey(state, program, GridKey::Enter, {}).Popup, PopupMenu::Sim);
}

// The cursor wraps around the seven rows and columns: up from row 0 goes to 6, and left from
// column 0 goes to 6. Ctrl and Shift still move the cursor in edit mode, an Other key moves
// nothing and asks for no redraw, Enter opens the symbol popup and Escape the edit popup.
TEST_F(EditorTest, EditModeKeysMoveTheCursorWithWrapping) {
  EnterInsertMode(state, program, port);
  struct Case {
    int16_t row, col;
    GridKey key;
    KeyModifiers modifiers;
    int16_t rowAfter, colAfter;
  };
  const Case cases[] = {
      {0, 3, GridKey::Up, {}, 6, 3},
      {6, 3, GridKey::Down, {}, 0, 3},
      {2, 0, GridKey::Left, {}, 2, 6},
      {2, 6, GridKey::Right, {}, 2, 0},
      {2, 2, GridKey::Up, {.Ctrl = true}, 1, 2},
      {2, 2, GridKey::Down, {.Shift = true}, 3, 2},
      {2, 2, GridKey::Other, {}, 2, 2},
  };
  for (const Case& c : cases) {
    state.Buffer.CursorRow = c.row;
    state.Buffer.CursorCol = c.col;
    const Redraw redraw = PressKey(state, program, c.key, c.modifiers);
    EXPECT_EQ(state.Buffer.CursorRow, c.rowAfter);
    EXPECT_EQ(state.Buffer.CursorCol, c.colAfter);
    EXPECT_EQ(redraw.Screen, c.key != GridKey::Other);
    if (redraw.Screen) {
      EXPECT_EQ(state.Screen.CursorRow, c.rowAfter);
      EXPECT_EQ(state.Screen.CursorCol, c.colAfter);
    }
  }
  EXPECT_EQ(PressKey(state, program, GridKey::Enter, {}).Popup, PopupMenu::Sym);
  EXPECT_EQ(PressKey(state, program, GridKey::Escape, {}).Popup, PopupMenu::Edit);
}

// Cells are numbered row times 7 plus column, so 17 is row 2, column 3. 49 lies past the last cell
// (48) and does nothing, and in read mode every cell action does nothing.
TEST_F(EditorTest, MouseOnCellsActsOnlyInTheEditModes) {
  EXPECT_EQ(ClickCell(state, program, 17), Redraw{});
  EXPECT_EQ(DoubleClickSymbol(state), Redraw{});
  EXPECT_EQ(RightReleaseSymbol(state), Redraw{});
  EnterInsertMode(state, program, port);
  EXPECT_EQ(ClickCell(state, program, 17), Redraw{.Screen = true});
  EXPECT_EQ(state.Buffer.CursorRow, 2);
  EXPECT_EQ(state.Buffer.CursorCol, 3);
  EXPECT_EQ(DoubleClickSymbol(state).Popup, PopupMenu::Sym);
  EXPECT_EQ(RightReleaseSymbol(state).Popup, PopupMenu::Edit);
  EXPECT_EQ(ClickCell(state, program, 49), Redraw{});
}

// With 10 one-row circuits and the top at 6, the boxes show 6 to 10 and then two empty ones. So
// box 3 selects row 9 and Shift on box 1 sets SelectionEnd to 7, while Ctrl and Shift+Alt presses
// change nothing.
TEST_F(EditorTest, LineNumberPresses) {
  AppendCircuits(program, std::vector<int>(10, 1));
  state.TopRow = 6;
  state.CurrentRow = 7;
  DispLadder(state, program);  // boxes 6 .. 10, then two empty ones
  PressLineNumber(state, program, 3, {});
  EXPECT_EQ(state.CurrentRow, 9);
  EXPECT_EQ(state.SelectionEnd, -1);
  PressLineNumber(state, program, 1, {.Shift = true});
  EXPECT_EQ(state.SelectionEnd, 7);
  EXPECT_EQ(state.CurrentRow, 9);
  PressLineNumber(state, program, 0, {.Ctrl = true});
  PressLineNumber(state, program, 0, {.Shift = true, .Alt = true});
  EXPECT_EQ(state.SelectionEnd, 7);
  EXPECT_EQ(state.CurrentRow, 9);
  // An empty box reads as row 0.
  PressLineNumber(state, program, 6, {});
  EXPECT_EQ(state.CurrentRow, 0);
  EXPECT_EQ(state.SelectionEnd, -1);
  EXPECT_EQ(RightReleaseLineNumber(state).Popup, PopupMenu::Edit);
}

// Box 2 shows row 2, the second row of the two-row circuit at rows 1-2. The double click enters
// change mode at row 1, and after that a line-number press does nothing.
TEST_F(EditorTest, DoubleClickOnALineNumberEntersChangeMode) {
  AppendCircuits(program, {1, 2});
  DispLadder(state, program);
  PressLineNumber(state, program, 2, {});  // the press that comes with the double click
  DoubleClickLineNumber(state, program);
  EXPECT_EQ(state.EditMode, EditorMode::Change);
  EXPECT_EQ(state.CurrentRow, 1);
  EXPECT_EQ(PressLineNumber(state, program, 0, {}), Redraw{});
  EXPECT_EQ(RightReleaseLineNumber(state).Popup, PopupMenu::Edit);
}

// ScrollTo sets both TopRow and the scroll bar position and redraws, so the first box then shows
// the new top row.
TEST_F(EditorTest, ScrollBarSetsTheTopRow) {
  AppendCircuits(program, std::vector<int>(10, 1));
  ScrollTo(state, program, 4);
  EXPECT_EQ(state.TopRow, 4);
  EXPECT_EQ(state.Screen.ScrollPosition, 4);
  EXPECT_EQ(state.Screen.LineNumbers[0].Text, u"4");
}

}  // namespace
}  // namespace tavrin::testing
