#pragma once
// The difference window of ﾌｧｲﾙと比較: the differences of the open program from a
// file, one row each. A double click (or Enter) on a row asks the main window to
// show that circuit; the session marks its cells there. Modeless, owned by the
// main window, in front of it.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace tavrin {

class CompareSession;

class CompareWindow : public QDialog {
  Q_OBJECT
 public:
  /// |session| must outlive the window; |owner| is the main window.
  CompareWindow(const CompareSession& session, QWidget* owner);

  /// Lists the session's comparison afresh (a new comparison was made).
  void showView();
  /// Shows whether the comparison still fits the program.
  void showState();
  /// Closes the window (its button, Esc, the title bar) and tells closed().
  void done(int result) override;

  QLabel* lblHeading;
  QLabel* lblOutdated;
  QListWidget* lstDiff;
  QPushButton* cmdClose;

 signals:
  /// A double click or Enter on row |index| of the list.
  void rowChosen(int index);
  /// The window closed: its marks are to go.
  void closed();

 private:
  const CompareSession& session_;
};

}  // namespace tavrin
