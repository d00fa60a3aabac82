// The simulation as a debugger in the main window, offscreen: double clicks on the
// ladder force relays, Ctrl holds them, the hold list releases them, a stop
// condition set in its window pauses the timer's run, and the menu goes back.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "editor/display.h"
#include "sim/sim_memory.h"
#include "simrun/sim_run.h"
#include "support/sim_programs.h"
#include "support/temp_dir.h"
#include "ui/hold_list_window.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"
#include "ui/sim_controller.h"
#include "ui/stop_condition_window.h"
#include "when_modal.h"

namespace tavrin {
namespace {

class DebuggerWindowTest : public ::testing::Test {
 protected:
  DebuggerWindowTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(u"");
    window.show();
    const LadderProgram drawn = testing::LiveStatesProgram();
    window.program().Cells = drawn.Cells;
    window.program().RowCount = drawn.RowCount;
    ResetView(window.state(), window.program());
    EXPECT_TRUE(window.runCommand(u"mnuSimRun"));
  }

  // A double click on the symbol of screen cell |index|, as the mouse gives it.
  void DoubleClick(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    LadderGrid* grid = window.grid();
    const QPoint at = grid->toView(grid::CellRect(grid::kSym, index)).center();
    QTest::mouseDClick(grid, Qt::LeftButton, modifiers, at);
  }
  bool On(std::u16string_view device) {
    return ReadDevice(window.feature<SimController>().run().memory(), device);
  }
  const ScreenCell& Cell(int index) const {
    return window.grid()->image()->Cells[static_cast<size_t>(index)];
  }

  testing::TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

// Row 2 is /M001 -> M010, row 5 S01F -> M020 (written on in every scan).
constexpr int kM001Contact = 2 * 7;
constexpr int kM020Coil = 5 * 7 + 6;

TEST_F(DebuggerWindowTest, DoubleClickForcesOneScanAndCtrlHoldsUntilReleased) {
  window.feature<SimController>().tick();
  ASSERT_TRUE(On(u"M010"));
  DoubleClick(kM001Contact);
  EXPECT_EQ(window.feature<SimController>().run().mailbox().SetResReq.Text, u"M001");
  window.feature<SimController>().tick();
  EXPECT_FALSE(On(u"M010"));  // the forced M001 opened the contact for this scan

  DoubleClick(kM020Coil, Qt::ControlModifier);  // held at 0
  EXPECT_EQ(window.feature<SimController>().run().holds().Find(u"M020"), false);
  window.feature<SimController>().tick();
  EXPECT_TRUE(Cell(kM020Coil).Held);

  ASSERT_TRUE(window.runCommand(u"mnuSimHolds"));
  HoldListWindow* holds = window.feature<SimController>().holdListWindow();
  ASSERT_NE(holds, nullptr);
  ASSERT_EQ(holds->lstHolds->topLevelItemCount(), 1);
  EXPECT_EQ(holds->lstHolds->topLevelItem(0)->text(0), QStringLiteral("M020"));
  EXPECT_EQ(holds->lstHolds->topLevelItem(0)->text(1), QStringLiteral("0"));
  QTest::mouseClick(holds->cmdReleaseAll, Qt::LeftButton);
  EXPECT_TRUE(window.feature<SimController>().run().holds().Empty());
  EXPECT_EQ(holds->lstHolds->topLevelItemCount(), 0);
  EXPECT_FALSE(Cell(kM020Coil).Held);

  // Ctrl+double click holds again; the end of the run releases it, and the list empties.
  DoubleClick(kM020Coil, Qt::ControlModifier);
  EXPECT_EQ(holds->lstHolds->topLevelItemCount(), 1);
  ASSERT_TRUE(window.runCommand(u"mnuSimEnd"));
  EXPECT_TRUE(window.feature<SimController>().run().holds().Empty());
  EXPECT_EQ(holds->lstHolds->topLevelItemCount(), 0);
  EXPECT_FALSE(window.item(u"mnuSimHolds")->isEnabled());
}

// Given the highlighted row S01F -> M020, when the menu key or Shift+F10 is pressed,
// then the cells' menus open under their devices, and M020's "反転してﾎｰﾙﾄﾞ" holds it
// at 0 without the mouse.
TEST_F(DebuggerWindowTest, TheKeyboardOpensTheRowsCellMenusAndHolds) {
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                            {Qt::Key_F10, Qt::ShiftModifier}};
  window.feature<SimController>().tick();
  ASSERT_TRUE(On(u"M020"));
  for (const auto& [key, modifiers] : keys) {
    SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
    window.feature<SimController>().run().ReleaseAll(window.state());
    window.state().CurrentRow = 5;
    window.redraw(Redraw{.Screen = true});
    QStringList devices;
    auto* poll = new QTimer(&window);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [&devices, poll] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      poll->stop();
      for (QAction* action : menu->actions()) devices << action->text();
      for (QAction* action : menu->actions()) {
        if (action->text() != QStringLiteral("M020") || !action->menu()) continue;
        for (QAction* entry : action->menu()->actions())
          if (entry->text() == QStringLiteral("反転してﾎｰﾙﾄﾞ(&H)")) entry->trigger();
      }
      menu->close();
    });
    poll->start();
    window.grid()->setFocus();
    QTest::keyClick(window.grid(), key, modifiers);
    delete poll;
    EXPECT_EQ(devices, (QStringList{QStringLiteral("S01F"), QStringLiteral("M020")}));
    EXPECT_EQ(window.feature<SimController>().run().holds().Find(u"M020"), false);
  }
}

TEST_F(DebuggerWindowTest, AConditionSetInItsWindowPausesTheRunAndSaysWhere) {
  ASSERT_TRUE(window.runCommand(u"mnuSimBreak"));
  StopConditionWindow* stops = window.feature<SimController>().stopConditionWindow();
  ASSERT_NE(stops, nullptr);
  // A refused target is named and the dialog stays; then a good one is taken.
  WhenModal<StopConditionDialog>([&](StopConditionDialog* dialog) {
    // The cancel button reads as every message box's does.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    EXPECT_EQ(dialog->cmdCancel->text(), box.button(QMessageBox::Cancel)->text());
    dialog->cboKind->setCurrentIndex(static_cast<int>(StopKind::Expression));
    dialog->txtTarget->setText(QStringLiteral("elapsed(T001) >="));
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    dialog->txtTarget->setText(QStringLiteral("elapsed(T001) >= 2"));
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
  });
  QTest::mouseClick(stops->cmdAdd, Qt::LeftButton);
  ASSERT_EQ(port.messages().size(), 1u);
  EXPECT_EQ(port.messages()[0].substr(0, 6), u"条件式の書式");
  ASSERT_EQ(stops->lstStops->topLevelItemCount(), 1);
  EXPECT_EQ(stops->lstStops->topLevelItem(0)->text(0),
            QStringLiteral("条件式 elapsed(T001) >= 2 が成立"));

  // T001 counts S000's changes while M000 is on: held on from here.
  window.feature<SimController>().run().Hold(window.state(), u"M000", true);
  for (int i = 0; i < 20 && !window.state().SimPaused; ++i) window.feature<SimController>().tick();
  ASSERT_TRUE(window.state().SimPaused);
  const int64_t scan = window.feature<SimController>().run().scans();
  EXPECT_GE(ReadElapsed(window.feature<SimController>().run().memory(), u"T001"), 2);
  EXPECT_EQ(stops->lblReport->text(),
            ToQString(u"ｽｷｬﾝ " + NumberText(scan) +
                      u" で停止しました: 条件式 elapsed(T001) >= 2 が成立"));
  EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("一時停止中")));
  window.feature<SimController>().tick();
  EXPECT_EQ(window.feature<SimController>().run().scans(),
            scan);  // paused: the timer scans no more

  // Going back one scan by the menu: the caption names it, the chart's cursor too.
  ASSERT_TRUE(window.runCommand(u"mnuSimChart"));
  ASSERT_TRUE(window.runCommand(u"mnuSimPrevScan"));
  EXPECT_TRUE(
      window.windowTitle().contains(ToQString(u"ｽｷｬﾝ " + NumberText(scan - 1) + u" を表示中")));
  ASSERT_TRUE(window.runCommand(u"mnuSimRerun"));
  EXPECT_EQ(window.feature<SimController>().run().scans(), scan - 1);
  EXPECT_EQ(window.item(u"mnuSimPrevScan")->shortcut(), QKeySequence(QStringLiteral("Alt+Left")));
}

}  // namespace
}  // namespace tavrin
