#pragma once
// Menus of the smaller windows, built item by item with their control names.

#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace tavrin {

/// A top-level menu of |bar| with the control name |name|.
QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption);

/// An item of |menu| with the control name |name|; choosing it (or its shortcut)
/// calls |run| with that name. An empty |run| leaves the item unconnected.
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {},
                     const std::function<void(const QString&)>& run = {});

}  // namespace tavrin
