#pragma once
// One entry for every editor command the window's menus, shortcuts and pop-up
// menus reach, by the control name of its menu item, and the enabled state of the
// menu items that decides whether a shortcut reaches its command at all.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "editor/editor_state.h"

namespace tavrin {

class UserPort;

/// Runs the editor command of |controlName| (u"mnuEditExit", u"mnuSymA",
/// u"mnuDispNext", ...). Answers nullopt for a name that is no editor command (the
/// file, conversion, simulation, comment and help commands belong to others).
std::optional<Redraw> RunEditorCommand(EditorState& state, LadderProgram& program, UserPort& port,
                                       std::u16string_view controlName);

/// The enabled state of every menu item as the mode switches leave it. Items start
/// enabled; each MenuUpdate changes only the items it names.
class MenuStates {
 public:
  void Apply(const MenuUpdate& update);
  bool Enabled(std::u16string_view name) const;
  /// True when the item and every menu above it are enabled: only then does its
  /// shortcut reach its command.
  bool Reaches(std::u16string_view name) const;

 private:
  std::map<std::u16string, bool, std::less<>> enabled_;
};

}  // namespace tavrin
