#pragma once
// Pieces that several small windows build alike.

#include <QString>
#include <QStringList>

class QLabel;
class QMainWindow;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace tavrin {

/// A button that Enter in a text box never presses: it acts only when chosen.
QPushButton* PlainButton(QWidget* parent, const char* name, const QString& caption);

/// lblFile: the file a result window shows, selectable and never read as rich text.
QLabel* FileLabel(QWidget* parent);

/// lstResult: one row a result, chosen one at a time; a long row scrolls sideways
/// rather than being cut short.
QTreeWidget* ResultList(QWidget* parent, const QStringList& headers);

/// Shows a result window in front. At its first showing it is made wide enough for
/// |columnsWidth| of |list|'s columns where the screen allows, never narrower than
/// |firstWidth|, and centred on its owner.
void ShowFittedToList(QMainWindow* window, const QTreeWidget* list, int columnsWidth,
                      int firstWidth);

}  // namespace tavrin
