#include "ui/compare_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/app_info.h"
#include "compare/compare_session.h"
#include "ui/qt_text.h"

namespace tavrin {

CompareWindow::CompareWindow(const CompareSession& session, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session) {
  setObjectName(QStringLiteral("frmCompare"));
  setWindowTitle(ToQString(std::u16string(kAppTitle) + kCompareCaption));
  setModal(false);

  auto* layout = new QVBoxLayout(this);
  lblHeading = new QLabel(this);
  lblHeading->setObjectName(QStringLiteral("lblHeading"));
  lblHeading->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(lblHeading);
  lblOutdated = new QLabel(ToQString(kMsgCompareOutdated), this);
  lblOutdated->setObjectName(QStringLiteral("lblOutdated"));
  lblOutdated->setStyleSheet(QStringLiteral("color: #b00000;"));
  lblOutdated->setWordWrap(true);
  lblOutdated->hide();
  layout->addWidget(lblOutdated);

  lstDiff = new QListWidget(this);
  lstDiff->setObjectName(QStringLiteral("lstDiff"));
  lstDiff->setSelectionMode(QAbstractItemView::SingleSelection);
  lstDiff->setUniformItemSizes(true);
  layout->addWidget(lstDiff, 1);

  auto* buttons = new QHBoxLayout;
  auto* hint = new QLabel(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで回路をﾒｲﾝｳｨﾝﾄﾞｳに表示"), this);
  hint->setEnabled(false);
  buttons->addWidget(hint, 1);
  cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  // Enter on the list chooses its row; it never closes the window.
  cmdClose->setAutoDefault(false);
  buttons->addWidget(cmdClose);
  layout->addLayout(buttons);

  connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
  // A double click activates the row as Enter does.
  connect(lstDiff, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (item) emit rowChosen(lstDiff->row(item));
  });
  resize(560, 320);
}

void CompareWindow::showView() {
  lstDiff->clear();
  if (!session_.Active()) return;
  const CompareView& view = session_.View();
  lblHeading->setText(ToQString(CompareHeading(view)));
  for (const DifferenceRow& row : view.Rows) {
    auto* item = new QListWidgetItem(ToQString(row.Text), lstDiff);
    // Rows of no circuit (I/O comments, the program comment) lead nowhere.
    if (row.ProgramRows.First < 0) item->setForeground(palette().color(QPalette::PlaceholderText));
  }
  if (lstDiff->count() > 0) lstDiff->setCurrentRow(0);
  showState();
}

// The close button, Esc and the title bar's close all end here; the window's
// destruction with its owner does not, and needs no signal.
void CompareWindow::done(int result) {
  QDialog::done(result);
  emit closed();
}

void CompareWindow::showState() {
  lblOutdated->setVisible(session_.Active() && session_.Outdated());
}

}  // namespace tavrin
