#include "ui/dialog_parts.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>

#include "ui/window_placement.h"

namespace tavrin {

QPushButton* PlainButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

QLabel* FileLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("lblFile"));
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QTreeWidget* ResultList(QWidget* parent, const QStringList& headers) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(QStringLiteral("lstResult"));
  list->setColumnCount(static_cast<int>(headers.size()));
  list->setHeaderLabels(headers);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->header()->setStretchLastSection(false);
  list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  return list;
}

void ShowFittedToList(QMainWindow* window, const QTreeWidget* list, int columnsWidth,
                      int firstWidth) {
  if (!window->isVisible()) {
    const QMargins margins = window->centralWidget()->layout()->contentsMargins();
    const int frame = margins.left() + margins.right() + 2 * list->frameWidth() +
                      list->verticalScrollBar()->sizeHint().width();
    const QWidget* owner = window->parentWidget();
    const QScreen* screen = owner ? owner->screen() : window->screen();
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 : columnsWidth + frame;
    window->resize(std::max(firstWidth, std::min(columnsWidth + frame, most)), window->height());
    CentreOnOwner(window, owner);
  }
  window->showNormal();
  window->raise();
  window->activateWindow();
}

}  // namespace tavrin
