/*
 * Connects the undo and redo menu commands to the UndoHistory in EditorState, and the program's
 * notices to that history. Undo and redo act only in read mode outside a simulation. After a step,
 * the circuit holding the first changed row becomes current, the program announces the change and
 * the ladder is redrawn. SubscribeUndoHistory resets the history to the present program, so that
 * state is the baseline the next change is measured against.
 */
#include "editor/undo_commands.h"

#include <algorithm>

#include "editor/display.h"

namespace tavrin {
namespace {

bool Applies(const EditorState& state) { return !InEditMode(state) && !state.Simulating; }

// Brings the circuit the step touched into view as the current circuit.
Redraw ShowStep(EditorState& state, LadderProgram& program, const UndoOutcome& outcome) {
  if (!outcome.Applied) return {};
  if (outcome.Row >= 0) {
    // A step that removed trailing rows can name a row past the new end, so Row is clamped to
    // RowCount before GetCircTop finds the circuit top.
    state.CurrentRow = GetCircTop(program, std::min(outcome.Row, program.RowCount));
    // The screen shows seven rows from TopRow; the top moves only when the current row falls
    // outside TopRow..TopRow+6.
    if (state.CurrentRow < state.TopRow || state.CurrentRow > state.TopRow + 6)
      state.TopRow = state.CurrentRow;
  }
  state.SelectionEnd = -1;
  // Other views of the program (the cross-reference) follow; the history finds
  // nothing new to record in it.
  program.NotifyProgramChanged();
  DispLadder(state, program);
  // Menus are redrawn too, because taking a step changes what CanUndo and CanRedo report.
  return {.Screen = true, .Menus = true};
}

void TellMenus(const EditorState& state) { state.MenusChanged.notify(); }

}  // namespace

Redraw UndoEdit(EditorState& state, LadderProgram& program) {
  if (!Applies(state)) return {};
  return ShowStep(state, program, state.History.Undo(program));
}

Redraw RedoEdit(EditorState& state, LadderProgram& program) {
  if (!Applies(state)) return {};
  return ShowStep(state, program, state.History.Redo(program));
}

void SubscribeUndoHistory(EditorState& state, LadderProgram& program) {
  state.History.Reset(program);
  // New and Open replace the whole program, so the history is emptied and the new content becomes
  // its baseline.
  state.ProgramNotices.push_back(program.ProgramReplaced.connect([&state, &program] {
    state.History.Reset(program);
    TellMenus(state);
  }));
  state.ProgramNotices.push_back(program.ProgramChanged.connect([&state, &program] {
    // Record returns false when nothing differs, so the menus are told only when a step was
    // actually added. The notice that ShowStep raises after undo or redo therefore adds nothing.
    if (state.History.Record(program)) TellMenus(state);
  }));
  state.ProgramNotices.push_back(program.ProgramSaved.connect([&state, &program] {
    state.History.MarkSaved(program);
    TellMenus(state);
  }));
}

std::vector<MenuItemState> UndoMenuStates(const EditorState& state) {
  auto modeAllows = [&state](std::u16string_view name) {
    const MenuItemState* item = state.Menus.Find(name);
    // An item missing from Menus, or one without an Enabled value, counts as allowed.
    return !item || item->Enabled.value_or(true);
  };
  return {{u"mnuEditUndo", modeAllows(u"mnuEditUndo") && state.History.CanUndo(), std::nullopt},
          {u"mnuEditRedo", modeAllows(u"mnuEditRedo") && state.History.CanRedo(), std::nullopt}};
}

}  // namespace tavrin
