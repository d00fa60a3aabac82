// The run controller without a window: what pausing, single scans and runs of
// many scans do to the scan count, the mailbox and the record.

#include "simrun/sim_run.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "editor/display.h"
#include "sim/sim_memory.h"
#include "simrun/force_forms.h"
#include "support/sim_programs.h"
#include "support/temp_dir.h"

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

// Given a run shown on the editor's screen, then a display under a paused run comes
// out with the live states already laid over it, and one under a running run shows
// the plain pictures until the next tick.
TEST_F(SimRunTest, APausedRunLaysItsLiveStatesOverEveryDisplay) {
  run.ShowOn(state);
  Start();
  ASSERT_TRUE(PostSetRes(run.mailbox(), u"M0", true, port));
  run.Tick(state);
  run.PauseResume(state, program);
  const ScreenImage live = state.Screen;
  auto powered = [](const ScreenImage& screen) {
    int nodes = 0;
    for (const ScreenCell& cell : screen.Cells) nodes += cell.Power.Node;
    return nodes;
  };
  ASSERT_GT(powered(live), 0);

  std::vector<ScreenImage> told;
  const Connection window = state.ScreenShown.connect([&] { told.push_back(state.Screen); });
  DispLadder(state, program);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].Cells, live.Cells);
  EXPECT_EQ(told[0].Elapsed, live.Elapsed);

  run.PauseResume(state, program);
  DispLadder(state, program);
  EXPECT_EQ(powered(state.Screen), 0);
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

// Given counts typed for "run N scans" beside those above, then only the decimal
// numbers 1 to 100000 in at most six characters run: a count that an int would wrap
// to a small one, and a small count written in seven characters, are refused.
TEST_F(SimRunTest, RunScansTakesOnlyShortCountsInRange) {
  Start();
  const struct {
    const char16_t* text;
    int64_t scans;  // 0: refused
  } cases[] = {
      {u"1", 1},          {u"99999", 99999},
      {u"4294967297", 0}, {u"4294967296", 0},
      {u"0000005", 0},    {u"1000000", 0},
      {u" 5", 0},         {u"5 ", 0},
      {u"+5", 0},         {u"18446744073709551617", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    port.log.clear();
    const int64_t before = run.scans();
    RunScans(c.text);
    EXPECT_EQ(run.scans() - before, c.scans);
    EXPECT_EQ(port.messages(), c.scans ? std::vector<std::u16string>{}
                                       : std::vector<std::u16string>{kMsgRunScansFormat});
  }
}

// Given a first run of some scans, then the next run counts from scan 0 again: the
// record behind the timing chart and its dump starts at the second run's start.
TEST_F(SimRunTest, ASecondRunCountsFromScanZeroAgain) {
  Start();
  for (int i = 0; i < 5; ++i) run.Tick(state);
  run.End(state, program);
  Start();
  EXPECT_EQ(run.scans(), 0);
  for (int i = 0; i < 3; ++i) run.Tick(state);
  EXPECT_EQ(run.scans(), 3);
  EXPECT_EQ(state.Screen.Elapsed[7], u"SCAN:003");
  const TimingRecord& record = run.record();
  EXPECT_EQ(record.FirstScan(), 0);
  EXPECT_EQ(record.LastScan(), 3);
  for (size_t s = 0; s < record.Signals().size(); ++s)
    EXPECT_NE(record.ValueAt(s, 0), kUnknownValue) << s;

  TempDir dir;
  ASSERT_TRUE(record.SaveVcd(dir.file("second.vcd")));
  const std::string dump = ReadBytes(dir.file("second.vcd"));
  EXPECT_NE(dump.find("$enddefinitions $end\n#0\n$dumpvars\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\n#3\n"), std::string::npos) << dump;
}

// Given the monitor open before any run, then a number added there reads no value:
// the record holds no scan yet to give one to, and the slot stays empty. The run's
// start records it from scan 0.
TEST_F(SimRunTest, AMonitorNumberAddedBeforeTheFirstRunWaitsForTheRun) {
  MonitorSlots& slots = run.OpenMonitor(state);
  port.texts.push_back(u"M20");
  ASSERT_TRUE(run.AddMonitorNumber(state, port, false));
  EXPECT_EQ(run.record().Devices(), std::vector<std::u16string>{u"M020"});
  EXPECT_TRUE(run.record().Empty());
  EXPECT_EQ(run.record().ValueAt(0, 0), kUnknownValue);
  EXPECT_EQ(slots[0].Data, u"");

  Start();
  EXPECT_EQ(run.record().ValueAt(0, 0), 0);  // OUT M020 has not run yet
  run.Tick(state);
  EXPECT_EQ(run.record().ValueAt(0, 1), 1);
  EXPECT_EQ(slots[0].Data, u"1");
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
