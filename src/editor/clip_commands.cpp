/*
 * Copies, cuts and pastes ranges of whole circuits between the ladder program and a clipboard
 * file. CheckSelRange tests the selection without showing anything. Copy and cut fill state.Clip
 * from the range and write the file. Paste first reads the file back into state.Clip, so the file
 * decides what is inserted. Each command does nothing in edit mode or while simulating, and each
 * answers whether the screen must be redrawn.
 */
#include "editor/clip_commands.h"

#include <algorithm>

#include "base/user_port.h"
#include "editor/display.h"
#include "model/program_file.h"

namespace tavrin {
namespace {

bool Applies(const EditorState& state) { return !InEditMode(state) && !state.Simulating; }

// Checks the range and shows its message when it is not valid.
bool ValidRange(const EditorState& state, const LadderProgram& program, UserPort& port,
                SelRange& range) {
  range = CheckSelRange(state, program);
  if (range.Valid()) return true;
  port.inform(range.Message, Icon::Warning);
  return false;
}

void FillClip(ClipBuffer& clip, const LadderProgram& program, const SelRange& range) {
  // The range is inclusive: Lo 3 and Hi 5 give three rows.
  const int rows = range.Hi - range.Lo + 1;
  for (int i = 0; i < rows; ++i)
    clip.Cells[static_cast<size_t>(i)] = program.Cells[static_cast<size_t>(range.Lo + i)];
  clip.ClipRows = static_cast<int16_t>(rows);
}

}  // namespace

SelRange CheckSelRange(const EditorState& state, const LadderProgram& program) {
  SelRange range;
  // A SelectionEnd of -1 means no range is selected.
  if (state.SelectionEnd == -1) {
    range.Message = kMsgNothingSelected;
    return range;
  }
  range.Lo = std::min(state.CurrentRow, state.SelectionEnd);
  range.Hi = std::max(state.CurrentRow, state.SelectionEnd);
  if (range.Lo < 0 || range.Hi >= program.RowCount) {
    // The row after the last circuit (or a row beyond it) holds no circuit.
    range.Message = kMsgSelectionPastEnd;
  } else if (!IsCircTop(program, range.Lo) || !IsCircEnd(program, range.Hi)) {
    // The range must start at a circuit top and end at a circuit end, so no circuit is split.
    range.Message = kMsgNotOnBoundaries;
  }
  return range;
}

Redraw CopySelection(EditorState& state, const LadderProgram& program, UserPort& port) {
  if (!Applies(state)) return {};
  SelRange range;
  if (!ValidRange(state, program, port, range)) return {};
  FillClip(state.Clip, program, range);
  state.SelectionEnd = -1;
  DispLadder(state, program);
  // The screen is redrawn even when the write fails, and state.Clip keeps the copied rows either
  // way.
  WriteClipFile(state.Clip, ClipPathOf(state), port);  // reports its own failure
  return {.Screen = true};
}

Redraw CutSelection(EditorState& state, LadderProgram& program, UserPort& port) {
  if (!Applies(state)) return {};
  SelRange range;
  if (!ValidRange(state, program, port, range)) return {};
  if (port.ask(kAskCut, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return {};
  FillClip(state.Clip, program, range);
  // The file is the only place the rows live until the paste, which reads it: they
  // leave the program only once the file holds them.
  if (!WriteClipFile(state.Clip, ClipPathOf(state), port)) return {};
  // The rows after the range are shifted up by ClipRows; with Lo 3 and Hi 5, the rows from 6 on
  // are shifted by -3 onto row 3, which drops the cut circuits.
  if (!ShiftRows(program, static_cast<int16_t>(range.Hi + 1),
                 static_cast<int16_t>(-state.Clip.ClipRows)))
    return {};
  program.Modified = true;
  program.NotifyProgramChanged();
  state.SelectionEnd = -1;
  // The cursor lands on the row that now follows the cut range's predecessor, which is the old Hi
  // + 1.
  state.CurrentRow = range.Lo;
  DispLadder(state, program);
  return {.Screen = true};
}

Redraw PasteClip(EditorState& state, LadderProgram& program, UserPort& port) {
  if (!Applies(state)) return {};
  // Read into a scratch buffer, so that a damaged file leaves nothing half-read behind.
  ClipBuffer read;
  // A negative row count is treated like an unreadable file, and state.Clip is left untouched.
  if (!ReadClipFile(read, ClipPathOf(state)) || read.ClipRows < 0) {
    port.inform(kMsgCannotPaste, Icon::Warning);
    return {};
  }
  state.Clip = std::move(read);
  const int16_t rows = state.Clip.ClipRows;
  if (rows == 0) {
    port.inform(kMsgClipEmpty, Icon::Warning);
    return {};
  }
  // Rows may only be inserted in front of a circuit top, or else a circuit would be split.
  if (GetCircTop(program, state.CurrentRow) != state.CurrentRow) {
    port.inform(kMsgNotCircuitTop, Icon::Warning);
    return {};
  }
  // RowCount + rows - 1 is the last index after insertion; with RowCount 10 and 3 rows, index 12
  // must not exceed MaxRowIndex.
  if (program.RowCount + rows - 1 > MaxRowIndex) {
    port.inform(kMsgPasteTooLong, Icon::Warning);
    return {};
  }
  // The view shows rows TopRow to TopRow + 6, so it scrolls only when CurrentRow is outside them.
  if (state.CurrentRow < state.TopRow || state.CurrentRow > state.TopRow + 6)
    state.TopRow = state.CurrentRow;
  state.SelectionEnd = -1;
  DispLadder(state, program);
  // A cancel still asks for a redraw, because TopRow and the selection have already changed.
  if (port.ask(kAskPaste, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return {.Screen = true};
  // Shifting down by rows opens a gap at CurrentRow, which the loop below fills from the clip.
  if (!ShiftRows(program, state.CurrentRow, rows)) return {.Screen = true};
  program.Modified = true;
  for (int i = 0; i < rows; ++i)
    program.Cells[static_cast<size_t>(state.CurrentRow + i)] =
        state.Clip.Cells[static_cast<size_t>(i)];
  program.NotifyProgramChanged();
  DispLadder(state, program);
  return {.Screen = true};
}

}  // namespace tavrin
