/*
 * Turns grid mouse, key, scroll-bar and wheel events into changes of the EditorState, and returns
 * a Redraw telling the window what to repaint or which pop-up menu to show. Read mode moves the
 * current row or the selection end within rows 0 to RowCount and redraws through DispLadder. The
 * edit modes move the buffer cursor and redraw through DispEditBuf. An event that does not apply
 * to the current mode returns an empty Redraw, so nothing changes on screen.
 */
#include "commands/grid_input.h"

#include <algorithm>

#include "editor/display.h"
#include "editor/mode_commands.h"

namespace tavrin {
namespace {

// The common answer for a full repaint with no pop-up menu.
constexpr Redraw kScreen{.Screen = true};

Redraw Popup(PopupMenu menu) { return {.Popup = menu}; }

// Moves |row| (CurrentRow or SelectionEnd) by one and keeps it on the screen.
void MoveRow(EditorState& state, const LadderProgram& program, int16_t& row, bool up) {
  // Rows run from 0 to RowCount, the row after the last circuit, and the view shows TopRow to
  // TopRow + 6.
  if (up) {
    row = std::max<int16_t>(0, static_cast<int16_t>(row - 1));
    // Moving up makes the view start at the row whenever the row falls outside it, for example a
    // selection end scrolled off screen.
    if (row < state.TopRow || row > state.TopRow + 6) state.TopRow = row;
  } else {
    row = std::min<int16_t>(program.RowCount, static_cast<int16_t>(row + 1));
    // Moving down scrolls just enough, e.g. TopRow 10 and a row going from 16 to 17 gives TopRow
    // 11.
    if (row > state.TopRow + 6) state.TopRow = static_cast<int16_t>(row - 6);
  }
}

Redraw ReadModeKey(EditorState& state, const LadderProgram& program, GridKey key,
                   KeyModifiers modifiers) {
  switch (key) {
    case GridKey::Enter:
      // Enter offers the simulation menu while simulating and the edit menu otherwise.
      return Popup(state.Simulating ? PopupMenu::Sim : PopupMenu::Edit);
    case GridKey::Escape:
      // Escape first clears a selection, and only with no selection does it open the File menu.
      if (state.SelectionEnd == -1) return Popup(PopupMenu::File);
      state.SelectionEnd = -1;
      DispLadder(state, program);
      return kScreen;
    case GridKey::Up:
    case GridKey::Down:
      // Ctrl or Alt with an arrow is ignored entirely.
      if (modifiers.Ctrl || modifiers.Alt) return {};
      if (modifiers.Shift) {
        // Shift anchors a new selection at the current row and then moves only its end, so
        // CurrentRow stays put.
        if (state.SelectionEnd == -1) state.SelectionEnd = state.CurrentRow;
        MoveRow(state, program, state.SelectionEnd, key == GridKey::Up);
      } else {
        // A plain arrow drops any selection before moving the current row.
        state.SelectionEnd = -1;
        MoveRow(state, program, state.CurrentRow, key == GridKey::Up);
      }
      DispLadder(state, program);
      return kScreen;
    case GridKey::Left:
    case GridKey::Right:
    // Left, Right and other keys do nothing in read mode.
    case GridKey::Other:
      break;
  }
  return {};
}

Redraw EditModeKey(EditorState& state, const LadderProgram& program, GridKey key) {
  switch (key) {
    case GridKey::Enter:
      return Popup(PopupMenu::Sym);
    case GridKey::Escape:
      return Popup(PopupMenu::Edit);
    case GridKey::Up:
      CursorUp(state.Buffer);
      break;
    case GridKey::Down:
      CursorDown(state.Buffer);
      break;
    case GridKey::Left:
      CursorLeft(state.Buffer);
      break;
    case GridKey::Right:
      CursorRight(state.Buffer);
      break;
    case GridKey::Other:
      // Other keys return before the redraw that the arrow keys need.
      return {};
  }
  DispEditBuf(state, program);
  return kScreen;
}

}  // namespace

Redraw ClickCell(EditorState& state, const LadderProgram& program, int cellIndex) {
  // Cell indexes count row by row, so the column is the remainder by kColumns and the row is the
  // quotient.
  if (!InEditMode(state) || cellIndex < 0 || cellIndex >= kScreenCells) return {};
  state.Buffer.CursorCol = static_cast<int16_t>(cellIndex % kColumns);
  state.Buffer.CursorRow = static_cast<int16_t>(cellIndex / kColumns);
  DispEditBuf(state, program);
  return kScreen;
}

Redraw DoubleClickSymbol(const EditorState& state) {
  return InEditMode(state) ? Popup(PopupMenu::Sym) : Redraw{};
}

Redraw RightReleaseSymbol(const EditorState& state) {
  return InEditMode(state) ? Popup(PopupMenu::Edit) : Redraw{};
}

Redraw PressLineNumber(EditorState& state, const LadderProgram& program, int box,
                       KeyModifiers modifiers) {
  // Ignored in the edit modes and for boxes outside the visible rows.
  if (InEditMode(state) || box < 0 || box >= kScreenRows) return {};
  if (modifiers.Ctrl || modifiers.Alt) return {};
  // A box past the row after the last circuit is empty and reads as row 0.
  const int16_t row = std::clamp<int16_t>(
      LineNumberOf(state.Screen.LineNumbers[static_cast<size_t>(box)].Text), 0, program.RowCount);
  if (modifiers.Shift) {
    // Shift moves only the selection end, while a plain press sets the current row and clears the
    // selection.
    state.SelectionEnd = row;
  } else {
    state.CurrentRow = row;
    state.SelectionEnd = -1;
  }
  DispLadder(state, program);
  return kScreen;
}

Redraw DoubleClickLineNumber(EditorState& state, const LadderProgram& program) {
  // Ignored while simulating, as well as in the edit modes.
  if (InEditMode(state) || state.Simulating) return {};
  return EnterChangeMode(state, program);
}

// This opens the edit menu even in the edit modes.
Redraw RightReleaseLineNumber(const EditorState&) { return Popup(PopupMenu::Edit); }

Redraw PressKey(EditorState& state, const LadderProgram& program, GridKey key,
                KeyModifiers modifiers) {
  return InEditMode(state) ? EditModeKey(state, program, key)
                           : ReadModeKey(state, program, key, modifiers);
}

Redraw ScrollTo(EditorState& state, const LadderProgram& program, int position) {
  if (InEditMode(state)) return {};
  // The position is clamped to 0..RowCount, e.g. -3 gives TopRow 0.
  state.TopRow = static_cast<int16_t>(std::clamp<int>(position, 0, program.RowCount));
  DispLadder(state, program);
  return kScreen;
}

Redraw TurnWheel(EditorState& state, const LadderProgram& program, int notches,
                 KeyModifiers modifiers) {
  if (notches == 0) return {};
  if (modifiers.Ctrl) return ZoomGrid(state, notches);
  // Positive notches lower TopRow, e.g. TopRow 5 and 2 notches scroll to 3. ScrollTo itself
  // returns nothing in the edit modes.
  return ScrollTo(state, program, state.TopRow - notches);
}

Redraw ZoomGrid(EditorState& state, int steps) {
  // A zoom repaint is requested only when StepZoom reports a change, such as when the zoom is not
  // already at its limit.
  return StepZoom(state.Zoom, steps) ? Redraw{.Zoom = true} : Redraw{};
}

Redraw ResetGridZoom(EditorState& state) {
  return ResetZoom(state.Zoom) ? Redraw{.Zoom = true} : Redraw{};
}

}  // namespace tavrin
