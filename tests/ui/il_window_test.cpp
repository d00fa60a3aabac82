// frmIL as the main window opens it and keeps it up to date.

#include "ui/il_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "base/scripted_user_port.h"
#include "support/ladder_drawing.h"
#include "support/temp_dir.h"
#include "ui/conversion_controller.h"
#include "ui/ladder_window.h"

namespace tavrin {
namespace {

// Collects the listed lines in display order, so a test can compare a whole listing at once.
QStringList Lines(const InstructionWindowView& view) {
  QStringList lines;
  for (int i = 0; i < view.lstIL->count(); ++i) lines << view.lstIL->item(i)->text();
  return lines;
}

class InstructionWindowViewTest : public ::testing::Test {
 protected:
  // The sample circuits are drawn into an empty program. The main window gets a fixed size before
  // it is shown, for the centring checks.
  InstructionWindowViewTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(u"");
    testing::DrawCircuitILSample(window.program());
    window.resize(800, 700);
    window.show();
  }

  // Goes through the menu command and returns the single window the controller keeps. A later Open
  // in the same test returns the same object.
  InstructionWindowView& Open() {
    EXPECT_TRUE(window.runCommand(u"mnuDispIL"));
    EXPECT_NE(window.feature<ConversionController>().instructionWindow(), nullptr);
    return *window.feature<ConversionController>().instructionWindow();
  }

  testing::TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

// Centred on the main window; placed before its first showing, when its frame is
// not yet known.
bool CentredOn(const QWidget& window, const QWidget& owner) {
  // The allowed error is eight pixels of Manhattan distance between the frame centres. An offset
  // of (5, 3) passes; (6, 3) fails.
  return (window.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 8;
}

// kFirst is the circuit at row 0. kSecond is the circuit the current row reaches from row 0 by
// mnuDispNext, and also by two Down keys, which put the current row on 2.
const QStringList kFirst = {"LD M000", "OUT M010"};
const QStringList kSecond = {"LD M002", "ORNOT M004", "OUT M003"};

TEST_F(InstructionWindowViewTest, OpensOwnedCentredWithItsListAndMenu) {
  InstructionWindowView& view = Open();
  EXPECT_TRUE(view.isVisible());
  EXPECT_FALSE(view.isModal());
  EXPECT_EQ(view.parentWidget(), &window);
  EXPECT_EQ(view.windowTitle(), QStringLiteral("Tavrin [ 命令語表示 ]"));
  EXPECT_TRUE(CentredOn(view, window));
  EXPECT_EQ(Lines(view), kFirst);

  // The one list fills the client area, also after a resize.
  EXPECT_EQ(view.centralWidget(), view.lstIL);
  for (QSize size : {QSize(300, 400), QSize(420, 240)}) {
    view.resize(size);
    // A zero wait lets the pending resize and layout events run before the geometry is read.
    QTest::qWait(0);
    EXPECT_EQ(view.lstIL->geometry(), view.centralWidget()->geometry());
    EXPECT_EQ(view.lstIL->width(), view.width());
    EXPECT_EQ(view.lstIL->geometry().bottom(), view.rect().bottom());
    // The list begins on the first pixel row below the menu bar.
    EXPECT_EQ(view.lstIL->y(), view.menuBar()->geometry().bottom() + 1);
  }
  EXPECT_EQ(QFontInfo(view.lstIL->font()).family(), QStringLiteral("IPAGothic"));
  EXPECT_EQ(view.lstIL->font().pointSize(), 9);

  QStringList menus;
  for (QAction* action : view.menuBar()->actions()) menus << action->text();
  EXPECT_EQ(menus, QStringList{"閉じる(&C)"});
  auto* closeClose = view.findChild<QAction*>(QStringLiteral("mnuCloseClose"));
  ASSERT_NE(closeClose, nullptr);
  EXPECT_EQ(closeClose->text(), QStringLiteral("このｳｨﾝﾄﾞｳを閉じる(&C)"));
  EXPECT_EQ(closeClose->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  QTest::keyClick(&view, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(view.isVisible());
  EXPECT_TRUE(window.isVisible());  // Ctrl+Q there closes only the instruction window
  // Closing the window also empties its list.
  EXPECT_EQ(view.lstIL->count(), 0);
}

TEST_F(InstructionWindowViewTest, FollowsTheCurrentRowOnEveryReadModeRedraw) {
  InstructionWindowView& view = Open();
  window.runCommand(u"mnuDispNext");
  EXPECT_EQ(Lines(view), kSecond);
  window.runCommand(u"mnuDispNext");  // onto the circuit that does not translate
  EXPECT_EQ(window.state().CurrentRow, 3);
  // Row 3 does not translate, so the list keeps the previous circuit's lines.
  EXPECT_EQ(Lines(view), kSecond);
  window.runCommand(u"mnuDispLast");  // the row after the last circuit
  EXPECT_EQ(window.state().CurrentRow, 4);
  EXPECT_TRUE(Lines(view).isEmpty());
  window.runCommand(u"mnuDispTop");
  EXPECT_EQ(Lines(view), kFirst);

  // The keys of the grid move the current row as well.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_Down);
  QTest::keyClick(&window, Qt::Key_Down);
  EXPECT_EQ(window.state().CurrentRow, 2);
  EXPECT_EQ(Lines(view), kSecond);
}

TEST_F(InstructionWindowViewTest, EditModesShowTheEditingLine) {
  InstructionWindowView& view = Open();
  window.runCommand(u"mnuEditCngMode");
  EXPECT_EQ(Lines(view), QStringList{"編集中は表示できません。"});
  // The answer is queued for the question the port is asked when the window goes back to read
  // mode.
  port.answers.push_back(Answer::Ok);
  window.runCommand(u"mnuEditReadMode");
  EXPECT_EQ(Lines(view), kFirst);
  window.runCommand(u"mnuEditInsMode");
  EXPECT_EQ(Lines(view), QStringList{"編集中は表示できません。"});
  EXPECT_FALSE(window.reachable(u"mnuDispIL"));  // the display menu is off while editing
}

TEST_F(InstructionWindowViewTest, ClosedWindowIsNotRefreshedAndReopensCentred) {
  InstructionWindowView& view = Open();
  // The window is moved by (40, 30), so a later recentring can be told apart from staying put.
  const QPoint moved = view.pos() + QPoint(40, 30);
  view.move(moved);
  window.runCommand(u"mnuDispIL");  // already open: stays where the user put it
  EXPECT_EQ(view.pos(), moved);
  view.close();
  window.runCommand(u"mnuDispNext");
  // A closed window is not refreshed, so mnuDispNext leaves the emptied list at zero lines.
  EXPECT_EQ(view.lstIL->count(), 0);
  Open();
  // Reopening fills the list for the current row, which is now on the second circuit, and centres
  // the window again.
  EXPECT_EQ(Lines(view), kSecond);
  EXPECT_TRUE(CentredOn(view, window));
}

}  // namespace
}  // namespace tavrin
