#pragma once
// The menu bar of the main window as data: every menu, item and separator in
// order, with its control name, caption and shortcut. The window builds its menus
// from it and sends each item's control name to the commands.

#include <span>
#include <string_view>

namespace tavrin {

struct MenuEntry {
  std::u16string_view Name;      // control name; empty for a separator
  std::u16string_view Caption;   // with its "&" access key; empty for a separator
  std::u16string_view Shortcut;  // "F1", "Shift+F1", "Ctrl+X", "Del", ...; empty for none
  std::u16string_view Parent;    // the menu holding it; empty for a top-level menu
};

/// All menus of the main window, top-level menus left to right, each followed by
/// its entries (and a submenu by its own entries). The system test menu mnuTest is
/// last; it is shown only after a start with "/TESTMODE".
std::span<const MenuEntry> MainMenuEntries();

/// The entry of |name|, or nullptr.
const MenuEntry* FindMenuEntry(std::u16string_view name);

}  // namespace tavrin
