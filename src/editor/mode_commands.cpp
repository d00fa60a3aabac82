/*
 * Three menu commands switch the editor between read mode and the insert or change mode, each
 * returning the Redraw flags the window uses to repaint. Entering an edit mode is refused while
 * already editing or while a simulation runs. Leaving asks the user through the UserPort first.
 * Each switch goes through CngEditMode, which rebuilds the menu states and caption.
 */
#include "editor/mode_commands.h"

#include "base/user_port.h"
#include "editor/display.h"

namespace tavrin {

Redraw EnterInsertMode(EditorState& state, const LadderProgram& program, UserPort& port) {
  if (InEditMode(state) || state.Simulating) return {};
  // Refuses once RowCount reaches MaxRowIndex + 1, so an insert can never push a row index past
  // MaxRowIndex.
  if (program.RowCount - 1 >= MaxRowIndex) {
    port.inform(kMsgRowLimitInsert, Icon::Warning);
    return {};
  }
  CngEditMode(state, program, EditorMode::Insert);
  ClearEditBuf(state.Buffer);
  ShowEditRowNumbers(state);
  SetLeftBus(state.Buffer);
  DispEditBuf(state, program);
  return {.Screen = true, .Menus = true};
}

Redraw EnterChangeMode(EditorState& state, const LadderProgram& program) {
  if (InEditMode(state) || state.Simulating) return {};
  // CurrentRow moves to the circuit's first row before loading, so the buffer holds the whole
  // circuit from its top.
  state.CurrentRow = GetCircTop(program, state.CurrentRow);
  LoadCirc(program, state.CurrentRow, state.Buffer);
  SetLeftBus(state.Buffer);
  ShowEditRowNumbers(state);
  DispEditBuf(state, program);
  CngEditMode(state, program, EditorMode::Change);
  return {.Screen = true, .Menus = true};
}

Redraw CancelEdit(EditorState& state, const LadderProgram& program, UserPort& port) {
  if (!InEditMode(state)) return {};
  // Any answer other than OK leaves the mode and buffer as they are and asks for no redraw.
  if (port.ask(kMsgCancelEdit, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return {};
  CngEditMode(state, program, EditorMode::Read);
  DispLadder(state, program);
  return {.Screen = true, .Menus = true};
}

}  // namespace tavrin
