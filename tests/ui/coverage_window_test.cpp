// ｶﾊﾞﾚｯｼﾞ表示 in the main window, driven offscreen through its menu: the marks of
// the last run on the ladder's rows and cells, drawn, and gone after an edit.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QScrollBar>

#include "base/scripted_user_port.h"
#include "editor/editor_state.h"
#include "simrun/coverage_display.h"
#include "support/sim_programs.h"
#include "support/temp_dir.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"
#include "ui/sim_controller.h"

namespace tavrin {
namespace {

class CoverageWindowTest : public ::testing::Test {
 protected:
  CoverageWindowTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(u"");
    window.show();
    const LadderProgram drawn = testing::CoverageProgram();
    window.program().Cells = drawn.Cells;
    window.program().RowCount = drawn.RowCount;
    ResetView(window.state(), window.program());
  }

  QAction& Item() { return *window.item(u"mnuSimCoverage"); }
  const CoverageScreen& Shown() const { return window.grid()->image()->Coverage; }
  // A design point of the grid as drawn (zoom 100 %, no scrolling).
  QColor Pixel(int x, int y) { return window.grid()->grab().toImage().pixelColor(x, y); }

  testing::TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

TEST_F(CoverageWindowTest, TheItemMarksTheLastRunOnTheLadderUntilTheProgramChanges) {
  ASSERT_TRUE(Item().isCheckable());
  ASSERT_TRUE(window.runCommand(u"mnuSimCoverage"));
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{kMsgNoCoverage});
  EXPECT_FALSE(Item().isChecked());

  ASSERT_TRUE(window.runCommand(u"mnuSimRun"));
  EXPECT_FALSE(window.reachable(u"mnuSimCoverage"));  // the run shows live states
  for (int i = 0; i < 10; ++i) window.feature<SimController>().tick();
  ASSERT_TRUE(window.runCommand(u"mnuSimEnd"));
  EXPECT_EQ(Shown(), CoverageScreen{});  // kept, not yet shown

  port.log.clear();
  Item().trigger();  // as a click: the check turns on, then the command runs
  EXPECT_TRUE(port.log.empty());
  EXPECT_TRUE(Item().isChecked());
  for (int row = 0; row < kScreenRows; ++row)
    EXPECT_EQ(Shown().Rows[row], row == 2 || row == 6) << row;
  for (int index = 0; index < kScreenCells; ++index)
    EXPECT_EQ(Shown().Cells[index], index == 1 * 7 + 6 || index == 3 * 7 + 6 || index == 6 * 7 + 6)
        << index;
  EXPECT_EQ(Shown().Status, u"ｶﾊﾞﾚｯｼﾞ: 回路 3/5  出力 2/5");

  // Drawn: row 2 on the amber ground, row 0 on white, a frame round row 3's coil.
  const QColor ground(0xFF, 0xF0, 0xD2);
  EXPECT_EQ(Pixel(300, 2 * grid::kRowPitch + 42), ground);
  EXPECT_EQ(Pixel(300, 42), QColor(Qt::white));
  const QRect coil = grid::CellRect(grid::kSym, 3 * 7 + 6);
  const QColor frame = Pixel(coil.left() + 3, coil.top() + 10);  // beside the coil, off its lead
  EXPECT_GT(frame.red(), 180);
  EXPECT_LT(frame.blue(), 100);

  // Scrolled, the marks follow their rows.
  window.grid()->vsbLadScr->setValue(2);
  ASSERT_EQ(window.state().TopRow, 2);
  for (int row = 0; row < kScreenRows; ++row)
    EXPECT_EQ(Shown().Rows[row], row == 0 || row == 4) << row;  // rows 2 and 6
  EXPECT_TRUE(Shown().Cells[1 * 7 + 6] && Shown().Cells[4 * 7 + 6]);
  window.grid()->vsbLadScr->setValue(0);

  // Deleting a circuit changes the program: the marks and the check go.
  window.state().CurrentRow = 3;
  ASSERT_TRUE(window.runCommand(u"mnuEditDelete"));
  ASSERT_EQ(window.program().RowCount, 7);
  EXPECT_FALSE(Item().isChecked());
  EXPECT_EQ(Shown(), CoverageScreen{});
  EXPECT_EQ(Pixel(300, 2 * grid::kRowPitch + 42), QColor(Qt::white));
}

}  // namespace
}  // namespace tavrin
