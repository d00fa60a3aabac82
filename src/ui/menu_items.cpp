/*
 * Builds a window's menu bar from a flat table in one pass. Each entry opens a menu, adds a
 * separator, or adds an action under a menu made by an earlier entry, so a parent must come before
 * its children in the table.
 */
#include "ui/menu_items.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <string>

#include "commands/menu_table.h"
#include "ui/qt_text.h"

namespace tavrin {

void BuildMenus(QMenuBar* bar, std::span<const MenuEntry> entries,
                const std::function<void(const QString&)>& run) {
  std::map<std::u16string_view, QMenu*> menus;
  // An entry becomes a submenu rather than an action when any entry in the whole table names it as
  // Parent, so a child listed later still counts. An empty name never matches.
  auto holdsEntries = [&entries](std::u16string_view name) {
    for (const MenuEntry& entry : entries)
      if (!name.empty() && entry.Parent == name) return true;
    return false;
  };
  for (const MenuEntry& entry : entries) {
    QMenu* parent = nullptr;
    if (!entry.Parent.empty()) {
      const auto found = menus.find(entry.Parent);
      if (found == menus.end()) continue;  // a table fault; never crash on it
      parent = found->second;
    }
    // An unnamed entry is a separator; at the top level, with no parent, it adds nothing.
    if (entry.Name.empty()) {
      if (parent) parent->addSeparator();
      continue;
    }
    const QString name = ToQString(entry.Name);
    // Every top-level entry becomes a menu on the bar, even with no children.
    if (!parent || holdsEntries(entry.Name)) {
      QMenu* menu = parent ? parent->addMenu(ToQString(entry.Caption))
                           : bar->addMenu(ToQString(entry.Caption));
      menu->setObjectName(name);
      menus[entry.Name] = menu;
      continue;
    }
    QAction* action = parent->addAction(ToQString(entry.Caption));
    action->setObjectName(name);
    if (!entry.Shortcut.empty()) action->setShortcut(QKeySequence(ToQString(entry.Shortcut)));
    // Without |run| the action is built but left unconnected.
    if (run) QObject::connect(action, &QAction::triggered, action, [run, name] { run(name); });
  }
}

}  // namespace tavrin
