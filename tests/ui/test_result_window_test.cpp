// "ﾃｽﾄ実行" in the main window, offscreen: the results window lists the cases of the
// program's test file, and a double click on a failing case opens the timing chart
// of that case with its cursor on the failing scan.

#include "ui/test_result_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include "base/scripted_user_port.h"
#include "cases/test_results.h"
#include "cases/test_run.h"
#include "editor/display.h"
#include "sim/timing_record.h"
#include "simrun/coverage_display.h"
#include "simrun/sim_run.h"
#include "support/sim_programs.h"
#include "support/temp_dir.h"
#include "ui/centred_on.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"
#include "ui/sim_controller.h"
#include "ui/test_run_controller.h"
#include "ui/timing_chart_window.h"

namespace tavrin {
namespace {

// On LiveStatesProgram: M010 is on while M001 is off, M020 from the first scan on.
constexpr char kCases[] =
    "scans 25\n"
    "case 常時ON\n"
    "  expect always M020\n"
    "case M001で切れる\n"
    "  at 17 set M001 = 1\n"
    "  expect always M010\n";

class TestResultWindowTest : public ::testing::Test {
 protected:
  TestResultWindowTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(u"");
    window.show();
    DrawProgram();
    testing::WriteBytes(dir.file("motor.ltest"), kCases);
  }

  void DrawProgram() {
    const LadderProgram drawn = testing::LiveStatesProgram();
    window.program().Cells = drawn.Cells;
    window.program().RowCount = drawn.RowCount;
    window.program().FilePath = dir.file("motor.lad");
    ResetView(window.state(), window.program());
  }

  TestResultWindow& RunTests() {
    EXPECT_TRUE(window.runCommand(u"mnuSimTest"));
    EXPECT_NE(window.feature<TestRunController>().resultWindow(), nullptr);
    return *window.feature<TestRunController>().resultWindow();
  }

  void DoubleClick(QTreeWidget* list, QTreeWidgetItem* item) {
    const QRect place = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
  }

  testing::TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

TEST_F(TestResultWindowTest, TheMenuItemListsTheCasesAndTheSummary) {
  EXPECT_EQ(window.item(u"mnuSimTest")->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
  TestResultWindow& results = RunTests();
  EXPECT_TRUE(port.log.empty());  // the program's own file, no dialog
  EXPECT_TRUE(results.isVisible());
  EXPECT_EQ(results.windowTitle(), QStringLiteral("Tavrin [ ﾃｽﾄ結果 ]"));
  ExpectCentredOn(&results, &window);
  EXPECT_EQ(results.windowHandle()->transientParent(), window.windowHandle());
  EXPECT_EQ(results.lblFile->text(),
            QStringLiteral("ﾃｽﾄﾌｧｲﾙ: ") + ToQString(dir.file("motor.ltest")));
  ASSERT_EQ(results.lstResult->topLevelItemCount(), 2);
  const QTreeWidgetItem* passed = results.lstResult->topLevelItem(0);
  const QTreeWidgetItem* failed = results.lstResult->topLevelItem(1);
  EXPECT_EQ(passed->text(0), QStringLiteral("常時ON"));
  EXPECT_EQ(passed->text(1), QStringLiteral("合格"));
  EXPECT_EQ(passed->text(2), QString());
  EXPECT_EQ(failed->text(0), QStringLiteral("M001で切れる"));
  EXPECT_EQ(failed->text(1), QStringLiteral("不合格"));
  EXPECT_TRUE(failed->text(2).contains(QStringLiteral("ｽｷｬﾝ 17 ")))
      << failed->text(2).toStdString();
  // The failure is shown whole: its column is as wide as its text (the list scrolls).
  EXPECT_GE(results.lstResult->columnWidth(2),
            results.lstResult->fontMetrics().horizontalAdvance(failed->text(2)));
  const QColor green = passed->foreground(1).color();
  const QColor red = failed->foreground(1).color();
  EXPECT_GT(green.green(), green.red());
  EXPECT_GT(red.red(), red.green());
  EXPECT_EQ(results.lblSummary->text(), QStringLiteral("合格 1、不合格 1 (全 2 ｹｰｽ)"));
  EXPECT_TRUE(results.lblHint->isVisibleTo(&results));
  EXPECT_EQ(results.lstResult->currentItem(), failed);  // Enter opens the failure's chart

  // Not while a simulation runs: the item is off, and its shortcut with it.
  ASSERT_TRUE(window.runCommand(u"mnuSimRun"));
  EXPECT_FALSE(window.item(u"mnuSimTest")->isEnabled());
  EXPECT_FALSE(window.runCommand(u"mnuSimTest"));
  ASSERT_TRUE(window.runCommand(u"mnuSimEnd"));
  EXPECT_TRUE(window.item(u"mnuSimTest")->isEnabled());
}

// No case presses M000, M002 or M003: the timer, [CLR] and counter circuits never
// conduct, and the coverage display takes that from the cases' run.
TEST_F(TestResultWindowTest, TheCasesCoverageIsWhatTheLadderMarks) {
  RunTests();
  const CoverageDisplay& coverage = window.feature<SimController>().run().coverage();
  ASSERT_TRUE(coverage.Recorded());
  EXPECT_EQ(coverage.MarkedRows(), (std::vector<int16_t>{1, 3, 4}));
}

TEST_F(TestResultWindowTest, ADoubleClickOnAFailingCaseOpensItsChartAtTheFailingScan) {
  TestResultWindow& results = RunTests();
  DoubleClick(results.lstResult, results.lstResult->topLevelItem(0));
  EXPECT_EQ(results.chart(), nullptr);  // a passing case has nothing to show

  DoubleClick(results.lstResult, results.lstResult->topLevelItem(1));
  TimingChartWindow* chart = results.chart();
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->windowTitle(), QStringLiteral("Tavrin [ ﾀｲﾐﾝｸﾞﾁｬｰﾄ ] M001で切れる"));
  EXPECT_EQ(chart->windowHandle()->transientParent(), results.windowHandle());
  EXPECT_EQ(chart->view().CursorScan(), 17);
  EXPECT_FALSE(chart->view().CursorFollows());
  EXPECT_GE(17, chart->view().FirstShownScan());
  EXPECT_LE(17, chart->view().LastShownScan());
  EXPECT_EQ(results.record().LastScan(), 25);  // the margin, cut at the case's end
  EXPECT_EQ(chart->view().ScanText(), u"SCAN:17");
  // A short record is drawn wider than a running chart draws it, the failing scan in view.
  EXPECT_GT(chart->view().ScanWidth(), kChartDefaultScanWidth);
  EXPECT_EQ(chart->view().FirstShownScan(), 0);
  EXPECT_LT(chart->view().XOfScan(17), chart->area->viewport()->width());
  // The simulation's own chart is another window, untouched.
  EXPECT_EQ(window.feature<SimController>().timingChart(), nullptr);

  // A new run shows new results; the old case's chart goes.
  ASSERT_TRUE(window.runCommand(u"mnuSimTest"));
  EXPECT_EQ(window.feature<TestRunController>().resultWindow(), &results);
  EXPECT_FALSE(chart->isVisible());
  EXPECT_TRUE(results.record().Empty());
}

// Esc closes the results window as it closes a dialog, and the chart of a case
// likewise (the results stay open under it).
TEST_F(TestResultWindowTest, EscClosesTheResultsAndTheCaseChart) {
  TestResultWindow& results = RunTests();
  results.openChart(1);
  ASSERT_NE(results.chart(), nullptr);
  TimingChartWindow* chart = results.chart();
  ASSERT_TRUE(chart->isVisible());
  QTest::keyClick(chart->area, Qt::Key_Escape);
  EXPECT_FALSE(chart->isVisible());
  EXPECT_TRUE(results.isVisible());
  results.lstResult->setFocus();
  QTest::keyClick(results.lstResult, Qt::Key_Escape);
  EXPECT_FALSE(results.isVisible());
}

// Given results shown, when the program is edited or another one is opened, then
// the window says they are out of date and a failing case opens nothing; the next
// run makes the window current again.
TEST_F(TestResultWindowTest, AnEditOrAnotherProgramOutdatesTheResults) {
  const struct {
    const char* how;
    const char16_t* command;
  } ways[] = {{"a row deleted", u"mnuEditDelete"}, {"a new program", u"mnuFileNew"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    DrawProgram();
    TestResultWindow& results = RunTests();
    EXPECT_FALSE(results.lblOutdated->isVisible());
    window.state().CurrentRow = 0;
    port.answers.push_back(Answer::Ok);
    ASSERT_TRUE(window.runCommand(way.command));
    EXPECT_TRUE(results.outdated());
    EXPECT_TRUE(results.lblOutdated->isVisible());
    EXPECT_EQ(results.lblOutdated->text(), ToQString(kMsgTestOutdated));
    EXPECT_FALSE(results.lblHint->isVisible());
    DoubleClick(results.lstResult, results.lstResult->topLevelItem(1));
    EXPECT_TRUE(results.record().Empty());  // the case did not run again

    DrawProgram();
    RunTests();
    EXPECT_FALSE(results.lblOutdated->isVisible());
    DoubleClick(results.lstResult, results.lstResult->topLevelItem(1));
    EXPECT_FALSE(results.record().Empty());
    ASSERT_NE(results.chart(), nullptr);
    EXPECT_TRUE(results.chart()->isVisible());
  }
}

}  // namespace
}  // namespace tavrin
