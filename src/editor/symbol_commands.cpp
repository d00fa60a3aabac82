/*
 * Maps symbol-menu control names to commands and draws each command into the EditBuffer by setting
 * symbol and link letters on the cursor cell and its neighbours. A horizontal connection between
 * cells c and c+1 is 'R' on the left cell's RightLink plus 'L' on the right cell's LeftLink. A
 * vertical one is 'D' on the upper cell's DownLink plus 'U' on the lower cell's UpLink, and the
 * drawing steps write both halves. RunSymbolCommand first calls KeepCursorInBuffer, then draws and
 * redraws the buffer, and only then opens the I/O number entry, so the entry works on the drawn
 * cell.
 */
#include "editor/symbol_commands.h"

#include "editor/display.h"
#include "editor/io_entry.h"

namespace tavrin {
namespace {

constexpr int kLastCol = kColumns - 1;
constexpr int kLastRow = kBufRows - 1;

constexpr std::pair<std::u16string_view, SymbolCommand> kControlNames[] = {
    {u"mnuSymA", SymbolCommand::A},
    {u"mnuSymOrA", SymbolCommand::OrA},
    {u"mnuSymB", SymbolCommand::B},
    {u"mnuSymOrB", SymbolCommand::OrB},
    {u"mnuSymLine", SymbolCommand::Line},
    {u"mnuSymShortLine", SymbolCommand::ShortLine},
    {u"mnuSymLeftDown", SymbolCommand::LeftDown},
    {u"mnuSymRightUp", SymbolCommand::RightUp},
    {u"mnuSymCoil", SymbolCommand::Coil},
    {u"mnuSymIONo", SymbolCommand::IoNo},
    {u"mnuSymCntClear", SymbolCommand::CntClear},
    {u"mnuSymSet", SymbolCommand::Set},
    {u"mnuSymReset", SymbolCommand::Reset},
    {u"mnuSymMCS", SymbolCommand::MCS},
    {u"mnuSymMCR", SymbolCommand::MCR},
    {u"mnuSymEnd", SymbolCommand::End},
    {u"mnuSymClearCell", SymbolCommand::ClearCell},
    {u"mnuSymClearLeftDown", SymbolCommand::ClearLeftDown},
    {u"mnuSymClearScr", SymbolCommand::ClearScr},
};

// A contact from node c to node c + 1 of row r, optionally in parallel with row r - 1.
void PlaceContact(EditBuffer& b, int r, int c, char16_t symbol, bool orBranch) {
  // The contact uses cell c and writes the left link of cell c+1, so callers refuse column 6
  // first. An OR branch also needs row r-1, which OrA and OrB check.
  LadderCell& cell = b.At(r, c);
  LadderCell& right = b.At(r, c + 1);
  cell.Symbol = symbol;
  cell.RightLink = u'R';
  right.LeftLink = u'L';
  if (orBranch) {
    cell.UpLink = u'U';
    right.UpLink = u'U';
    // The parallel branch joins at both ends. Down links on row r-1 at columns c and c+1 meet up
    // links on row r, so the contact is wired in parallel with row r-1.
    b.At(r - 1, c).DownLink = u'D';
    b.At(r - 1, c + 1).DownLink = u'D';
  }
}

void PlaceLine(EditBuffer& b, int r, int c) {
  LadderCell& cell = b.At(r, c);
  cell.Symbol = u'L';
  cell.RightLink = u'R';
  // A line carries no I/O, so text left by an earlier element is dropped. PlaceContact, by
  // contrast, keeps the old text until the number entry.
  cell.IoText.clear();
  b.At(r, c + 1).LeftLink = u'L';
}

// The horizontal line run: from the cursor to the right until a cell that is not
// empty or has a vertical link, or column 6.
void LineRun(EditBuffer& b) {
  const int r = b.CursorRow;
  int c = b.CursorCol;
  // Example: with the cursor at column 2 on an empty row, lines go into columns 2..5 and the
  // cursor ends at 6. With a contact in column 4, lines go into 2 and 3 and the cursor stops at 4.
  // At column 6 nothing is drawn, but the command still counts as done.
  while (c < kLastCol) {
    PlaceLine(b, r, c);
    ++c;
    const LadderCell& next = b.At(r, c);
    // The run stops at a cell with an element or a vertical link, so it never overwrites it or
    // runs across a branch point. That cell keeps its symbol but has already received the LeftLink
    // from the line before it.
    if (next.Symbol != u'S' || next.UpLink != u'N' || next.DownLink != u'N') break;
  }
  b.CursorCol = static_cast<int16_t>(c);
}

// An output element in column 6 of the cursor row; the cursor goes there.
void PlaceOutput(EditBuffer& b, std::u16string ioText) {
  // Outputs always go into column 6, whatever the cursor column, and the cursor jumps there so the
  // number entry that follows edits that cell.
  b.CursorCol = kLastCol;
  LadderCell& cell = b.At(b.CursorRow, kLastCol);
  cell.Symbol = u'C';
  cell.RightLink = u'R';
  // MCS, MCR and END get their complete text here and leave askIo false, so no number is asked for
  // them.
  cell.IoText = std::move(ioText);
}

// Draws |command|; answers false when its condition fails (nothing drawn), and
// sets |askIo| when the I/O number entry follows.
bool Draw(EditBuffer& b, SymbolCommand command, bool& askIo) {
  const int r = b.CursorRow;
  const int c = b.CursorCol;
  askIo = false;
  switch (command) {
    case SymbolCommand::A:
    case SymbolCommand::B:
      // Column 6 is refused because the contact needs cell c+1 for its right end.
      if (c == kLastCol) return false;
      PlaceContact(b, r, c, command == SymbolCommand::A ? u'A' : u'B', false);
      askIo = true;
      return true;
    case SymbolCommand::OrA:
    case SymbolCommand::OrB:
      // Row 0 is refused for an OR branch because there is no row above to branch from.
      if (c == kLastCol || r == 0) return false;
      PlaceContact(b, r, c, command == SymbolCommand::OrA ? u'A' : u'B', true);
      askIo = true;
      return true;
    case SymbolCommand::Line:
      LineRun(b);
      return true;
    case SymbolCommand::ShortLine:
      if (c == kLastCol) return false;
      PlaceLine(b, r, c);
      b.CursorCol = static_cast<int16_t>(c + 1);
      return true;
    case SymbolCommand::LeftDown:
    case SymbolCommand::ClearLeftDown: {
      // ClearLeftDown shares these conditions, so clearing in column 0 or on the last buffer row
      // also does nothing. A down link needs a row below.
      if (c == 0 || r == kLastRow) return false;
      const bool set = command == SymbolCommand::LeftDown;
      b.At(r, c).DownLink = set ? u'D' : u'N';
      b.At(r + 1, c).UpLink = set ? u'U' : u'N';
      return true;
    }
    case SymbolCommand::RightUp:
      if (c == kLastCol || r == 0) return false;
      // RightUp links upward at column c+1, the right edge of the cursor cell, while LeftDown
      // links downward at column c, its left edge.
      b.At(r, c + 1).UpLink = u'U';
      b.At(r - 1, c + 1).DownLink = u'D';
      return true;
    case SymbolCommand::Coil:
      PlaceOutput(b, u"");
      askIo = true;
      return true;
    case SymbolCommand::CntClear:
      PlaceOutput(b, u"[CLR] ");
      askIo = true;
      return true;
    case SymbolCommand::Set:
      PlaceOutput(b, u"[SET] ");
      askIo = true;
      return true;
    case SymbolCommand::Reset:
      PlaceOutput(b, u"[RES] ");
      askIo = true;
      return true;
    case SymbolCommand::MCS:
      PlaceOutput(b, u"[MCS]");
      return true;
    case SymbolCommand::MCR:
      PlaceOutput(b, u"[MCR]");
      return true;
    case SymbolCommand::End:
      PlaceOutput(b, u"[END]");
      return true;
    case SymbolCommand::ClearCell: {
      LadderCell& cell = b.At(r, c);
      cell.Symbol = u'S';
      // Only the symbol, the right link and the text are reset. Vertical links and the cell's own
      // LeftLink stay. In column 6 there is no cell to the right to unlink.
      cell.RightLink = u'N';
      cell.IoText.clear();
      if (c != kLastCol) b.At(r, c + 1).LeftLink = u'N';
      return true;
    }
    case SymbolCommand::ClearScr:
      // After the buffer is emptied, the left bus is drawn again.
      ClearEditBuf(b);
      SetLeftBus(b);
      return true;
    case SymbolCommand::IoNo:
      // IoNo is handled by RunSymbolCommand before Draw is called, so reaching here answers false.
      break;
  }
  return false;
}

}  // namespace

// A linear scan of the nineteen names; an unknown name gives nullopt.
std::optional<SymbolCommand> SymbolCommandOf(std::u16string_view controlName) {
  for (const auto& [name, command] : kControlNames)
    if (name == controlName) return command;
  return std::nullopt;
}

Redraw RunSymbolCommand(EditorState& state, const LadderProgram& program, UserPort& port,
                        SymbolCommand command) {
  if (!InEditMode(state)) return {};
  KeepCursorInBuffer(state.Buffer);
  if (command == SymbolCommand::IoNo) return EnterIoNumber(state, program, port);
  bool askIo = false;
  // A refused command redraws nothing and asks for nothing.
  if (!Draw(state.Buffer, command, askIo)) return {};
  DispEditBuf(state, program);
  // The Redraw that the entry returns is ignored; the screen is reported as redrawn anyway.
  if (askIo) EnterIoNumber(state, program, port);
  return {.Screen = true};
}

}  // namespace tavrin
