#pragma once
// The menu items of the small windows: an item named as its control, with its
// caption and shortcut, that hands its control name to the window's commands.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

namespace tavrin {

/// Adds the item |name| to |menu|; choosing it (or its shortcut) calls
/// |window|->runCommand(name).
template <typename Window>
QAction* AddMenuCommand(Window* window, QMenu* menu, const char* name, const QString& caption,
                        const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(caption);
  const QString command = QString::fromLatin1(name);
  action->setObjectName(command);
  action->setShortcut(shortcut);
  QObject::connect(action, &QAction::triggered, window,
                   [window, command] { window->runCommand(command); });
  return action;
}

}  // namespace tavrin
