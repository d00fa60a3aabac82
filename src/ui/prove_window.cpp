#include "ui/prove_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "base/app_info.h"
#include "prove/prove_job.h"
#include "prove/window_command.h"
#include "ui/case_chart.h"
#include "ui/dialog_parts.h"
#include "ui/qt_text.h"
#include "ui/timing_chart_window.h"
#include "ui/verdict_dot.h"
#include "ui/window_placement.h"

namespace tavrin {
namespace {

enum Column { kName, kVerdict, kStatement, kColumnCount };

const QColor kProvedColour(0, 128, 0);
const QColor kViolatedColour(200, 0, 0);
const QColor kBoundedColour(150, 100, 0);
const QColor kUndecidedColour(110, 110, 110);

constexpr int kFirstWidth = 720;

QColor VerdictColour(const ProveRow& row) {
  if (!row.Decided) return kUndecidedColour;
  switch (row.Kind) {
    case ProofVerdict::Proved:
      return kProvedColour;
    case ProofVerdict::Violated:
      return kViolatedColour;
    case ProofVerdict::HoldsToDepth:
      return kBoundedColour;
    case ProofVerdict::Undecided:
      break;
  }
  return kUndecidedColour;
}

}  // namespace

// The dialog type with the main window as owner: the window manager keeps it in
// front of the main window and minimises it with it (a plain window falls behind).
ProveWindow::ProveWindow(const LadderProgram& program, UserPort& port, QWidget* owner)
    : QMainWindow(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      program_(program),
      port_(port) {
  setObjectName(QStringLiteral("frmProve"));
  setWindowTitle(ToQString(std::u16string(kAppTitle) + kProveCaption));

  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  lblFile = FileLabel(body);
  layout->addWidget(lblFile);
  lblOutdated = OutdatedLabel(body, ToQString(kMsgProveOutdated));
  layout->addWidget(lblOutdated);
  lstResult =
      ResultList(body, {QStringLiteral("性質"), QStringLiteral("結果"), QStringLiteral("内容")});
  layout->addWidget(lstResult, 1);

  auto* progressRow = new QHBoxLayout();
  prgProve = new QProgressBar(body);
  prgProve->setObjectName(QStringLiteral("prgProve"));
  prgProve->setFormat(QStringLiteral("%v / %m 性質"));
  progressRow->addWidget(prgProve, 1);
  cmdCancel = new QPushButton(QStringLiteral("中止"), body);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setEnabled(false);
  progressRow->addWidget(cmdCancel);
  cmdClose = new QPushButton(QStringLiteral("閉じる"), body);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  progressRow->addWidget(cmdClose);
  layout->addLayout(progressRow);

  lblSummary = new QLabel(body);
  lblSummary->setObjectName(QStringLiteral("lblSummary"));
  QFont bold = lblSummary->font();
  bold.setBold(true);
  lblSummary->setFont(bold);
  layout->addWidget(lblSummary);
  lblHint = new QLabel(QStringLiteral("反例か到達する実行のある性質をﾀﾞﾌﾞﾙｸﾘｯｸすると、"
                                      "その実行のﾀｲﾐﾝｸﾞﾁｬｰﾄを開きます。"),
                       body);
  lblHint->setObjectName(QStringLiteral("lblHint"));
  lblHint->setVisible(false);
  layout->addWidget(lblHint);
  setCentralWidget(body);

  connect(cmdCancel, &QPushButton::clicked, this, &ProveWindow::cancel);
  connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
  connect(lstResult, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { chooseItem(item); });
  connect(lstResult, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { chooseItem(item); });
  resize(kFirstWidth, 380);
  CloseOnEscape(this);
}

// The chart draws from the record, a member: it goes first, after the job that
// would post to this window.
ProveWindow::~ProveWindow() {
  stopJob();
  delete chart_.data();
}

TimingChartWindow* ProveWindow::chart() const { return chart_; }

void ProveWindow::stopJob() {
  if (!worker_.joinable()) return;
  cancel_ = true;
  worker_.join();
}

void ProveWindow::start(std::unique_ptr<ProveResults> results) {
  stopJob();
  // The chart of a run of the job before no longer stands for anything shown.
  if (chart_) chart_->close();
  record_ = TimingRecord();
  results_ = std::move(results);
  ++job_;
  lblOutdated->hide();

  lstResult->clear();
  lblHint->setVisible(false);
  if (results_) {
    lblFile->setText(QStringLiteral("ﾃｽﾄﾌｧｲﾙ: ") + ToQString(results_->TestPath()));
    QList<QTreeWidgetItem*> items;
    for (size_t i = 0; i < results_->Count(); ++i) items.append(new QTreeWidgetItem());
    lstResult->addTopLevelItems(items);
    for (size_t i = 0; i < results_->Count(); ++i) showRow(i);
    if (!items.isEmpty()) lstResult->setCurrentItem(items.front());
  }
  showProgress();
  // Each column as wide as its widest text, and a gap before the next; the verdicts
  // to come, with their dots, as wide as the longest there is but for a solver's word.
  int widths = 0;
  for (int column : {kName, kVerdict, kStatement}) {
    lstResult->resizeColumnToContents(column);
    int width = lstResult->columnWidth(column);
    if (column == kVerdict)
      width = std::max(width, lstResult->fontMetrics().horizontalAdvance(
                                  QStringLiteral("反例あり (到達しない: 帰納法 k=10)")) +
                                  lstResult->iconSize().width() + 8);
    lstResult->setColumnWidth(column, width + 16);
    widths += lstResult->columnWidth(column);
  }
  ShowFittedToList(this, lstResult, widths, kFirstWidth);
  if (!results_) return;

  cancel_ = false;
  cmdCancel->setEnabled(true);
  // The job touches only its own part of the results; each result comes back to
  // this thread, where the rows are.
  ProveResults* job = results_.get();
  const uint64_t id = job_;
  worker_ = std::thread([this, job, id] {
    job->RunJob(cancel_, [this, id](size_t index, const PropertyResult& result) {
      QMetaObject::invokeMethod(
          this, [this, id, index, result] { take(id, index, result); }, Qt::QueuedConnection);
    });
  });
}

void ProveWindow::cancel() {
  if (!running()) return;
  cancel_ = true;
  cmdCancel->setEnabled(false);
}

void ProveWindow::closeEvent(QCloseEvent* event) {
  stopJob();
  QMainWindow::closeEvent(event);
}

void ProveWindow::take(uint64_t job, size_t index, const PropertyResult& result) {
  if (job != job_ || !results_) return;
  results_->Take(index, result);
  showRow(index);
  if (index + 1 < results_->Count()) showRow(index + 1);
  showProgress();
  if (!results_->Finished()) return;
  // The last result was the job's last word: its thread is ending.
  if (worker_.joinable()) worker_.join();
  cmdCancel->setEnabled(false);
  // A counterexample is what the user looks at first, else a run that reaches a
  // property: Enter opens its chart.
  int firstRun = -1;
  int firstViolation = -1;
  for (size_t i = 0; i < results_->Count(); ++i) {
    const ProveRow row = results_->Row(i);
    if (!row.HasRun) continue;
    if (firstRun < 0) firstRun = static_cast<int>(i);
    if (firstViolation < 0 && row.Kind == ProofVerdict::Violated)
      firstViolation = static_cast<int>(i);
  }
  const bool runs = firstRun >= 0;
  lblHint->setVisible(runs && !results_->Outdated());
  if (runs)
    lstResult->setCurrentItem(
        lstResult->topLevelItem(firstViolation >= 0 ? firstViolation : firstRun));
  emit finished();
}

void ProveWindow::showRow(size_t index) {
  QTreeWidgetItem* item = lstResult->topLevelItem(static_cast<int>(index));
  if (!item || !results_) return;
  const ProveRow row = results_->Row(index);
  item->setText(kName, ToQString(row.Name));
  item->setText(kVerdict, ToQString(row.Verdict));
  item->setText(kStatement, ToQString(row.Statement));
  const QColor colour = VerdictColour(row);
  item->setForeground(kVerdict, colour);
  item->setIcon(kVerdict, row.Decided ? VerdictDot(colour) : QIcon());
  QFont font = item->font(kVerdict);
  font.setBold(row.Decided);
  item->setFont(kVerdict, font);
  item->setToolTip(kVerdict, ToQString(row.Detail));
}

void ProveWindow::showProgress() {
  const int count = results_ ? static_cast<int>(results_->Count()) : 0;
  prgProve->setRange(0, std::max(count, 1));
  // A cancelled job's rest has a row but was never decided: the bar shows what was.
  const bool cancelled = results_ && results_->Cancelled();
  prgProve->setFormat(cancelled ? QStringLiteral("%v / %m 性質 (中止)")
                                : QStringLiteral("%v / %m 性質"));
  prgProve->setValue(results_ ? static_cast<int>(results_->Decided()) : 0);
  lblSummary->setText(results_ ? ToQString(results_->Summary()) : QString());
}

void ProveWindow::chooseItem(QTreeWidgetItem* item) {
  if (item) openChart(lstResult->indexOfTopLevelItem(item));
}

bool ProveWindow::outdated() const { return results_ && results_->Outdated(); }

void ProveWindow::outdate() {
  if (!results_ || results_->Outdated()) return;
  results_->MarkOutdated();
  lblOutdated->show();
  lblHint->hide();
}

void ProveWindow::openChart(int row) {
  if (!results_ || results_->Outdated() || row < 0) return;
  const PropertyResult* result = results_->Result(static_cast<size_t>(row));
  if (!result || !result->HasRun) return;
  record_ = result->Record;
  ShowCaseChart(chart_, record_, program_, port_, this, QStringLiteral("frmProveChart"),
                results_->RunName(static_cast<size_t>(row)), result->Scan);
}

}  // namespace tavrin
