/*
 * Lists the relays a simulation run holds and forwards the release buttons to that run. Each
 * button asks the SimRun to release, then rebuilds the list through refresh and emits holdsChanged
 * so the ladder's marks can follow. The window keeps no holds of its own: every refresh rebuilds
 * the rows from run_.holds() and the program.
 */
#include "ui/hold_list_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/app_info.h"
#include "simrun/debug_views.h"
#include "simrun/sim_run.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

namespace tavrin {

HoldListWindow::HoldListWindow(SimRun& run, EditorState& state, const LadderProgram& program,
                               QWidget* owner)
    : QDialog(owner), run_(run), state_(state), program_(program) {
  setObjectName(QStringLiteral("frmHolds"));
  setWindowTitle(ToQString(kAppTitle) + QStringLiteral(" [ ﾎｰﾙﾄﾞ一覧 ]"));
  setModal(false);

  lstHolds = new QTreeWidget(this);
  lstHolds->setObjectName(QStringLiteral("lstHolds"));
  lstHolds->setHeaderLabels(
      {QStringLiteral("I/O番号"), QStringLiteral("値"), QStringLiteral("ｺﾒﾝﾄ")});
  lstHolds->setRootIsDecorated(false);
  lstHolds->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstHolds->header()->setStretchLastSection(true);
  lstHolds->setColumnWidth(0, 80);
  lstHolds->setColumnWidth(1, 40);

  cmdRelease = new QPushButton(QStringLiteral("解除(&R)"), this);
  cmdRelease->setObjectName(QStringLiteral("cmdRelease"));
  cmdReleaseAll = new QPushButton(QStringLiteral("すべて解除(&A)"), this);
  cmdReleaseAll->setObjectName(QStringLiteral("cmdReleaseAll"));
  cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  // Without this, a focused button would become the default and Enter would press it.
  for (QPushButton* button : {cmdRelease, cmdReleaseAll, cmdClose}) button->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdRelease);
  buttons->addWidget(cmdReleaseAll);
  buttons->addStretch();
  buttons->addWidget(cmdClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lstHolds);
  layout->addLayout(buttons);

  connect(cmdRelease, &QPushButton::clicked, this, [this] {
    const QList<QTreeWidgetItem*> chosen = lstHolds->selectedItems();
    if (chosen.isEmpty()) return;
    // The first column holds the I/O number, which is the key Release takes; with three rows
    // selected it is called three times before one refresh.
    for (QTreeWidgetItem* row : chosen) run_.Release(state_, FromQString(row->text(0)));
    refresh();
    emit holdsChanged();
  });
  connect(cmdReleaseAll, &QPushButton::clicked, this, [this] {
    run_.ReleaseAll(state_);
    refresh();
    emit holdsChanged();
  });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
  connect(lstHolds, &QTreeWidget::itemSelectionChanged, this,
          [this] { cmdRelease->setEnabled(!lstHolds->selectedItems().isEmpty()); });
  resize(380, 260);
  // Sets the buttons' starting state, with Release All enabled only if the run already holds
  // something.
  refresh();
}

void HoldListWindow::showHolds() {
  // Centring only when hidden leaves a window the user moved where it is when the command comes
  // again.
  if (!isVisible()) CentreOnOwner(this, parentWidget());
  refresh();
  show();
  raise();
  activateWindow();
}

void HoldListWindow::refresh() {
  const std::vector<HoldRow> rows = HoldRows(run_.holds(), program_);
  // Clearing drops the selection, so Release stays disabled until itemSelectionChanged enables it
  // again.
  lstHolds->clear();
  for (const HoldRow& row : rows)
    lstHolds->addTopLevelItem(new QTreeWidgetItem(
        QStringList{ToQString(row.Device), ToQString(row.Value), ToQString(row.Comment)}));
  cmdRelease->setEnabled(false);
  cmdReleaseAll->setEnabled(!rows.empty());
}

}  // namespace tavrin
