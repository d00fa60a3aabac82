/*
 * Keeps the instruction window's lines in step with the grid. The circuit at the current row goes
 * through CircuitIL, whose answer says whether to clear, replace or keep the lines.
 */
#include "editor/instruction_window.h"

#include "compiler/circuit_il.h"
#include "editor/editor_state.h"

namespace tavrin {

void ShowCircuitIL(InstructionWindow& window, const LadderProgram& program, int16_t currentRow) {
  CircuitILUpdate update = CircuitIL(program, currentRow);
  switch (update.What) {
    case CircuitILUpdate::Action::Clear:
      window.Lines.clear();
      break;
    case CircuitILUpdate::Action::Replace:
      window.Lines = std::move(update.Lines);
      break;
    case CircuitILUpdate::Action::Keep:
      break;
  }
}

bool OpenInstructionWindow(InstructionWindow& window, const EditorState& state,
                           const LadderProgram& program) {
  const bool opened = !window.Open;
  // Opening resets to an empty list, so lines from an earlier opening never show.
  if (opened) window = {true, {}};
  ShowCircuitIL(window, program, state.CurrentRow);
  return opened;
}

void CloseInstructionWindow(InstructionWindow& window) { window = {}; }

bool RefreshInstructionWindow(InstructionWindow& window, const EditorState& state,
                              const LadderProgram& program) {
  if (!window.Open) return false;
  switch (state.Screen.Source) {
    case ScreenSource::Ladder:
      ShowCircuitIL(window, program, state.CurrentRow);
      break;
    case ScreenSource::EditBuf:
      window.Lines = {std::u16string(kEditingILText)};
      break;
    // With no display yet the lines stay, yet the open window still reports a possible change.
    case ScreenSource::None:
      break;
  }
  return true;
}

}  // namespace tavrin
