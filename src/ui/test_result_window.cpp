/*
 * Lists the cases of a test run with coloured verdicts and opens a timing chart for a failing
 * case. showResults takes ownership of new TestResults, empties the timing record and rebuilds the
 * rows. Each row keeps its case index under kCaseRole, and chooseItem passes that index to
 * openChart. openChart replays that case into the window's own record_ and hands it to
 * ShowCaseChart, which keeps the chart in chart_. outdate marks the results stale; from then on
 * openChart does nothing until showResults brings new results.
 */
#include "ui/test_result_window.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/app_info.h"
#include "cases/test_results.h"
#include "cases/test_run.h"
#include "commands/window_menus.h"
#include "ui/case_chart.h"
#include "ui/dialog_parts.h"
#include "ui/menu_items.h"
#include "ui/qt_text.h"
#include "ui/timing_chart_window.h"
#include "ui/verdict_dot.h"
#include "ui/wait_cursor.h"
#include "ui/window_placement.h"

namespace tavrin {
namespace {

// Column positions, in the order of the header labels given to ResultList.
enum Column { kName, kVerdict, kMessage, kColumnCount };

// The case an item stands for.
constexpr int kCaseRole = Qt::UserRole;

const QColor kPassedColour(0, 128, 0);
const QColor kFailedColour(200, 0, 0);

// The first width of the window, given again to ShowFittedToList as its fallback.
constexpr int kFirstWidth = 720;

}  // namespace

// The dialog type with the main window as owner: the window manager keeps it in
// front of the main window and minimises it with it (a plain window falls behind).
TestResultWindow::TestResultWindow(const LadderProgram& program, UserPort& port, QWidget* owner)
    : QMainWindow(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      program_(program),
      port_(port) {
  setObjectName(QStringLiteral("frmTestResult"));
  setWindowTitle(ToQString(std::u16string(kAppTitle) + kTestResultCaption));
  // Each menu entry's handler closes the window, whatever entry was chosen.
  BuildMenus(menuBar(), TestResultMenuEntries(), [this](const QString&) { close(); });

  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  lblFile = FileLabel(body);
  layout->addWidget(lblFile);
  lblOutdated = OutdatedLabel(body, ToQString(kMsgTestOutdated));
  layout->addWidget(lblOutdated);
  lstResult =
      ResultList(body, {QStringLiteral("ｹｰｽ"), QStringLiteral("結果"), QStringLiteral("内容")});
  layout->addWidget(lstResult, 1);

  lblSummary = new QLabel(body);
  lblSummary->setObjectName(QStringLiteral("lblSummary"));
  QFont bold = lblSummary->font();
  bold.setBold(true);
  lblSummary->setFont(bold);
  layout->addWidget(lblSummary);
  lblHint = new QLabel(
      QStringLiteral("不合格のｹｰｽをﾀﾞﾌﾞﾙｸﾘｯｸすると、そのｹｰｽのﾀｲﾐﾝｸﾞﾁｬｰﾄを開きます。"), body);
  lblHint->setObjectName(QStringLiteral("lblHint"));
  layout->addWidget(lblHint);
  setCentralWidget(body);

  // Double click and activation (Enter) both reach openChart through chooseItem.
  connect(lstResult, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { chooseItem(item); });
  connect(lstResult, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { chooseItem(item); });
  resize(kFirstWidth, 380);
  CloseOnEscape(this);
}

// The chart draws from the record, a member: it goes first.
TestResultWindow::~TestResultWindow() { delete chart_.data(); }

void TestResultWindow::showResults(std::unique_ptr<TestResults> results) {
  // The chart of a case of the results before no longer stands for anything shown.
  if (chart_) chart_->close();
  // The record is emptied before the results change, so it never holds a case from other results.
  record_ = TimingRecord();
  results_ = std::move(results);
  lblOutdated->hide();

  lstResult->clear();
  // With null |results| the list stays empty, and the file and summary labels keep their earlier
  // text.
  if (results_) {
    lblFile->setText(QStringLiteral("ﾃｽﾄﾌｧｲﾙ: ") + ToQString(results_->TestPath()));
    lblSummary->setText(ToQString(results_->Summary()));
    QList<QTreeWidgetItem*> items;
    int row = 0;
    QTreeWidgetItem* firstFailure = nullptr;
    const QIcon passedDot = VerdictDot(kPassedColour);
    const QIcon failedDot = VerdictDot(kFailedColour);
    for (const TestResultRow& result : results_->Rows()) {
      auto* item = new QTreeWidgetItem(
          {ToQString(result.Name), ToQString(result.Verdict), ToQString(result.Message)});
      // The stored index is the row's position in Rows(), which openChart uses to find the case
      // again.
      item->setData(kName, kCaseRole, row++);
      item->setForeground(kVerdict, result.Passed ? kPassedColour : kFailedColour);
      item->setIcon(kVerdict, result.Passed ? passedDot : failedDot);
      QFont font = item->font(kVerdict);
      font.setBold(true);
      item->setFont(kVerdict, font);
      item->setToolTip(kMessage, ToQString(result.Message));
      if (!result.Passed && !firstFailure) firstFailure = item;
      items.append(item);
    }
    lstResult->addTopLevelItems(items);
    lblHint->setVisible(firstFailure != nullptr);
    // The first failure is where the user looks first: Enter opens its chart.
    if (firstFailure)
      lstResult->setCurrentItem(firstFailure);
    else if (!items.isEmpty())
      lstResult->setCurrentItem(items.front());
  }
  // Each column as wide as its widest text, and a gap before the next.
  int widths = 0;
  // Each column is fitted to its text and then widened by 16 pixels. Columns fitting 100, 60 and
  // 300 become 116, 76 and 316, giving a total of 508 for ShowFittedToList.
  for (int column : {kName, kVerdict, kMessage}) {
    lstResult->resizeColumnToContents(column);
    lstResult->setColumnWidth(column, lstResult->columnWidth(column) + 16);
    widths += lstResult->columnWidth(column);
  }

  ShowFittedToList(this, lstResult, widths, kFirstWidth);
}

// A null item, as when nothing is current, opens nothing.
void TestResultWindow::chooseItem(QTreeWidgetItem* item) {
  if (item) openChart(item->data(kName, kCaseRole).toInt());
}

bool TestResultWindow::outdated() const { return results_ && results_->Outdated(); }

// Repeated calls change nothing. The hint hides because rows no longer open charts.
void TestResultWindow::outdate() {
  if (!results_ || results_->Outdated()) return;
  results_->MarkOutdated();
  lblOutdated->show();
  lblHint->hide();
}

// A row opens nothing when there are no results, the results are outdated, the index is negative
// or past the rows, or the case passed.
void TestResultWindow::openChart(int row) {
  if (!results_ || results_->Outdated() || row < 0) return;
  const std::vector<TestResultRow> rows = results_->Rows();
  if (static_cast<size_t>(row) >= rows.size() || rows[static_cast<size_t>(row)].Passed) return;
  int64_t cursor = -1;
  {
    // The wait cursor lasts only while RecordCase replays the case into record_. Its return value
    // is the scan the chart's cursor starts on.
    WaitCursor wait;
    cursor = results_->RecordCase(static_cast<size_t>(row), record_);
  }
  ShowCaseChart(chart_, record_, program_, port_, this, QStringLiteral("frmTestChart"),
                rows[static_cast<size_t>(row)].Name, cursor);
}

}  // namespace tavrin
