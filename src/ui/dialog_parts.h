#pragma once
// Pieces that several small windows build alike.

#include <QKeyCombination>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QLabel;
class QMainWindow;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace tavrin {

/// Calls |action| at each press of one of |keys| in |window| that the widget with
/// the focus leaves unhandled (such a key travels up to its window).
void OnKeys(QWidget* window, std::initializer_list<QKeyCombination> keys,
            std::function<void()> action);

/// Esc anywhere in |window| closes it, as it closes the dialogs.
void CloseOnEscape(QWidget* window);

/// The cancel button's text as Qt's own dialogs and message boxes show it
/// (translated: "キャンセル").
QString StandardCancelText();

/// A button that Enter in a text box never presses: it acts only when chosen.
QPushButton* PlainButton(QWidget* parent, const char* name, const QString& caption);

/// lblFile: the file a result window shows, selectable and never read as rich text.
QLabel* FileLabel(QWidget* parent);

/// lblOutdated: |text| in dark red over a result list, hidden until its results
/// go out of date.
QLabel* OutdatedLabel(QWidget* parent, const QString& text);

/// lstResult: one row a result, chosen one at a time; a long row scrolls sideways
/// rather than being cut short.
QTreeWidget* ResultList(QWidget* parent, const QStringList& headers);

/// Shows a result window in front. At its first showing it is made wide enough for
/// |columnsWidth| of |list|'s columns where the screen allows, never narrower than
/// |firstWidth|, and centred on its owner.
void ShowFittedToList(QMainWindow* window, const QTreeWidget* list, int columnsWidth,
                      int firstWidth);

}  // namespace tavrin
