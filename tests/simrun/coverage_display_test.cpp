// The coverage marks on the ladder without a window: which rows and cells a run
// leaves marked, how the screen shows them, what takes them away, and the message
// when there are none.

#include "simrun/coverage_display.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "editor/display.h"
#include "editor/mode_commands.h"
#include "editor/undo_commands.h"
#include "editor/write_back.h"
#include "sim/sim_memory.h"
#include "simrun/force_forms.h"
#include "simrun/sim_run.h"
#include "support/sim_programs.h"

namespace tavrin::testing {
namespace {

class CoverageDisplayTest : public ::testing::Test {
 protected:
  CoverageDisplayTest() : program(CoverageProgram()) {
    SubscribeProgramReplaced(state, program);
    SubscribeUndoHistory(state, program);
    run.coverage().Subscribe(program);
    changed = run.coverage().Changed.connect([this] { ++told; });
    CngEditMode(state, program, EditorMode::Read);
    DispLadder(state, program);
  }

  // A window run of |scans| scans, with M000 held on when |m000|.
  void Run(int scans, bool m000 = false) {
    ASSERT_TRUE(run.Start(state, program, false, CaptionProgress{}, port).Screen);
    for (int i = 0; i < scans; ++i) {
      if (m000) {
        ASSERT_TRUE(PostSetRes(run.mailbox(), u"M0", true, port));
      }
      run.Tick(state);
    }
    run.End(state, program);
  }

  CoverageDisplay& coverage() { return run.coverage(); }
  CoverageScreen Screen() const { return run.coverage().ScreenMarks(state); }

  LadderProgram program;
  EditorState state;
  ScriptedUserPort port;
  SimRun run;
  Connection changed;
  int told = 0;
};

using Cells = std::vector<CoverageCell>;
using Rows = std::vector<int16_t>;

TEST_F(CoverageDisplayTest, AWindowRunMarksTheCircuitsThatNeverConductedAndTheIdleOutputs) {
  Run(10);
  ASSERT_TRUE(coverage().Recorded());
  EXPECT_EQ(told, 1);
  EXPECT_EQ(coverage().MarkedRows(), (Rows{2, 6}));
  // T002 beside a coil that came on, M021 under a master control that stayed off,
  // and the [RES] of a relay whose [SET] fired.
  EXPECT_EQ(coverage().MarkedCells(), (Cells{{1, 6}, {3, 6}, {6, 6}}));
  EXPECT_EQ(coverage().StatusText(), u"ｶﾊﾞﾚｯｼﾞ: 回路 3/5  出力 2/5");

  // Kept but not shown until the menu item turns them on.
  EXPECT_FALSE(coverage().Shown());
  EXPECT_EQ(Screen(), CoverageScreen{});
  coverage().Toggle(port);
  EXPECT_TRUE(coverage().Shown());
  EXPECT_TRUE(port.log.empty());
  const CoverageScreen shown = Screen();
  for (int row = 0; row < kScreenRows; ++row)
    EXPECT_EQ(shown.Rows[row], row == 2 || row == 6) << row;
  for (int index = 0; index < kScreenCells; ++index)
    EXPECT_EQ(shown.Cells[index], index == 1 * 7 + 6 || index == 3 * 7 + 6 || index == 6 * 7 + 6)
        << index;
  EXPECT_EQ(shown.Status, u"ｶﾊﾞﾚｯｼﾞ: 回路 3/5  出力 2/5");

  coverage().Toggle(port);
  EXPECT_FALSE(coverage().Shown());
  EXPECT_EQ(Screen(), CoverageScreen{});
  EXPECT_EQ(told, 3);
}

TEST_F(CoverageDisplayTest, TheNextRunReplacesTheMarks) {
  Run(10);
  coverage().Toggle(port);
  Run(10, true);  // M000 on: the master control conducts, M021 comes on
  EXPECT_TRUE(coverage().Shown());
  EXPECT_EQ(coverage().MarkedRows(), (Rows{6}));
  EXPECT_EQ(coverage().MarkedCells(), (Cells{{1, 6}, {6, 6}}));
  EXPECT_EQ(coverage().StatusText(), u"ｶﾊﾞﾚｯｼﾞ: 回路 4/5  出力 3/5");
}

TEST_F(CoverageDisplayTest, TheScreenShowsTheMarksOfItsRowsInPlainReadModeOnly) {
  Run(10);
  coverage().Toggle(port);
  state.TopRow = 2;
  DispLadder(state, program);
  const CoverageScreen screen = Screen();
  for (int row = 0; row < kScreenRows; ++row)
    EXPECT_EQ(screen.Rows[row], row == 0 || row == 4) << row;  // rows 2 and 6
  for (int index = 0; index < kScreenCells; ++index)
    EXPECT_EQ(screen.Cells[index], index == 1 * 7 + 6 || index == 4 * 7 + 6) << index;

  // A run shows live states instead; the circuit being edited has no marks.
  ASSERT_TRUE(run.Start(state, program, false, CaptionProgress{}, port).Screen);
  EXPECT_EQ(Screen(), CoverageScreen{});
  run.End(state, program);
  EXPECT_TRUE(Screen().Rows[0]);
  state.CurrentRow = 3;
  ASSERT_TRUE(EnterChangeMode(state, program).Screen);
  EXPECT_EQ(Screen(), CoverageScreen{});
  CancelEdit(state, program, port);
  EXPECT_TRUE(Screen().Rows[0]);
}

// Given any change of the program, or another program, then the marks are gone and
// the item is off: they belong to the program as it ran.
TEST_F(CoverageDisplayTest, AnyChangeOfTheProgramTakesTheMarksAway) {
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"delete a circuit",
       [&] {
         state.CurrentRow = 3;
         ASSERT_TRUE(DeleteCircuit(state, program, port).Screen);
       }},
      {"undo", [&] { ASSERT_TRUE(UndoEdit(state, program).Screen); }},
      {"new program", [&] { NewProgram(program); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    if (program.RowCount == 0) {
      program = CoverageProgram();
      ResetView(state, program);
    }
    Run(10);
    coverage().Toggle(port);
    ASSERT_TRUE(coverage().Shown());
    told = 0;
    change();
    EXPECT_FALSE(coverage().Recorded());
    EXPECT_FALSE(coverage().Shown());
    EXPECT_TRUE(coverage().MarkedRows().empty());
    EXPECT_TRUE(coverage().MarkedCells().empty());
    EXPECT_EQ(Screen(), CoverageScreen{});
    EXPECT_GE(told, 1);
  }
}

// Given the run shown on the editor's screen, then the marks travel in the screen
// itself: laid again at every display, and at once when they turn on or go.
TEST_F(CoverageDisplayTest, TheMarksTravelInTheScreenTheWindowIsShown) {
  run.ShowOn(state);
  int shown = 0;
  const Connection window = state.ScreenShown.connect([&] { ++shown; });
  Run(10);
  EXPECT_EQ(state.Screen.Coverage, CoverageScreen{});

  shown = 0;
  coverage().Toggle(port);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(state.Screen.Coverage, Screen());
  EXPECT_EQ(state.Screen.Coverage.Status, u"ｶﾊﾞﾚｯｼﾞ: 回路 3/5  出力 2/5");

  state.TopRow = 2;
  DispLadder(state, program);
  EXPECT_TRUE(state.Screen.Coverage.Rows[0] && state.Screen.Coverage.Rows[4]);
  EXPECT_EQ(state.Screen.Coverage, Screen());

  state.CurrentRow = 3;
  ASSERT_TRUE(EnterChangeMode(state, program).Screen);
  EXPECT_EQ(state.Screen.Coverage, CoverageScreen{});
  CancelEdit(state, program, port);
  EXPECT_TRUE(state.Screen.Coverage.Rows[0]);

  shown = 0;
  program.NotifyProgramChanged();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(state.Screen.Coverage, CoverageScreen{});
}

TEST_F(CoverageDisplayTest, WithoutARecordTheItemSaysSoAndStaysOff) {
  auto choose = [&] {
    port.log.clear();
    coverage().Toggle(port);
    EXPECT_FALSE(coverage().Shown());
    ASSERT_EQ(port.messages(), std::vector<std::u16string>{kMsgNoCoverage});
    EXPECT_EQ(port.log[0].icon, Icon::Information);
    EXPECT_EQ(port.log[0].buttons, Buttons::Ok);
  };
  choose();
  EXPECT_EQ(std::u16string(kMsgNoCoverage),
            u"ｶﾊﾞﾚｯｼﾞの記録がありません。\r\nｼﾐｭﾚｰｼｮﾝかﾃｽﾄ実行のあとで選んでください。");
  Run(0);  // a run that never scanned recorded nothing
  choose();

  // A run that recorded no coverage leaves none, nor the marks of an earlier one.
  Run(10);
  ASSERT_TRUE(coverage().Recorded());
  SimMemory bare;
  bare.SimProgram = run.memory().SimProgram;
  bare.SimLineCount = bare.SimProgram.Count();
  InitSim(bare);
  RowToLineTable rowToLine{};
  EXPECT_FALSE(coverage().Take(program, bare, rowToLine));
  EXPECT_FALSE(coverage().Recorded());
  choose();
}

}  // namespace
}  // namespace tavrin::testing
