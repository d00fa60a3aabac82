/*
 * Builds the widgets and behaviours that several small windows share. These are key handling
 * through an event filter owned by the window, the Cancel text read from Qt's button box, buttons,
 * labels and a result list set up alike, and the first sizing of a result window to its list.
 */
#include "ui/dialog_parts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/window_placement.h"

namespace tavrin {

namespace {

// Watches the keys that reach a window: the ones its widgets did not take.
class KeyWatch : public QObject {
 public:
  // The filter is parented to the window, so it is deleted with the window.
  KeyWatch(QWidget* window, std::vector<QKeyCombination> keys, std::function<void()> action)
      : QObject(window), keys_(std::move(keys)), action_(std::move(action)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // The keypad flag is dropped, so a key pressed on the numeric keypad matches the same key
      // given in the list.
      const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
      if (std::find(keys_.begin(), keys_.end(), pressed) != keys_.end()) {
        action_();
        // Returning true consumes the key, so the window does no further handling of it.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::vector<QKeyCombination> keys_;
  std::function<void()> action_;
};

}  // namespace

void OnKeys(QWidget* window, std::initializer_list<QKeyCombination> keys,
            std::function<void()> action) {
  window->installEventFilter(new KeyWatch(window, keys, std::move(action)));
}

void CloseOnEscape(QWidget* window) {
  OnKeys(window, {QKeyCombination(Qt::Key_Escape)}, [window] { window->close(); });
}

QString StandardCancelText() {
  // The text every standard button box takes from the platform theme and the
  // translations.
  const QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

QPushButton* PlainButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // The button is not auto-default, so a dialog never makes it the default button when it gets the
  // focus.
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

QLabel* OutdatedLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("lblOutdated"));
  label->setStyleSheet(QStringLiteral("color: #b00000;"));
  label->setWordWrap(true);
  label->hide();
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
  // Because the last column does not stretch, the columns keep their widths. A wide row then gives
  // a horizontal scroll bar, which scrolls by pixel.
  list->header()->setStretchLastSection(false);
  list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  return list;
}

void ShowFittedToList(QMainWindow* window, const QTreeWidget* list, int columnsWidth,
                      int firstWidth) {
  // Only the first showing sizes and centres the window, so a later call keeps the width and place
  // the user gave it.
  if (!window->isVisible()) {
    const QMargins margins = window->centralWidget()->layout()->contentsMargins();
    const int frame = margins.left() + margins.right() + 2 * list->frameWidth() +
                      list->verticalScrollBar()->sizeHint().width();
    const QWidget* owner = window->parentWidget();
    const QScreen* screen = owner ? owner->screen() : window->screen();
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 : columnsWidth + frame;
    // The height stays as it is. The width is capped at nine tenths of the owner's screen, but
    // firstWidth wins over that cap. With columns of 700, a frame of 30 and a 1920-wide screen,
    // the width is 730. On a 600-wide screen the cap is 540, and with firstWidth 560 the result is
    // 560.
    window->resize(std::max(firstWidth, std::min(columnsWidth + frame, most)), window->height());
    CentreOnOwner(window, owner);
  }
  // showNormal also restores a minimised or maximised window before it is raised and given the
  // focus.
  window->showNormal();
  window->raise();
  window->activateWindow();
}

}  // namespace tavrin
