// The ladder under the mouse wheel and at other zooms: rows scrolled a notch at a
// time, Ctrl+wheel and Ctrl++ / Ctrl+- / Ctrl+0 zooming, and the view's own scroll
// bars reaching every column of a grid larger than the window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "base/scripted_user_port.h"
#include "commands/grid_input.h"
#include "editor/mode_commands.h"
#include "support/temp_dir.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"

namespace tavrin {
namespace {

class GridViewTest : public ::testing::Test {
 protected:
  GridViewTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(u"");
    LadderProgram& program = window.program();
    for (int r = 0; r < 20; ++r) {
      program.Cells[r][0] = {u'A', u'U', u'D', u'N', u'R', u"M000"};
      program.Cells[r][1] = {u'C', u'N', u'N', u'L', u'R', u"M100"};
    }
    program.RowCount = 20;
    ResetView(window.state(), program);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  LadderGrid& grid() { return *window.grid(); }

  void Wheel(QWidget* over, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             bool sideways = false) {
    const QPointF at(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent event(at, over->mapToGlobal(at), QPoint(),
                      sideways ? QPoint(delta, 0) : QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &event);
  }

  testing::TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

TEST_F(GridViewTest, WheelScrollsOneRowANotchOverTheLadderAndItsScrollBar) {
  Wheel(&grid(), -120);
  EXPECT_EQ(window.state().TopRow, 1);
  EXPECT_EQ(grid().vsbLadScr->value(), 1);
  Wheel(&grid(), -360);
  EXPECT_EQ(window.state().TopRow, 4);
  Wheel(grid().vsbLadScr, 120);
  EXPECT_EQ(window.state().TopRow, 3);
  Wheel(&grid(), 60);  // half a notch waits for the other half
  EXPECT_EQ(window.state().TopRow, 3);
  Wheel(&grid(), 60);
  EXPECT_EQ(window.state().TopRow, 2);
  EXPECT_EQ(grid().zoom(), 100);
}

TEST_F(GridViewTest, CtrlWheelAndShortcutsZoomAndTheZoomOutlivesTheProgram) {
  const QSize designHint = grid().sizeHint();
  Wheel(&grid(), 120, Qt::ControlModifier);
  EXPECT_EQ(grid().zoom(), 110);
  EXPECT_EQ(window.state().TopRow, 0);
  EXPECT_GT(grid().sizeHint().width(), designHint.width());

  QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(grid().zoom(), 125);
  QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(grid().zoom(), 100);
  QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(grid().zoom(), 90);

  window.item(u"mnuFileNew")->trigger();  // a new program keeps the zoom
  EXPECT_EQ(window.program().RowCount, 0);
  EXPECT_EQ(grid().zoom(), 90);
  QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(grid().zoom(), 100);
  EXPECT_EQ(grid().sizeHint(), designHint);
}

TEST_F(GridViewTest, ClicksHitTheCellUnderThePointerAtAnyZoom) {
  window.item(u"mnuDispZoomIn")->trigger();
  window.item(u"mnuDispZoomIn")->trigger();
  window.item(u"mnuDispZoomIn")->trigger();
  ASSERT_EQ(grid().zoom(), 150);
  window.resize(grid().sizeHint() + QSize(40, 80));  // the whole grid in view
  window.item(u"mnuEditInsMode")->trigger();
  const QPoint design = grid::CellRect(grid::kSym, 17).center();  // row 2, column 3
  QTest::mouseClick(&grid(), Qt::LeftButton, Qt::NoModifier, design * 1.5);
  EXPECT_EQ(window.state().Buffer.CursorRow, 2);
  EXPECT_EQ(window.state().Buffer.CursorCol, 3);
}

TEST_F(GridViewTest, ScrollBarsReachEveryColumnOfAGridLargerThanTheWindow) {
  // given the design size, then the grid fits and the view's bars stay hidden
  EXPECT_FALSE(grid().hsbView->isVisible());
  EXPECT_FALSE(grid().vsbView->isVisible());
  window.item(u"mnuDispZoomIn")->trigger();
  window.item(u"mnuDispZoomIn")->trigger();
  window.resize(420, 320);
  ASSERT_TRUE(grid().hsbView->isVisible());
  ASSERT_TRUE(grid().vsbView->isVisible());
  const QRect view = grid().viewRect();
  EXPECT_LE(view.right(), grid().hsbView->geometry().right());
  EXPECT_LE(view.bottom(), grid().hsbView->geometry().top() - 1);
  EXPECT_LT(grid().toDesign(view.topLeft()).x(), grid::kLineNo.left());

  grid().hsbView->setValue(grid().hsbView->maximum());
  grid().vsbView->setValue(grid().vsbView->maximum());
  // The far corner of the grid (the last column and the scan-count label) is in view.
  const QPoint farCorner = grid().toDesign(view.bottomRight());
  EXPECT_GE(farCorner.x(), grid::CellRect(grid::kComment, 6).right());
  EXPECT_GE(farCorner.x(), grid::kContentSize.width() - 2);
  EXPECT_GE(farCorner.y(), grid::kContentSize.height() - 2);

  // A tilted wheel or Shift with the wheel moves the view sideways; rows stay.
  Wheel(&grid(), 120, Qt::ShiftModifier);
  EXPECT_LT(grid().hsbView->value(), grid().hsbView->maximum());
  Wheel(&grid(), -120, Qt::NoModifier, true);
  EXPECT_EQ(grid().hsbView->value(), grid().hsbView->maximum());
  EXPECT_EQ(window.state().TopRow, 0);

  // The row scroll bar keeps its place at the right edge.
  EXPECT_EQ(grid().vsbLadScr->geometry().right(), grid().width() - 1);
  window.resize(grid().sizeHint() + QSize(40, 80));
  EXPECT_FALSE(grid().hsbView->isVisible());
  EXPECT_FALSE(grid().vsbView->isVisible());
}

}  // namespace
}  // namespace tavrin
