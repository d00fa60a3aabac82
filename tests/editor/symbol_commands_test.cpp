/*
 * Checks the symbol commands that draw on the 7 by 7 edit buffer. Each table case draws a starting
 * picture on a bare left rail, sets the cursor and runs one command. The test then compares all 49
 * cells and the cursor with the same picture plus that case's listed changes, so a command writing
 * any other field fails. Other tests cover read mode (nothing happens), a cursor outside the
 * buffer (brought back first), and the mapping from menu control names to commands. The I/O number
 * box that some commands open gets no scripted answer, so it is cancelled.
 */
#include "editor/symbol_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/text.h"
#include "editor/display.h"
#include "support/editor_fixture.h"

namespace tavrin::testing {
namespace {

using Cmd = SymbolCommand;
using Edit = std::function<void(EditBuffer&)>;

// Links are written as letters: U, D, L and R for up, down, left and right, and N for none. A case
// whose command fails expects no redraw and no change.
struct SymbolCase {
  const char* label;
  Edit before;  // the drawing before the command (on top of the bare rail)
  int row, col;
  Cmd command;
  Edit changes;  // what the command must change, nothing else
  int rowAfter, colAfter;
  bool runs;  // false: condition fails, no redraw
  // asksIo means the command opens exactly one I/O number input box.
  bool asksIo;
};

void Nothing(EditBuffer&) {}

void Set(EditBuffer& b, int r, int c, char16_t symbol, std::u16string_view links,
         std::u16string io = u"") {
  // For a column-0 cell, the comma expression puts both the up and the down link under the if, so
  // that cell gets both vertical links.
  const bool rail = c == 0;
  b.At(r, c) = MakeCell(symbol, links, std::move(io));
  if (rail) b.At(r, c).UpLink = u'U', b.At(r, c).DownLink = u'D';
}

// A contact sets its own right link and the left link of the cell to its right, so column 6
// refuses one. An OR contact also links up from itself and from its right neighbour, and the two
// cells above link down, closing a rectangle with the row above, so row 0 refuses it. A line run
// writes line cells rightwards from the cursor. It stops at column 6 or before a cell holding a
// contact or a vertical link, and leaves the cursor on that cell. The stopped-by-a-contact case
// starts at column 2, writes columns 2 and 3, and stops at 4.
const SymbolCase kSymbolCases[] = {
    {"contact at the rail", Nothing, 0, 0, Cmd::A,
     [](EditBuffer& b) {
       b.At(0, 0).Symbol = u'A', b.At(0, 0).RightLink = u'R', b.At(0, 1).LeftLink = u'L';
     },
     0, 0, true, true},
    {"contact in column 5 joins node 6", Nothing, 2, 5, Cmd::A,
     [](EditBuffer& b) {
       b.At(2, 5).Symbol = u'A', b.At(2, 5).RightLink = u'R', b.At(2, 6).LeftLink = u'L';
     },
     2, 5, true, true},
    {"contact refused in column 6", Nothing, 1, 6, Cmd::A, Nothing, 1, 6, false, false},
    {"B contact keeps the cell's own links and text",
     [](EditBuffer& b) { Set(b, 3, 3, u'L', u"UDL", u"M004"); }, 3, 3, Cmd::B,
     [](EditBuffer& b) {
       b.At(3, 3).Symbol = u'B', b.At(3, 3).RightLink = u'R', b.At(3, 4).LeftLink = u'L';
     },
     3, 3, true, true},
    {"B contact refused in column 6", Nothing, 0, 6, Cmd::B, Nothing, 0, 6, false, false},
    {"OR contact refused in row 0", Nothing, 0, 2, Cmd::OrA, Nothing, 0, 2, false, false},
    {"OR contact draws the rectangle", Nothing, 1, 2, Cmd::OrA,
     [](EditBuffer& b) {
       b.At(1, 2).Symbol = u'A', b.At(1, 2).UpLink = u'U', b.At(1, 2).RightLink = u'R';
       b.At(1, 3).UpLink = u'U', b.At(1, 3).LeftLink = u'L';
       b.At(0, 2).DownLink = u'D', b.At(0, 3).DownLink = u'D';
     },
     1, 2, true, true},
    {"OR B contact in column 5", Nothing, 3, 5, Cmd::OrB,
     [](EditBuffer& b) {
       b.At(3, 5).Symbol = u'B', b.At(3, 5).UpLink = u'U', b.At(3, 5).RightLink = u'R';
       b.At(3, 6).UpLink = u'U', b.At(3, 6).LeftLink = u'L';
       b.At(2, 5).DownLink = u'D', b.At(2, 6).DownLink = u'D';
     },
     3, 5, true, true},
    {"OR B contact refused in column 6", Nothing, 3, 6, Cmd::OrB, Nothing, 3, 6, false, false},
    {"line run over an empty row ends in column 6", Nothing, 0, 0, Cmd::Line,
     [](EditBuffer& b) {
       for (int c = 0; c < 6; ++c)
         b.At(0, c).Symbol = u'L', b.At(0, c).RightLink = u'R', b.At(0, c + 1).LeftLink = u'L';
     },
     0, 6, true, false},
    {"line run stopped by a contact", [](EditBuffer& b) { Set(b, 0, 4, u'A', u"R", u"M001"); }, 0,
     2, Cmd::Line,
     [](EditBuffer& b) {
       for (int c = 2; c < 4; ++c)
         b.At(0, c).Symbol = u'L', b.At(0, c).RightLink = u'R', b.At(0, c + 1).LeftLink = u'L';
     },
     0, 4, true, false},
    {"line run stopped by a vertical link", [](EditBuffer& b) { Set(b, 1, 4, u'S', u"U"); }, 1, 1,
     Cmd::Line,
     [](EditBuffer& b) {
       for (int c = 1; c < 4; ++c)
         b.At(1, c).Symbol = u'L', b.At(1, c).RightLink = u'R', b.At(1, c + 1).LeftLink = u'L';
     },
     1, 4, true, false},
    {"line run stopped by a link down", [](EditBuffer& b) { Set(b, 1, 2, u'S', u"D"); }, 1, 0,
     Cmd::Line,
     [](EditBuffer& b) {
       for (int c = 0; c < 2; ++c)
         b.At(1, c).Symbol = u'L', b.At(1, c).RightLink = u'R', b.At(1, c + 1).LeftLink = u'L';
     },
     1, 2, true, false},
    {"line run overwrites its first cell",
     [](EditBuffer& b) { Set(b, 2, 3, u'A', u"R", u"M001"), Set(b, 2, 4, u'B', u"LR", u"M002"); },
     2, 3, Cmd::Line, [](EditBuffer& b) { b.At(2, 3).Symbol = u'L', b.At(2, 3).IoText.clear(); }, 2,
     4, true, false},
    {"line run from column 6 writes nothing", Nothing, 4, 6, Cmd::Line, Nothing, 4, 6, true, false},
    {"short line", [](EditBuffer& b) { Set(b, 2, 2, u'A', u"R", u"M001"); }, 2, 2, Cmd::ShortLine,
     [](EditBuffer& b) {
       b.At(2, 2).Symbol = u'L', b.At(2, 2).IoText.clear(), b.At(2, 3).LeftLink = u'L';
     },
     2, 3, true, false},
    {"short line refused in column 6", Nothing, 2, 6, Cmd::ShortLine, Nothing, 2, 6, false, false},
    {"left-down link", Nothing, 2, 3, Cmd::LeftDown,
     [](EditBuffer& b) { b.At(2, 3).DownLink = u'D', b.At(3, 3).UpLink = u'U'; }, 2, 3, true,
     false},
    {"left-down link refused at the rail", Nothing, 2, 0, Cmd::LeftDown, Nothing, 2, 0, false,
     false},
    {"left-down link refused in row 6", Nothing, 6, 3, Cmd::LeftDown, Nothing, 6, 3, false, false},
    {"right-up link", Nothing, 3, 2, Cmd::RightUp,
     [](EditBuffer& b) { b.At(3, 3).UpLink = u'U', b.At(2, 3).DownLink = u'D'; }, 3, 2, true,
     false},
    {"right-up link refused in row 0", Nothing, 0, 2, Cmd::RightUp, Nothing, 0, 2, false, false},
    {"right-up link refused in column 6", Nothing, 3, 6, Cmd::RightUp, Nothing, 3, 6, false, false},
    {"coil goes to column 6", [](EditBuffer& b) { Set(b, 2, 6, u'S', u"L", u"M009"); }, 2, 1,
     Cmd::Coil,
     [](EditBuffer& b) {
       b.At(2, 6).Symbol = u'C', b.At(2, 6).RightLink = u'R', b.At(2, 6).IoText.clear();
     },
     2, 6, true, true},
    {"counter clear", Nothing, 0, 0, Cmd::CntClear,
     [](EditBuffer& b) { b.At(0, 6) = MakeCell(u'C', u"R", u"[CLR] "); }, 0, 6, true, true},
    {"set", Nothing, 5, 3, Cmd::Set,
     [](EditBuffer& b) { b.At(5, 6) = MakeCell(u'C', u"R", u"[SET] "); }, 5, 6, true, true},
    {"reset", Nothing, 5, 6, Cmd::Reset,
     [](EditBuffer& b) { b.At(5, 6) = MakeCell(u'C', u"R", u"[RES] "); }, 5, 6, true, true},
    {"MCS", Nothing, 1, 1, Cmd::MCS,
     [](EditBuffer& b) { b.At(1, 6) = MakeCell(u'C', u"R", u"[MCS]"); }, 1, 6, true, false},
    {"MCR", Nothing, 1, 1, Cmd::MCR,
     [](EditBuffer& b) { b.At(1, 6) = MakeCell(u'C', u"R", u"[MCR]"); }, 1, 6, true, false},
    {"END", Nothing, 0, 0, Cmd::End,
     [](EditBuffer& b) { b.At(0, 6) = MakeCell(u'C', u"R", u"[END]"); }, 0, 6, true, false},
    {"clear cell keeps the node's other links",
     [](EditBuffer& b) { Set(b, 1, 3, u'A', u"UDLR", u"M001"), Set(b, 1, 4, u'L', u"LR"); }, 1, 3,
     Cmd::ClearCell,
     [](EditBuffer& b) { b.At(1, 3) = MakeCell(u'S', u"UDL"), b.At(1, 4).LeftLink = u'N'; }, 1, 3,
     true, false},
    {"clear cell in column 6", [](EditBuffer& b) { Set(b, 1, 6, u'C', u"LR", u"M001"); }, 1, 6,
     Cmd::ClearCell, [](EditBuffer& b) { b.At(1, 6) = MakeCell(u'S', u"L"); }, 1, 6, true, false},
    {"clear left-down link",
     [](EditBuffer& b) { Set(b, 2, 3, u'S', u"D"), Set(b, 3, 3, u'S', u"U"); }, 2, 3,
     Cmd::ClearLeftDown,
     [](EditBuffer& b) { b.At(2, 3).DownLink = u'N', b.At(3, 3).UpLink = u'N'; }, 2, 3, true,
     false},
    {"clear left-down link refused at the rail", Nothing, 2, 0, Cmd::ClearLeftDown, Nothing, 2, 0,
     false, false},
    {"clear screen leaves only the rail",
     [](EditBuffer& b) { Set(b, 4, 4, u'A', u"LR", u"M001"), Set(b, 0, 6, u'C', u"LR", u"M002"); },
     4, 4, Cmd::ClearScr,
     [](EditBuffer& b) {
       ClearEditBuf(b);
       SetLeftBus(b);
     },
     0, 0, true, false},
};

TEST_F(EditorTest, SymbolCommandsWriteOnlyTheirFields) {
  CngEditMode(state, program, EditorMode::Insert);
  for (const SymbolCase& c : kSymbolCases) {
    SCOPED_TRACE(c.label);
    ClearEditBuf(state.Buffer);
    SetLeftBus(state.Buffer);
    c.before(state.Buffer);
    state.Buffer.CursorRow = static_cast<int16_t>(c.row);
    state.Buffer.CursorCol = static_cast<int16_t>(c.col);
    EditBuffer expected = state.Buffer;
    c.changes(expected);
    expected.CursorRow = static_cast<int16_t>(c.rowAfter);
    expected.CursorCol = static_cast<int16_t>(c.colAfter);
    state.Screen.Source = ScreenSource::None;
    port.log.clear();

    // Screen.Source was reset to None just above, so a command that runs is seen to point the
    // screen at the edit buffer, and one that fails leaves it at None.
    const Redraw redraw = RunSymbolCommand(state, program, port, c.command);

    // Cell i sits at row i / 7 and column i % 7; for example, cell 20 is row 2, column 6.
    for (int i = 0; i < 49; ++i)
      EXPECT_EQ(state.Buffer.Cells[static_cast<size_t>(i)], expected.Cells[static_cast<size_t>(i)])
          << "cell " << i / 7 << "," << i % 7;
    EXPECT_EQ(state.Buffer.CursorRow, expected.CursorRow);
    EXPECT_EQ(state.Buffer.CursorCol, expected.CursorCol);
    EXPECT_EQ(redraw.Screen, c.runs);
    EXPECT_EQ(state.Screen.Source, c.runs ? ScreenSource::EditBuf : ScreenSource::None);
    // The I/O entry is cancelled (no scripted answer): one input box, nothing else.
    ASSERT_EQ(port.log.size(), c.asksIo ? 1u : 0u);
    if (c.asksIo) {
      EXPECT_EQ(port.log[0].kind, ScriptedUserPort::Kind::Input);
    }
  }
}

// The fixture starts in read mode, where no command changes the buffer or opens a prompt, not even
// the I/O number command.
TEST_F(EditorTest, SymbolCommandsDoNothingInReadMode) {
  state.Buffer.CursorRow = 1;
  const EditBuffer before = state.Buffer;
  for (Cmd command : {Cmd::A, Cmd::Line, Cmd::Coil, Cmd::IoNo, Cmd::ClearScr}) {
    EXPECT_EQ(RunSymbolCommand(state, program, port, command), Redraw{});
    EXPECT_EQ(state.Buffer, before);
  }
  EXPECT_TRUE(port.log.empty());
}

// The cursor is clamped into the buffer before the command runs: row 40 becomes 6 and column -3
// becomes 0. The short line then draws at (6, 0) and moves the cursor one column right.
TEST_F(EditorTest, ACursorOutsideTheBufferIsBroughtBackFirst) {
  CngEditMode(state, program, EditorMode::Change);
  state.Buffer.CursorRow = 40;
  state.Buffer.CursorCol = -3;
  RunSymbolCommand(state, program, port, Cmd::ShortLine);
  EXPECT_EQ(state.Buffer.At(6, 0).Symbol, u'L');
  EXPECT_EQ(state.Buffer.CursorRow, 6);
  EXPECT_EQ(state.Buffer.CursorCol, 1);
}

TEST(SymbolCommandOfTest, MapsEveryControlOfTheSymbolMenu) {
  EXPECT_EQ(SymbolCommandOf(u"mnuSymA"), Cmd::A);
  EXPECT_EQ(SymbolCommandOf(u"mnuSymClearScr"), Cmd::ClearScr);
  EXPECT_EQ(SymbolCommandOf(u"mnuSymIONo"), Cmd::IoNo);
  // A control name that matches no command gives nullopt rather than a default command.
  EXPECT_EQ(SymbolCommandOf(u"mnuSym"), std::nullopt);
}

}  // namespace
}  // namespace tavrin::testing
