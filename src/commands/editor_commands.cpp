/*
 * Dispatches editor commands by menu control name and tracks which menu items are enabled.
 * RunEditorCommand tries the symbol commands first, then compares the name with each edit, display
 * and write-back command in turn. The matching routine gets the state, program and port. An
 * unmatched name yields nullopt so another dispatcher can take it. MenuStates keeps the enabled
 * flags from each MenuUpdate and answers whether an item and every menu above it in the menu table
 * are enabled.
 */
#include "commands/editor_commands.h"

#include "commands/menu_table.h"
#include "editor/clip_commands.h"
#include "editor/mode_commands.h"
#include "editor/navigation.h"
#include "editor/search.h"
#include "editor/symbol_commands.h"
#include "editor/undo_commands.h"
#include "editor/write_back.h"

namespace tavrin {

std::optional<Redraw> RunEditorCommand(EditorState& state, LadderProgram& program, UserPort& port,
                                       std::u16string_view name) {
  // A name that SymbolCommandOf recognizes is handled here and never reaches the comparisons
  // below.
  if (const std::optional<SymbolCommand> symbol = SymbolCommandOf(name))
    return RunSymbolCommand(state, program, port, *symbol);
  if (name == u"mnuEditReadMode") return CancelEdit(state, program, port);
  if (name == u"mnuEditInsMode") return EnterInsertMode(state, program, port);
  if (name == u"mnuEditCngMode") return EnterChangeMode(state, program);
  if (name == u"mnuEditDelete") return DeleteCircuit(state, program, port);
  if (name == u"mnuEditClearAll") return ClearAllCircuits(state, program, port);
  if (name == u"mnuEditCut") return CutSelection(state, program, port);
  if (name == u"mnuEditCopy") return CopySelection(state, program, port);
  if (name == u"mnuEditPaste") return PasteClip(state, program, port);
  if (name == u"mnuEditExit") return WriteBack(state, program, port);
  if (name == u"mnuTestExit") return ForcedWriteBack(state, program, port);
  if (name == u"mnuEditUndo") return UndoEdit(state, program);
  if (name == u"mnuEditRedo") return RedoEdit(state, program);
  if (name == u"mnuDispPrev") return GoPrevCircuit(state, program);
  if (name == u"mnuDispNext") return GoNextCircuit(state, program);
  if (name == u"mnuDispTop") return GoTopCircuit(state, program);
  if (name == u"mnuDispLast") return GoAfterLastCircuit(state, program);
  if (name == u"mnuDispLineNo") return GoToLine(state, program, port);
  if (name == u"mnuDispCursor") return MoveToCursor(state, program);
  if (name == u"mnuDispIONo") return SearchIoNumber(state, program, port);
  if (name == u"mnuDispCoil") return SearchCoil(state, program, port);
  // Both comment-display items share one routine and differ only in the flag passed.
  if (name == u"mnuDispCmntOn") return SetCommentDisplay(state, program, true);
  if (name == u"mnuDispCmntOff") return SetCommentDisplay(state, program, false);
  // File, conversion, simulation, comment and help names fall through to here for other
  // dispatchers.
  return std::nullopt;
}

void MenuStates::Apply(const MenuUpdate& update) {
  // An item whose Enabled is empty leaves its stored flag untouched, and a later update for the
  // same name overwrites an earlier one.
  for (const MenuItemState& item : update.Items)
    if (item.Enabled) enabled_[item.Name] = *item.Enabled;
}

bool MenuStates::Enabled(std::u16string_view name) const {
  // A name never set by any update counts as enabled, so a missing key reads as true.
  const auto it = enabled_.find(name);
  return it == enabled_.end() || it->second;
}

bool MenuStates::Reaches(std::u16string_view name) const {
  // Walk up through the menus; the table is small and the depth at most three.
  for (const MenuEntry* entry = FindMenuEntry(name); entry; entry = FindMenuEntry(entry->Parent))
    if (!Enabled(entry->Name)) return false;
  // An unknown name skips the loop entirely, and this lookup then makes it unreachable rather than
  // enabled.
  return FindMenuEntry(name) != nullptr;
}

}  // namespace tavrin
