/*
 * Builds and shows the cross-reference table. refresh rebuilds devices_ from the program, and
 * showDevices lays the filtered part of it into lstXref: one top item per device, with a child for
 * each place where the device is used. Typing in txtFilter only refilters the stored devices, so
 * the table follows program edits only through refresh. Every item keeps a program row under
 * kRowRole in its first column, and a double click or activation on the item emits rowChosen with
 * that row.
 */
#include "ui/cross_reference_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/app_info.h"
#include "base/text.h"
#include "commands/window_menus.h"
#include "ui/menu_items.h"
#include "ui/qt_text.h"

namespace tavrin {
namespace {

// kColumnCount comes after the last column, so it equals the number of columns; it sizes the
// header, the width loop and the per-column colouring loops.
enum Column { kIo, kComment, kMark, kRow, kUse, kColumnCount };

// The program row an item stands for.
constexpr int kRowRole = Qt::UserRole;

// The flags are tested in this order, so a device that is both unused and flagged otherwise is
// painted as unused. No flag gives a style-less brush, which showDevices leaves unpainted.
QBrush MarkBrush(const XrefDevice& device) {
  if (device.Unused) return QColor(232, 232, 232);
  if (device.DoubleCoil) return QColor(255, 200, 200);
  if (device.ReadOnly) return QColor(210, 230, 255);
  return {};
}

}  // namespace

// The dialog type with the main window as owner: the window manager keeps it in
// front of the main window and minimises it with it (a plain window falls behind).
CrossReferenceWindow::CrossReferenceWindow(const LadderProgram& program, QWidget* owner)
    : QMainWindow(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      program_(program) {
  setObjectName(QStringLiteral("frmXref"));
  setWindowTitle(ToQString(std::u16string(kAppTitle) + kXrefCaption));

  // Every command of this window's menu closes it, whatever its name.
  BuildMenus(menuBar(), CrossReferenceMenuEntries(), [this](const QString&) { close(); });

  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  auto* filterRow = new QHBoxLayout;
  auto* filterLabel = new QLabel(QStringLiteral("ﾌｨﾙﾀ(&F)"), body);
  txtFilter = new QLineEdit(body);
  txtFilter->setObjectName(QStringLiteral("txtFilter"));
  txtFilter->setPlaceholderText(QStringLiteral("I/O番号・ｺﾒﾝﾄ・二重ｺｲﾙ・読出のみ・未使用"));
  txtFilter->setClearButtonEnabled(true);
  filterLabel->setBuddy(txtFilter);
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(txtFilter, 1);
  layout->addLayout(filterRow);
  lblSummary = new QLabel(body);
  lblSummary->setObjectName(QStringLiteral("lblSummary"));
  layout->addWidget(lblSummary);

  lstXref = new QTreeWidget(body);
  lstXref->setObjectName(QStringLiteral("lstXref"));
  lstXref->setColumnCount(kColumnCount);
  lstXref->setHeaderLabels({QStringLiteral("I/O番号"), QStringLiteral("ｺﾒﾝﾄ"),
                            QStringLiteral("状態"), QStringLiteral("行"),
                            QStringLiteral("使い方")});
  lstXref->setRootIsDecorated(true);
  lstXref->setUniformRowHeights(true);
  lstXref->setExpandsOnDoubleClick(false);
  lstXref->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(lstXref, 1);
  setCentralWidget(body);
  // Widths from the longest texts each column can hold, set once: measuring the
  // items after every change would cost more than building the table.
  const QFontMetrics metrics = lstXref->fontMetrics();
  const int indent = lstXref->indentation();
  const QString widest[] = {QStringLiteral("M000M"), QStringLiteral("ﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜ"),
                            QStringLiteral("読出のみ"), QStringLiteral("5111"),
                            QStringLiteral("ｶｳﾝﾀｺｲﾙ")};
  // Column 0 also holds the tree's expand mark, so it gets the indentation on top. With an advance
  // of 40 pixels and an indentation of 20, it is 40 + 16 + 20 = 76 pixels wide; the other columns
  // are their advance plus 16.
  for (int col = 0; col < kColumnCount; ++col)
    lstXref->setColumnWidth(col, metrics.horizontalAdvance(widest[col]) + 16 + (col ? 0 : indent));

  connect(txtFilter, &QLineEdit::textChanged, this, [this] { showDevices(); });
  connect(lstXref, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { chooseItem(item); });
  connect(lstXref, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { chooseItem(item); });
  resize(560, 420);
}

void CrossReferenceWindow::refresh() {
  devices_ = BuildCrossReference(program_, true);
  showDevices();
}

void CrossReferenceWindow::showDevices() {
  const std::vector<size_t> shown = FilterCrossReference(devices_, FromQString(txtFilter->text()));
  lblSummary->setText(ToQString(XrefSummary(devices_, shown)));
  // Updates stay off while the list is emptied and refilled, and all top items are added in one
  // call, so the list is not redrawn item by item.
  lstXref->setUpdatesEnabled(false);
  lstXref->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(shown.size()));
  for (size_t index : shown) {
    const XrefDevice& device = devices_[index];
    auto* top = new QTreeWidgetItem({ToQString(device.Io), ToQString(device.Comment),
                                     ToQString(XrefMarkText(device)), QString(), QString()});
    // An unused device has no place to go to.
    top->setData(kIo, kRowRole, device.Places.empty() ? -1 : device.Places.front().Row);
    if (const QBrush brush = MarkBrush(device); brush.style() != Qt::NoBrush)
      for (int col = 0; col < kColumnCount; ++col) top->setBackground(col, brush);
    // Unused rows are also greyed in the text of every column, not only in the background.
    if (device.Unused)
      for (int col = 0; col < kColumnCount; ++col) top->setForeground(col, QColor(96, 96, 96));
    for (const XrefPlace& place : device.Places) {
      auto* child =
          new QTreeWidgetItem({QString(), QString(), QString(), QString::number(place.Row),
                               ToQString(XrefUseText(place.Use))});
      // Each child keeps its own row, so choosing a place goes to that place rather than to the
      // device's first place.
      child->setData(kIo, kRowRole, place.Row);
      child->setTextAlignment(kRow, Qt::AlignRight | Qt::AlignVCenter);
      top->addChild(child);
    }
    items.append(top);
  }
  lstXref->addTopLevelItems(items);
  // Expanding everything shows each place without a click. The double click goes only to
  // chooseItem, because expanding on a double click is turned off.
  lstXref->expandAll();
  lstXref->setUpdatesEnabled(true);
}

void CrossReferenceWindow::chooseItem(QTreeWidgetItem* item) {
  if (!item) return;
  // A device with no place stores -1, and that value is not emitted.
  const int row = item->data(kIo, kRowRole).toInt();
  if (row >= 0) emit rowChosen(row);
}

}  // namespace tavrin
