#pragma once
// The menu bar of a smaller window, built from its table (editor/window_menus.h).

#include <QString>
#include <functional>
#include <span>

class QMenuBar;

namespace tavrin {

struct MenuEntry;

/// Adds the menus of |entries| to |bar| in table order: each menu and item with its
/// control name as object name, its caption and its shortcut, and the separators.
/// Choosing an item (or pressing its shortcut) calls |run| with its control name;
/// an empty |run| leaves the items for the window to connect.
void BuildMenus(QMenuBar* bar, std::span<const MenuEntry> entries,
                const std::function<void(const QString&)>& run);

}  // namespace tavrin
