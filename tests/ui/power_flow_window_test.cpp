// Power flow in the main window, offscreen: a running simulation draws the parts of
// the ladder that carry power in the live colour, and the end of the run draws the
// plain ladder again.

#include <gtest/gtest.h>

#include <QImage>

#include "base/scripted_user_port.h"
#include "editor/editor_state.h"
#include "sim/sim_memory.h"
#include "simrun/sim_run.h"
#include "support/ladder_drawing.h"
#include "support/temp_dir.h"
#include "ui/cell_pictures.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"
#include "ui/sim_controller.h"

namespace tavrin {
namespace {

class PowerFlowWindowTest : public ::testing::Test {
 protected:
  PowerFlowWindowTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(u"");
    window.show();
    // Rows 0-1: M000 with an OR contact M001 under it, coil M010; row 2: M002 ->
    // M011; row 3: [END].
    LadderProgram& program = window.program();
    testing::DrawCircuit(program,
                         {{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M010"},
                          {u"A M001", u"", u"", u"", u"", u"", u""}},
                         {{1, 1}});
    testing::DrawCircuit(program, {{u"A M002", u"-", u"-", u"-", u"-", u"-", u"M011"}});
    testing::DrawCircuit(program, {{u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}});
    ResetView(window.state(), program);
  }

  // A design point of the grid as drawn (zoom 100 %, not scrolled).
  QColor Pixel(int x, int y) const { return window.grid()->grab().toImage().pixelColor(x, y); }
  const CellPower& Power(int row, int col) const {
    return window.grid()->image()->Cells[static_cast<size_t>(row * kColumns + col)].Power;
  }

  testing::TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

TEST_F(PowerFlowWindowTest, TheRunningLadderDrawsThePoweredPartsInTheLiveColour) {
  ASSERT_TRUE(window.runCommand(u"mnuSimRun"));
  ASSERT_TRUE(window.state().Simulating);
  WriteDevice(window.feature<SimController>().run().memory(), u"M001",
              true);  // the OR contact closes
  window.feature<SimController>().tick();

  EXPECT_TRUE(Power(0, 1).Node);
  EXPECT_TRUE(Power(0, 1).LowerLink);
  EXPECT_TRUE(Power(0, 0).RightLead);  // M000 is open, its right side fed through M001
  EXPECT_TRUE(Power(0, 6).Lead);
  EXPECT_FALSE(Power(2, 1).Node);

  // The line of cell (0, 3) two pixels wide in the live colour; the link below node
  // (0, 1) likewise; row 2's line black and one pixel wide.
  const QRect line = grid::CellRect(grid::kSym, 0 * kColumns + 3);
  EXPECT_EQ(Pixel(line.x() + 8, line.y() + 15), kPowerColour);
  EXPECT_EQ(Pixel(line.x() + 8, line.y() + 16), kPowerColour);
  const QRect link = grid::CellRect(grid::kLower, 0 * kColumns + 1);
  EXPECT_EQ(Pixel(link.x() + 15, link.y() + 10), kPowerColour);
  EXPECT_EQ(Pixel(link.x() + 16, link.y() + 10), kPowerColour);
  const QRect idle = grid::CellRect(grid::kSym, 2 * kColumns + 3);
  EXPECT_EQ(Pixel(idle.x() + 8, idle.y() + 15), QColor(Qt::black));
  EXPECT_EQ(Pixel(idle.x() + 8, idle.y() + 16), QColor(Qt::white));
  // No lead runs through the gap of the open contact M000, though both its sides
  // carry power.
  const QRect contact = grid::CellRect(grid::kSym, 0);
  EXPECT_EQ(Pixel(contact.x() + 16, contact.y() + 15), QColor(Qt::white));
  EXPECT_EQ(Pixel(contact.x() + 16, contact.y() + 16), QColor(Qt::white));

  ASSERT_TRUE(window.runCommand(u"mnuSimEnd"));
  for (const ScreenCell& cell : window.grid()->image()->Cells) EXPECT_EQ(cell.Power, CellPower{});
  EXPECT_EQ(Pixel(line.x() + 8, line.y() + 15), QColor(Qt::black));
  EXPECT_EQ(Pixel(line.x() + 8, line.y() + 16), QColor(Qt::white));
  EXPECT_EQ(Pixel(link.x() + 15, link.y() + 10), QColor(Qt::black));
}

}  // namespace
}  // namespace tavrin
