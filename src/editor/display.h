#pragma once
// The two displays of the grid: DispLadder shows program rows from TopRow in read
// mode, DispEditBuf the circuit being edited with its cursor. Both rebuild
// EditorState::Screen, lay the features' marks over it and tell ScreenShown; the
// window repaints the grid then and, when the instruction window is open, refreshes it
// (Screen.Source says which display ran: the circuit at CurrentRow after DispLadder, the editing
// notice after DispEditBuf).

#include "model/ladder_program.h"

namespace tavrin {

struct EditBuffer;
struct EditorState;

/// Shows program rows TopRow.. (TopRow is first pulled back to RowCount when rows
/// were removed below it), the line numbers with the current row and selection,
/// the scroll bar, the comments when on, and empties the elapsed-value labels.
void DispLadder(EditorState& state, const LadderProgram& program);

/// Shows the main window's EditBuffer with its cursor and the comments when on;
/// the line-number boxes are left as they are.
void DispEditBuf(EditorState& state, const LadderProgram& program);

/// Line-number boxes 0..6 cyan with "+0" .. "+6": the rows of a circuit being edited.
void ShowEditRowNumbers(EditorState& state);

/// Brings a cursor that stands outside the 7 x 7 cells back to the nearest cell.
void KeepCursorInBuffer(EditBuffer& buffer);

/// Lays every connected layer's marks over Screen as it stands and gives
/// ScreenShown: the end of every display, and the way a feature shows new marks.
void ComposeScreen(EditorState& state);

}  // namespace tavrin
