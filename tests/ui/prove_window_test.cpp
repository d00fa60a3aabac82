// "性質の検証" in the main window, offscreen: the window lists the properties of the
// program's test file as the prover decides them on a thread of its own, a double
// click on a counterexample opens its run in the timing chart at the violating scan,
// and the button "中止" (or closing the window) stops a long proof at once.

#include "ui/prove_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <string>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "editor/display.h"
#include "model/program_file.h"
#include "prove/window_command.h"
#include "sim/timing_record.h"
#include "support/ladder_drawing.h"
#include "support/temp_dir.h"
#include "ui/centred_on.h"
#include "ui/ladder_window.h"
#include "ui/prove_controller.h"
#include "ui/qt_text.h"
#include "ui/sim_controller.h"
#include "ui/timing_chart_window.h"

namespace tavrin {
namespace {

// The motor circuit's properties, and one it does not have: the stop button,
// pressed in the same scan, wins over the start button.
constexpr char kProperties[] =
    "property ランプは一つだけ点く: never M020 and M021\n"
    "property 始動ボタンで運転する: M000 -> within 0 M010\n"
    "property 停止ボタンが優先する: M001 -> within 0 not M010\n"
    "property 自己保持で運転を続けられる: reachable M010 and not M000\n";

// Far longer than any proof here takes, and than a stopped one may.
constexpr int kPatience = 60000;

class ProveWindowTest : public ::testing::Test {
 protected:
  ProveWindowTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(u"");
    window.show();
    LadderProgram motor;
    ScriptedUserPort reading;
    EXPECT_TRUE(ReadProgramFile(
        motor, FromUtf8(std::string(TAVRIN_SOURCE_DIR) + "/examples/motor_start_stop.lad"),
        reading));
    window.program().Cells = motor.Cells;
    window.program().RowCount = motor.RowCount;
    window.program().FilePath = dir.file("motor.lad");
    ResetView(window.state(), window.program());
    testing::WriteBytes(dir.file("motor.ltest"), kProperties);
  }

  ProveWindow& Prove() {
    EXPECT_TRUE(window.runCommand(u"mnuSimProve"));
    EXPECT_NE(window.feature<ProveController>().proveWindow(), nullptr);
    return *window.feature<ProveController>().proveWindow();
  }

  // The program becomes a timer of 30000 scans on the clock, and its file asks
  // whether the timer's contact is reached within |depth| scans: a long search.
  std::unique_ptr<ProveResults> LongJob() {
    LadderProgram& program = window.program();
    LadderProgram timer;
    for (const auto& [contact, coil] : {std::pair{u"A S010", u"S000"},
                                        {u"A M000", u"T001 30000"},
                                        {u"A T001", u"M010"},
                                        {u"-", u"[END]"}})
      testing::DrawCircuit(timer, {{contact, u"-", u"-", u"-", u"-", u"-", coil}});
    program.Cells = timer.Cells;
    program.RowCount = timer.RowCount;
    testing::WriteBytes(dir.file("motor.ltest"),
                        "property 遅いタイマ: reachable M010\n"
                        "property never M010 and not M000\n");
    ProveOptions options;
    options.Depth = kMaxProveDepth;
    std::unique_ptr<ProveResults> results =
        PrepareProve(program, false, CaptionProgress{}, port, options);
    EXPECT_NE(results, nullptr) << (port.log.empty() ? "" : ToUtf8(port.log.back().text));
    return results;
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

TEST_F(ProveWindowTest, TheMenuItemListsEachPropertyAsItIsDecided) {
  ProveWindow& prove = Prove();
  EXPECT_TRUE(port.log.empty());
  EXPECT_TRUE(prove.isVisible());
  EXPECT_EQ(prove.windowTitle(), QStringLiteral("Tavrin [ 性質の検証 ]"));
  ExpectCentredOn(&prove, &window);
  EXPECT_EQ(prove.windowHandle()->transientParent(), window.windowHandle());
  EXPECT_EQ(prove.lblFile->text(),
            QStringLiteral("ﾃｽﾄﾌｧｲﾙ: ") + ToQString(dir.file("motor.ltest")));
  ASSERT_EQ(prove.lstResult->topLevelItemCount(), 4);
  EXPECT_EQ(prove.prgProve->maximum(), 4);

  QTRY_VERIFY_WITH_TIMEOUT(!prove.running(), kPatience);
  struct Row {
    const char* name;
    const char* verdict;
    const char* statement;
  };
  const Row expected[] = {
      {"ランプは一つだけ点く", "証明済み (帰納法 k=1)", "never M020 and M021"},
      {"始動ボタンで運転する", "反例あり (ｽｷｬﾝ 1)", "M000 -> within 0 M010"},
      {"停止ボタンが優先する", "証明済み (帰納法 k=1)", "M001 -> within 0 not M010"},
      {"自己保持で運転を続けられる", "証明済み (ｽｷｬﾝ 2 で到達)", "reachable M010 and not M000"},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QTreeWidgetItem* item = prove.lstResult->topLevelItem(i);
    EXPECT_EQ(item->text(0), QString::fromUtf8(expected[i].name));
    EXPECT_EQ(item->text(1), QString::fromUtf8(expected[i].verdict));
    EXPECT_EQ(item->text(2), QString::fromUtf8(expected[i].statement));
    // Every verdict is shown whole.
    EXPECT_GE(prove.lstResult->columnWidth(1),
              prove.lstResult->fontMetrics().horizontalAdvance(item->text(1)));
  }
  const QColor green = prove.lstResult->topLevelItem(0)->foreground(1).color();
  const QColor red = prove.lstResult->topLevelItem(1)->foreground(1).color();
  EXPECT_GT(green.green(), green.red());
  EXPECT_GT(red.red(), red.green());
  EXPECT_EQ(prove.prgProve->value(), 4);
  EXPECT_FALSE(prove.cmdCancel->isEnabled());
  EXPECT_EQ(prove.lblSummary->text(),
            QStringLiteral("証明済み 3、反例あり 1、成立 0、判定不能 0 (全 4 性質)"));
  EXPECT_TRUE(prove.lblHint->isVisibleTo(&prove));
  // The counterexample is where the user looks first: Enter opens its chart.
  EXPECT_EQ(prove.lstResult->currentItem(), prove.lstResult->topLevelItem(1));

  // Not while a simulation runs.
  ASSERT_TRUE(window.runCommand(u"mnuSimRun"));
  EXPECT_FALSE(window.item(u"mnuSimProve")->isEnabled());
  EXPECT_FALSE(window.runCommand(u"mnuSimProve"));
  ASSERT_TRUE(window.runCommand(u"mnuSimEnd"));
  EXPECT_TRUE(window.item(u"mnuSimProve")->isEnabled());
}

TEST_F(ProveWindowTest, AProgramWithoutPropertiesGetsAMessageAndNoWindow) {
  testing::WriteBytes(dir.file("motor.ltest"), "case a\n  expect always M020 or M021\n");
  EXPECT_TRUE(window.runCommand(u"mnuSimProve"));
  EXPECT_EQ(window.feature<ProveController>().proveWindow(), nullptr);
  EXPECT_EQ(port.messages(),
            std::vector<std::u16string>{u"motor.ltest に property がありません。"});
}

TEST_F(ProveWindowTest, ADoubleClickOnACounterexampleOpensItsRunAtTheViolatingScan) {
  ProveWindow& prove = Prove();
  QTRY_VERIFY_WITH_TIMEOUT(!prove.running(), kPatience);
  DoubleClick(prove.lstResult, prove.lstResult->topLevelItem(0));
  EXPECT_EQ(prove.chart(), nullptr);  // a proof has no run to show

  DoubleClick(prove.lstResult, prove.lstResult->topLevelItem(1));
  TimingChartWindow* chart = prove.chart();
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->windowTitle(),
            QStringLiteral("Tavrin [ ﾀｲﾐﾝｸﾞﾁｬｰﾄ ] 反例: 始動ボタンで運転する"));
  EXPECT_EQ(chart->windowHandle()->transientParent(), prove.windowHandle());
  EXPECT_EQ(prove.record().LastScan(), 1);
  EXPECT_EQ(chart->view().CursorScan(), 1);
  EXPECT_FALSE(chart->view().CursorFollows());
  EXPECT_EQ(chart->view().ScanText(), u"SCAN:1");
  // The simulation's own chart is another window, untouched.
  EXPECT_NE(chart, window.feature<SimController>().timingChart());

  // Enter on the reachable property's run: the same chart, on that run at scan 2.
  prove.lstResult->setCurrentItem(prove.lstResult->topLevelItem(3));
  prove.lstResult->setFocus();
  QTest::keyClick(prove.lstResult, Qt::Key_Return);
  EXPECT_EQ(prove.chart(), chart);
  EXPECT_EQ(chart->windowTitle(),
            QStringLiteral("Tavrin [ ﾀｲﾐﾝｸﾞﾁｬｰﾄ ] 到達: 自己保持で運転を続けられる"));
  EXPECT_EQ(prove.record().LastScan(), 2);
  EXPECT_EQ(chart->view().CursorScan(), 2);

  // Proving again closes the chart of a run that is no longer shown.
  Prove();
  EXPECT_FALSE(chart->isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(!prove.running(), kPatience);
}

// Given a search of a thousand scans on its thread, when "中止" is pressed, then the
// window answered meanwhile, the job ends promptly and every property is 中断.
TEST_F(ProveWindowTest, TheCancelButtonStopsALongProofAtOnce) {
  ProveWindow& prove = *new ProveWindow(window.program(), port, &window);
  prove.start(LongJob());
  ASSERT_TRUE(prove.running());
  EXPECT_TRUE(prove.cmdCancel->isEnabled());
  // The window's thread is free while the solver works.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 300) QTest::qWait(20);
  EXPECT_TRUE(prove.running());
  EXPECT_EQ(prove.prgProve->value(), 0);
  EXPECT_EQ(prove.lstResult->topLevelItem(0)->text(1), QStringLiteral("検証中…"));
  EXPECT_EQ(prove.lblSummary->text(), QStringLiteral("検証中 0 / 2 性質"));

  QTest::mouseClick(prove.cmdCancel, Qt::LeftButton);
  EXPECT_FALSE(prove.cmdCancel->isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(!prove.running(), kPatience);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(prove.lstResult->topLevelItem(i)->text(1), QStringLiteral("判定不能 (中断)"));
  // Nothing was decided: the bar is empty and says it was stopped.
  EXPECT_EQ(prove.prgProve->value(), 0);
  EXPECT_EQ(prove.prgProve->maximum(), 2);
  EXPECT_EQ(prove.prgProve->text(), QStringLiteral("0 / 2 性質 (中止)"));
  EXPECT_EQ(prove.lblSummary->text(),
            QStringLiteral("証明済み 0、反例あり 0、成立 0、判定不能 2 (全 2 性質)"));
  EXPECT_FALSE(prove.lblHint->isVisibleTo(&prove));
}

TEST_F(ProveWindowTest, EscClosesTheWindowAndStopsTheJob) {
  ProveWindow& prove = *new ProveWindow(window.program(), port, &window);
  prove.start(LongJob());
  ASSERT_TRUE(prove.running());
  prove.lstResult->setFocus();
  QTest::keyClick(prove.lstResult, Qt::Key_Escape);
  EXPECT_FALSE(prove.isVisible());
  EXPECT_FALSE(prove.running());
}

TEST_F(ProveWindowTest, ClosingTheWindowStopsTheJobAndWaitsForIt) {
  auto* prove = new ProveWindow(window.program(), port, &window);
  prove->start(LongJob());
  ASSERT_TRUE(prove->running());
  prove->close();
  EXPECT_FALSE(prove->running());
  // Its last results still come in, and a window deleted with a job running waits too.
  QTRY_COMPARE_WITH_TIMEOUT(prove->lstResult->topLevelItem(1)->text(1),
                            QStringLiteral("判定不能 (中断)"), kPatience);
  EXPECT_EQ(prove->prgProve->value(), 0);
  prove->start(LongJob());
  ASSERT_TRUE(prove->running());
  delete prove;
}

// Given decided properties, when the program is edited or another one is opened,
// then the window says they are out of date and a counterexample opens nothing;
// proving again makes the window current.
TEST_F(ProveWindowTest, AnEditOrAnotherProgramOutdatesTheResults) {
  const struct {
    const char* how;
    const char16_t* command;
  } ways[] = {{"a row deleted", u"mnuEditDelete"}, {"a new program", u"mnuFileNew"}};
  LadderProgram motor;
  motor.Cells = window.program().Cells;
  motor.RowCount = window.program().RowCount;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    window.program().Cells = motor.Cells;
    window.program().RowCount = motor.RowCount;
    window.program().FilePath = dir.file("motor.lad");
    ResetView(window.state(), window.program());
    ProveWindow& prove = Prove();
    QTRY_VERIFY_WITH_TIMEOUT(!prove.running(), kPatience);
    EXPECT_FALSE(prove.lblOutdated->isVisible());
    EXPECT_TRUE(prove.lblHint->isVisible());
    window.state().CurrentRow = 0;
    port.answers.push_back(Answer::Ok);
    ASSERT_TRUE(window.runCommand(way.command));
    EXPECT_TRUE(prove.outdated());
    EXPECT_TRUE(prove.lblOutdated->isVisible());
    EXPECT_EQ(prove.lblOutdated->text(), ToQString(kMsgProveOutdated));
    EXPECT_FALSE(prove.lblHint->isVisible());
    DoubleClick(prove.lstResult, prove.lstResult->topLevelItem(1));
    EXPECT_TRUE(prove.record().Empty());  // no run taken for the chart
    EXPECT_EQ(prove.chart(), nullptr);
  }
}

}  // namespace
}  // namespace tavrin
