#pragma once
// The mouse and keyboard on the grid: what a click on a cell or a line-number box,
// a key or the scroll bar does in each mode. The window sends every such event here
// (keys before its controls see them) and applies the Redraw it gets back.

#include "editor/editor_state.h"

namespace tavrin {

class UserPort;

struct KeyModifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
};

enum class GridKey { Enter, Escape, Up, Down, Left, Right, Other };

/// A click on any picture of cell |cellIndex| (0..48): in the edit modes the cursor goes there.
Redraw ClickCell(EditorState& state, const LadderProgram& program, int cellIndex);
/// A double click on a symbol picture: the symbol menu pops up in the edit modes.
Redraw DoubleClickSymbol(const EditorState& state);
/// The right button released on a symbol picture: the edit menu in the edit modes.
Redraw RightReleaseSymbol(const EditorState& state);

/// A button pressed on line-number box |box| (0..6): in read mode, without a
/// modifier the box's row becomes current; with Shift alone it ends the selection.
Redraw PressLineNumber(EditorState& state, const LadderProgram& program, int box,
                       KeyModifiers modifiers);
/// A double click on a line-number box: change mode, in read mode while not simulating.
Redraw DoubleClickLineNumber(EditorState& state, const LadderProgram& program);
/// The right button released on a line-number box: the edit menu, in every mode.
Redraw RightReleaseLineNumber(const EditorState& state);

/// A key pressed in the main window.
Redraw PressKey(EditorState& state, const LadderProgram& program, GridKey key,
                KeyModifiers modifiers);

/// The scroll bar moved to |position|: it becomes TopRow.
Redraw ScrollTo(EditorState& state, const LadderProgram& program, int position);

/// The mouse wheel turned |notches| over the ladder (positive: away from the user).
/// With Ctrl the grid zooms a step a notch, in every mode; otherwise read mode
/// scrolls a row a notch toward the top, as the scroll bar's small step does, and
/// the edit modes, which have no scroll bar, do nothing.
Redraw TurnWheel(EditorState& state, const LadderProgram& program, int notches,
                 KeyModifiers modifiers);

/// The zoom commands: |steps| steps larger (positive) or smaller, or back to the
/// design size. The view keeps its rows; only the grid's size changes.
Redraw ZoomGrid(EditorState& state, int steps);
Redraw ResetGridZoom(EditorState& state);

}  // namespace tavrin
