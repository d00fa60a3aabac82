#include "editor/editor_state.h"

#include "editor/display.h"

namespace tavrin {

EditorState::EditorState() { ClearEditBuf(Buffer); }

std::u16string ClipPathOf(const EditorState& state) {
  return state.ClipPath.empty() ? ClipFilePath() : state.ClipPath;
}

void ResetView(EditorState& state, const LadderProgram& program) {
  state.CurrentRow = 0;
  state.TopRow = 0;
  state.SelectionEnd = -1;
  // The simulation flag goes first so that the menus are those of plain read mode.
  state.Simulating = false;
  state.SimPaused = false;
  state.SimShownScan = -1;
  CngEditMode(state, program, EditorMode::Read);
  DispLadder(state, program);
}

void SubscribeProgramReplaced(EditorState& state, LadderProgram& program) {
  state.ProgramNotices.push_back(
      program.ProgramReplaced.connect([&state, &program] { ResetView(state, program); }));
}

}  // namespace tavrin
