/*
 * Edits and lists the simulator's stop conditions. StopConditionWindow shows one checkable row per
 * condition held by SimRun, with its hit text, and above them the report of what paused the run.
 * Add, change, delete, clear and the check box all forward to SimRun; refresh then rebuilds the
 * rows from SimRun's state. A single modal StopConditionDialog, owned by the window, serves every
 * add and change: setCondition fills it, exec runs it, and accept leaves the checked condition in
 * condition().
 */
#include "ui/stop_condition_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/app_info.h"
#include "base/text.h"
#include "base/user_port.h"
#include "model/ladder_program.h"
#include "simrun/debug_views.h"
#include "simrun/sim_run.h"
#include "ui/dialog_parts.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

namespace tavrin {
StopConditionDialog::StopConditionDialog(const LadderProgram& program, UserPort& port,
                                         QWidget* owner)
    : QDialog(owner), program_(program), port_(port) {
  setObjectName(QStringLiteral("frmBreakEdit"));
  setWindowTitle(ToQString(kAppTitle) + QStringLiteral(" [ ﾌﾞﾚｰｸ条件の設定 ]"));
  setModal(true);
  cboKind = new QComboBox(this);
  cboKind->setObjectName(QStringLiteral("cboKind"));
  // The combo's items follow kStopKindNames in order, so its index is cast to and from StopKind
  // directly.
  for (const char16_t* name : kStopKindNames) cboKind->addItem(ToQString(name));
  txtTarget = new QLineEdit(this);
  txtTarget->setObjectName(QStringLiteral("txtTarget"));
  txtTarget->setMinimumWidth(300);
  txtCount = new QLineEdit(this);
  txtCount->setObjectName(QStringLiteral("txtCount"));
  // Five characters at most. setCondition leaves the field empty for a count of 1 or less, and the
  // placeholder shows 1 in that case.
  txtCount->setMaxLength(5);
  txtCount->setPlaceholderText(QStringLiteral("1"));
  chkEnabled = new QCheckBox(QStringLiteral("有効(&V)"), this);
  chkEnabled->setObjectName(QStringLiteral("chkEnabled"));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = PlainButton(this, "cmdCancel", StandardCancelText());

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("種類(&K)"), cboKind);
  fields->addRow(QStringLiteral("対象(&T)"), txtTarget);
  fields->addRow(QStringLiteral("回数(&N)"), txtCount);
  fields->addRow(QString(), chkEnabled);
  auto* hint = new QLabel(QStringLiteral("対象: I/O番号 (例 M010)、条件式 (例 M000 and "
                                         "elapsed(T001) >= 5)、または行番号"),
                          this);
  hint->setObjectName(QStringLiteral("lblHint"));
  hint->setWordWrap(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(hint);
  layout->addLayout(buttons);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// condition_ is cleared first, so a cancelled exec leaves condition() empty and edit() changes
// nothing, even after an earlier OK. With no |condition| the fields reset to the first kind, an
// empty target and count, and the enabled box checked.
void StopConditionDialog::setCondition(const StopCondition* condition) {
  condition_.reset();
  cboKind->setCurrentIndex(condition ? static_cast<int>(condition->Kind) : 0);
  txtTarget->setText(condition ? ToQString(condition->Target) : QString());
  // A count of 3 shows "3", while a count of 1 shows an empty field.
  txtCount->setText(condition && condition->HitCount > 1
                        ? ToQString(NumberText(condition->HitCount))
                        : QString());
  chkEnabled->setChecked(!condition || condition->Enabled);
  txtTarget->setFocus();
}

// MakeStopCondition checks the raw field texts against the program's RowCount. On refusal its
// message is shown as a warning and QDialog::accept is not called, so the dialog stays open with
// the fields as typed.
void StopConditionDialog::accept() {
  StopConditionCheck check = MakeStopCondition(
      static_cast<StopKind>(cboKind->currentIndex()), FromQString(txtTarget->text()),
      FromQString(txtCount->text()), chkEnabled->isChecked(), program_.RowCount);
  if (!check.Condition) {
    port_.inform(check.Message, Icon::Warning);
    return;
  }
  // The condition is stored before closing so edit() can read it once exec returns Accepted.
  condition_ = std::move(check.Condition);
  QDialog::accept();
}

// Modeless, unlike its dialog. port_ wraps |port| with this window, and it is port_, not |port|,
// that the dialog reports through.
StopConditionWindow::StopConditionWindow(SimRun& run, const LadderProgram& program, UserPort& port,
                                         QWidget* owner)
    : QDialog(owner), run_(run), port_(port, this) {
  setObjectName(QStringLiteral("frmBreak"));
  setWindowTitle(ToQString(kAppTitle) + QStringLiteral(" [ ﾌﾞﾚｰｸ条件 ]"));
  setModal(false);

  lblReport = new QLabel(this);
  lblReport->setObjectName(QStringLiteral("lblReport"));
  lblReport->setWordWrap(true);
  lstStops = new QTreeWidget(this);
  lstStops->setObjectName(QStringLiteral("lstStops"));
  lstStops->setHeaderLabels({QStringLiteral("条件"), QStringLiteral("ﾋｯﾄ/回数")});
  lstStops->setRootIsDecorated(false);
  lstStops->header()->setStretchLastSection(false);
  lstStops->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  lstStops->setColumnWidth(1, 80);

  cmdAdd = PlainButton(this, "cmdAdd", QStringLiteral("追加(&A)..."));
  cmdEdit = PlainButton(this, "cmdEdit", QStringLiteral("変更(&E)..."));
  cmdDelete = PlainButton(this, "cmdDelete", QStringLiteral("削除(&D)"));
  cmdClear = PlainButton(this, "cmdClear", QStringLiteral("すべて削除(&L)"));
  cmdClose = PlainButton(this, "cmdClose", QStringLiteral("閉じる"));
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {cmdAdd, cmdEdit, cmdDelete, cmdClear}) buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(cmdClose);
  auto* body = new QHBoxLayout;
  body->addWidget(lstStops, 1);
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblReport);
  layout->addLayout(body);

  // One dialog serves every add and change. As a child of this window it is deleted with it.
  dialog = new StopConditionDialog(program, port_, this);

  // Add passes -1, which edit() treats as a new condition to append.
  connect(cmdAdd, &QPushButton::clicked, this, [this] { edit(-1); });
  connect(cmdEdit, &QPushButton::clicked, this, [this] {
    if (current() >= 0) edit(current());
  });
  connect(lstStops, &QTreeWidget::itemDoubleClicked, this, [this] { edit(current()); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] {
    if (current() < 0) return;
    run_.RemoveStop(static_cast<size_t>(current()));
    refresh();
  });
  connect(cmdClear, &QPushButton::clicked, this, [this] {
    run_.ClearStops();
    refresh();
  });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
  // itemChanged also fires for refresh's own writes; filling_ drops those. Only a user's toggle of
  // the column 0 check box reaches EnableStop, and the refresh that follows redraws the row from
  // SimRun's state.
  connect(lstStops, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
    if (filling_ || column != 0) return;
    const int index = lstStops->indexOfTopLevelItem(row);
    if (index >= 0) run_.EnableStop(static_cast<size_t>(index), row->checkState(0) == Qt::Checked);
    refresh();
  });
  connect(lstStops, &QTreeWidget::currentItemChanged, this, [this] {
    cmdEdit->setEnabled(current() >= 0);
    cmdDelete->setEnabled(current() >= 0);
  });
  resize(520, 280);
  refresh();
}

// The window is centred on its owner only when hidden, so a window the user has moved stays where
// it is.
void StopConditionWindow::showConditions() {
  if (!isVisible()) CentreOnOwner(this, parentWidget());
  refresh();
  show();
  raise();
  activateWindow();
}

// The selected row's position. It equals the condition's index in SimRun's entries because refresh
// fills the rows in that order. Returns -1 with no selection.
int StopConditionWindow::current() const {
  QTreeWidgetItem* row = lstStops->currentItem();
  return row ? lstStops->indexOfTopLevelItem(row) : -1;
}

// An index inside the entries opens the dialog filled from that condition and replaces it. -1
// opens the dialog empty and adds. Cancel, or OK without a stored condition, leaves SimRun
// untouched.
void StopConditionWindow::edit(int index) {
  const std::vector<StopCondition>& entries = run_.stops().Entries();
  dialog->setCondition(index >= 0 && index < static_cast<int>(entries.size())
                           ? &entries[static_cast<size_t>(index)]
                           : nullptr);
  if (dialog->exec() != QDialog::Accepted || !dialog->condition()) return;
  if (index >= 0)
    run_.ReplaceStop(static_cast<size_t>(index), *dialog->condition());
  else
    run_.AddStop(*dialog->condition());
  refresh();
  // For a change the same row is selected again; for an add, the last row.
  lstStops->setCurrentItem(
      lstStops->topLevelItem(index >= 0 ? index : lstStops->topLevelItemCount() - 1));
}

// Items are recreated only when the row count differs; otherwise they are updated in place, which
// keeps selection and scroll during the refreshes after scans. The selected index is saved and
// restored only if still in range. For example, with three rows and row 2 deleted, the list is
// rebuilt with two rows. Index 2 is then out of range, so nothing is selected, and Edit and Delete
// disable.
void StopConditionWindow::refresh() {
  lblReport->setText(ToQString(StopStatusText(run_.stopReport())));
  const std::vector<StopRow> rows = StopRows(run_.stops());
  const int keep = current();
  // While filling_ is true the itemChanged handler ignores the check-state and text writes below.
  filling_ = true;
  if (lstStops->topLevelItemCount() != static_cast<int>(rows.size())) {
    lstStops->clear();
    for (size_t i = 0; i < rows.size(); ++i) lstStops->addTopLevelItem(new QTreeWidgetItem);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    QTreeWidgetItem* row = lstStops->topLevelItem(static_cast<int>(i));
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, rows[i].Enabled ? Qt::Checked : Qt::Unchecked);
    row->setText(0, ToQString(rows[i].Text));
    row->setText(1, ToQString(rows[i].Hits));
  }
  filling_ = false;
  if (keep >= 0 && keep < lstStops->topLevelItemCount())
    lstStops->setCurrentItem(lstStops->topLevelItem(keep));
  cmdEdit->setEnabled(current() >= 0);
  cmdDelete->setEnabled(current() >= 0);
  cmdClear->setEnabled(!rows.empty());
}

}  // namespace tavrin
