#pragma once
// The modeless cross-reference window: every device of the program with its I/O
// comment and the rows where it is a contact or a coil, narrowed by a filter.
// Devices written by two coils stand out in red, devices only read in blue, devices
// with a comment and no use in grey; a double click on a row asks the main window
// to move there.

#include <QMainWindow>
#include <vector>

#include "editor/cross_reference.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavrin {

class CrossReferenceWindow : public QMainWindow {
  Q_OBJECT
 public:
  /// |program| must outlive the window; |owner| is the main window.
  CrossReferenceWindow(const LadderProgram& program, QWidget* owner);

  /// Builds the table from the program again and shows it through the filter.
  void refresh();
  const std::vector<XrefDevice>& devices() const { return devices_; }

  QLineEdit* txtFilter;
  QLabel* lblSummary;
  QTreeWidget* lstXref;

 signals:
  /// A double click on a place (or on a device: its first place; none for an
  /// unused device).
  void rowChosen(int row);

 private:
  void showDevices();
  void chooseItem(QTreeWidgetItem* item);

  const LadderProgram& program_;
  std::vector<XrefDevice> devices_;
};

}  // namespace tavrin
