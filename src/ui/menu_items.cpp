#include "ui/menu_items.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tavrin {

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut, const std::function<void(const QString&)>& run) {
  QAction* action = menu->addAction(caption);
  const QString command = QString::fromLatin1(name);
  action->setObjectName(command);
  action->setShortcut(shortcut);
  if (run) QObject::connect(action, &QAction::triggered, action, [run, command] { run(command); });
  return action;
}

}  // namespace tavrin
