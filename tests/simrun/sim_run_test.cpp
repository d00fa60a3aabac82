// The run controller without a window: what pausing, single scans and runs of
// many scans do to the scan count, the mailbox and the record.

#include "simrun/sim_run.h"

#include <gtest/gtest.h>

#include "base/scripted_user_port.h"
#include "editor/display.h"
#include "sim/sim_memory.h"
#include "simrun/force_dialogs.h"
#include "support/sim_programs.h"

namespace tavrin::testing {
namespace {

class SimRunTest : public ::testing::Test {
 protected:
  SimRunTest() : program(LiveStatesProgram()) {
    CngEditMode(state, program, EditorMode::Read);
    DispLadder(state, program);
  }
  void Start() {
    ASSERT_EQ(run.Start(state, program, false, CaptionProgress{}, port),
              (Redraw{true, true, PopupMenu::None}));
    ASSERT_TRUE(state.Simulating);
  }
  Redraw RunScans(const std::u16string& count) {
    port.texts.push_back(count);
    return run.RunScans(state, port);
  }

  LadderProgram program;
  EditorState state;
  ScriptedUserPort port;
  SimRun run;
};

TEST_F(SimRunTest, APausedRunWaitsAndAStepAppliesTheMailboxFirst) {
  Start();
  run.Tick(state);
  ASSERT_EQ(run.scans(), 1);
  run.PauseResume(state, program);
  EXPECT_TRUE(state.SimPaused);
  EXPECT_EQ(state.Menus.ModeText, u"読出ﾓｰﾄﾞ - 一時停止中(ｼﾐｭﾚｰｼｮﾝ)");

  ASSERT_TRUE(PostElapsed(run.mailbox(), ForceDialogKind::Timer, u"T1", u"2", port));
  EXPECT_EQ(run.Tick(state), Redraw{});
  EXPECT_EQ(run.scans(), 1);
  EXPECT_TRUE(run.mailbox().TimerReq.Waiting());  // it waits for the next scan

  // Both requests are in place before the scan: T001's input M000 is on, so the
  // timer holds the forced 2 (S000 did not change in this scan).
  ASSERT_TRUE(PostSetRes(run.mailbox(), u"M0", true, port));
  run.Step(state, program);
  EXPECT_EQ(run.scans(), 2);
  EXPECT_EQ(run.scanCounter(), 2);
  EXPECT_FALSE(run.mailbox().TimerReq.Waiting());
  EXPECT_EQ(ReadElapsed(run.memory(), u"T001"), 2);
  EXPECT_EQ(state.Screen.Elapsed[7], u"SCAN:002");

  run.PauseResume(state, program);
  EXPECT_FALSE(state.SimPaused);
  EXPECT_EQ(state.Menus.ModeText, u"読出ﾓｰﾄﾞ - 実行中(ｼﾐｭﾚｰｼｮﾝ)");
  // A step while running pauses first.
  EXPECT_TRUE(run.Step(state, program).Menus);
  EXPECT_TRUE(state.SimPaused);
  EXPECT_EQ(run.scans(), 3);
}

TEST_F(SimRunTest, RunningManyScansRecordsTheLastThousandAsScanByScanWould) {
  SimRun stepped;
  EditorState steppedState;
  CngEditMode(steppedState, program, EditorMode::Read);
  ASSERT_TRUE(stepped.Start(steppedState, program, false, CaptionProgress{}, port).Screen);
  Start();
  for (SimRun* r : {&run, &stepped}) {
    ASSERT_TRUE(PostSetRes(r->mailbox(), u"M0", true, port));
    r->OpenMonitor(r == &run ? state : steppedState);
  }

  const Redraw redraw = RunScans(u"2500");
  EXPECT_TRUE(redraw.Screen);
  for (int i = 0; i < 2500; ++i) stepped.Tick(steppedState);

  EXPECT_EQ(run.scans(), 2500);
  EXPECT_EQ(run.scanCounter(), 500);
  EXPECT_EQ(state.Screen.Elapsed[7], u"SCAN:500");
  const TimingRecord& a = run.record();
  const TimingRecord& b = stepped.record();
  ASSERT_EQ(a.Signals(), b.Signals());  // the program's coils: no monitor numbers
  EXPECT_EQ(a.FirstScan(), 1501);
  EXPECT_EQ(b.FirstScan(), 1501);
  for (int64_t scan = 1501; scan <= 2500; ++scan)
    for (size_t s = 0; s < a.Signals().size(); ++s)
      ASSERT_EQ(a.ValueAt(s, scan), b.ValueAt(s, scan)) << scan << " " << s;
}

TEST_F(SimRunTest, RunScansAsksForACountAndRefusesAnythingElse) {
  Start();
  EXPECT_EQ(RunScans(u""), Redraw{});  // cancelled
  for (const char16_t* bad : {u"0", u"100001", u"1e3", u"-5", u"ten"}) {
    port.log.clear();
    EXPECT_EQ(RunScans(bad), Redraw{});
    ASSERT_EQ(port.messages(), std::vector<std::u16string>{kMsgRunScansFormat});
  }
  EXPECT_EQ(run.scans(), 0);
  port.log.clear();
  RunScans(u"7");
  EXPECT_EQ(run.scans(), 7);
  EXPECT_EQ(port.log[0].text, kPromptRunScans);
  EXPECT_EQ(port.log[0].initialName, u"10");
  RunScans(u"100000");
  EXPECT_EQ(run.scans(), 100007);
  EXPECT_EQ(port.log.back().initialName, u"7");  // the last count is offered again
}

TEST_F(SimRunTest, NothingRunsWhenStoppedOrEditing) {
  EXPECT_EQ(run.Tick(state), Redraw{});
  EXPECT_EQ(run.Step(state, program), Redraw{});
  EXPECT_EQ(run.PauseResume(state, program), Redraw{});
  EXPECT_EQ(RunScans(u"5"), Redraw{});
  EXPECT_TRUE(port.log.empty());
  Start();
  state.EditMode = EditorMode::Change;
  EXPECT_EQ(run.Tick(state), Redraw{});
  EXPECT_EQ(run.scans(), 0);
}

TEST_F(SimRunTest, TheMonitorFollowsTheRecordAndLosesItsValuesWithTheProgram) {
  Start();
  MonitorSlots& slots = run.OpenMonitor(state);
  port.texts.push_back(u"M20");
  ASSERT_TRUE(run.AddMonitorNumber(state, port, true));
  EXPECT_EQ(run.record().Devices(), std::vector<std::u16string>{u"M020"});
  run.Tick(state);
  EXPECT_EQ(slots[0].Data, u"1");

  // While paused a new number shows its value at once.
  run.PauseResume(state, program);
  port.texts.push_back(u"M10");
  ASSERT_TRUE(run.AddMonitorNumber(state, port, false));
  EXPECT_EQ(slots[1].Data, u"1");  // OUT M010 under a closed contact on M001, off
  EXPECT_EQ(run.record().ValueAt(1, 1), 1);

  run.ProgramReplaced();
  EXPECT_EQ(slots[0].Data, u"");
  EXPECT_EQ(slots[0].Address, u"M020");
  run.CloseMonitor(state);
  EXPECT_EQ(run.monitor(), nullptr);
  EXPECT_EQ(run.record().Devices(),
            (std::vector<std::u16string>{u"S000", u"T001", u"M010", u"C001", u"M020"}));
}

}  // namespace
}  // namespace tavrin::testing
