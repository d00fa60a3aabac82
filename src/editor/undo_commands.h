#pragma once
// Undo and redo of whole changes to the program, in read mode outside a
// simulation run, over the history the editor state keeps.

#include <vector>

#include "editor/editor_state.h"

namespace tavrin {

/// mnuEditUndo (Ctrl+Z): takes the program back by one change and shows the
/// circuit it touched. Nothing outside read mode, while simulating, or when there
/// is nothing to undo.
Redraw UndoEdit(EditorState& state, LadderProgram& program);

/// mnuEditRedo (Ctrl+Y): takes the last undone change again, as UndoEdit.
Redraw RedoEdit(EditorState& state, LadderProgram& program);

/// Subscribes state.History to the notices of |program|: every confirmed change is
/// recorded, a write marks the saved state, New and Open empty the history. The
/// menus are told (MenusChanged) so that undo and redo grey out as the history
/// allows. Both must outlive the subscription.
void SubscribeUndoHistory(EditorState& state, LadderProgram& program);

/// The enabled states of mnuEditUndo and mnuEditRedo: on when the mode switch left
/// them on and the history has a step to take.
std::vector<MenuItemState> UndoMenuStates(const EditorState& state);

}  // namespace tavrin
