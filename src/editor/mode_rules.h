#pragma once
// CngEditMode: the switch between read, change and insert mode, given as plain
// data the window applies to its menu items, scroll bar and caption.

#include <optional>
#include <string>
#include <vector>

#include "model/ladder_program.h"

namespace tavrin {

struct EditorState;
enum class EditorMode : int16_t;

/// One menu item the mode switch touches; an unset field keeps the item's state.
struct MenuItemState {
  std::u16string Name;  // control name, e.g. u"mnuFileNew"
  std::optional<bool> Enabled;
  std::optional<bool> Checked;

  bool operator==(const MenuItemState&) const = default;
};

struct MenuUpdate {
  std::vector<MenuItemState> Items;  // in the order of the menu bar
  bool ScrollBarVisible = true;
  std::u16string ModeText;
  std::u16string Caption;  // the whole window caption

  /// The entry of |name|, or nullptr when the switch leaves it alone.
  const MenuItemState* Find(std::u16string_view name) const;

  bool operator==(const MenuUpdate&) const = default;
};

/// Sets the mode and gives the menu states, the scroll bar and the caption for it
/// (read mode depends on Simulating). Stores the result in state.Menus and tells
/// MenusChanged; the grid is not redrawn.
const MenuUpdate& CngEditMode(EditorState& state, const LadderProgram& program, EditorMode mode);

}  // namespace tavrin
