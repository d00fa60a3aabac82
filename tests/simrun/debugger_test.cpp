// The run as a debugger, without a window: forcing by clicking a cell (one scan or
// held), stop conditions pausing every kind of run, and going back through the
// scans the state ring keeps.

#include <gtest/gtest.h>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "editor/display.h"
#include "sim/sim_memory.h"
#include "simrun/debug_views.h"
#include "simrun/sim_run.h"
#include "support/ladder_drawing.h"

namespace tavrin::testing {
namespace {

// Circuits:
//   row 0  M000 -> M010     reads M000 before the program writes it
//   row 1  M001 -> M000     OUT writes M000 in every scan (M001 is off)
//   row 2  M000 -> M011     reads M000 after that
//   row 3  M002 -> M012     M002 is written by nothing
//   row 4  S010 -> M013     S010 changes every scan
//   row 5  M003 -> [CLR] C000
//   row 6  M013 -> C000 100 counts M013's rises
//   row 7  [END]
LadderProgram DebugProgram() {
  LadderProgram program;
  const std::vector<std::pair<const char16_t*, const char16_t*>> rows = {
      {u"A M000", u"M010"},    {u"A M001", u"M000"}, {u"A M000", u"M011"},
      {u"A M002", u"M012"},    {u"A S010", u"M013"}, {u"A M003", u"[CLR] C000"},
      {u"A M013", u"C000 100"}};
  for (const auto& [contact, coil] : rows)
    DrawCircuit(program, {{contact, u"-", u"-", u"-", u"-", u"-", coil}});
  DrawCircuit(program, {{u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}});
  return program;
}

class DebuggerTest : public ::testing::TestWithParam<SimEngine> {
 protected:
  DebuggerTest() : program(DebugProgram()) {
    CngEditMode(state, program, EditorMode::Read);
    DispLadder(state, program);
  }
  void Start() {
    run.memory().Engine = GetParam();
    ASSERT_TRUE(run.Start(state, program, false, CaptionProgress{}, port).Screen)
        << (port.log.empty() ? std::string() : ToUtf8(port.log.back().text));
  }
  // The screen cell of the contact or coil drawn with |text| (the first one).
  int CellOf(std::u16string_view text) const {
    for (int i = 0; i < kScreenCells; ++i)
      if (state.Screen.Cells[static_cast<size_t>(i)].IoText == text) return i;
    ADD_FAILURE() << "no cell shows " << ToUtf8(std::u16string(text));
    return -1;
  }
  bool On(std::u16string_view device) const { return ReadDevice(run.memory(), device); }
  void Pause() {
    if (!state.SimPaused) run.PauseResume(state, program);
  }
  StopCondition Condition(StopKind kind, std::u16string_view target,
                          std::u16string_view count = u"") {
    StopConditionCheck check = MakeStopCondition(kind, target, count, true, program.RowCount);
    EXPECT_TRUE(check.Condition) << ToUtf8(check.Message);
    return check.Condition ? *check.Condition : StopCondition{};
  }

  LadderProgram program;
  EditorState state;
  ScriptedUserPort port;
  SimRun run;
};

INSTANTIATE_TEST_SUITE_P(BothEngines, DebuggerTest,
                         ::testing::Values(SimEngine::Interpreter, SimEngine::Native),
                         [](const auto& param) {
                           return param.param == SimEngine::Native ? "Native" : "Interpreter";
                         });

// A one-shot force is in place for the one scan that follows it and the OUT of the
// same scan overwrites it; a hold is written before every scan until released, so
// the contact read before the OUT sees it in every scan. A relay no instruction
// writes keeps a one-shot value.
TEST_P(DebuggerTest, OneShotAndHeldForcesAgainstAnOutOfTheSameRelay) {
  const struct {
    const char16_t* cell;  // the cell double-clicked
    bool hold;
    // After scans 1 and 2: M010 (read before the OUT), M011 (after), M012.
    bool m010[2], m011[2], m012[2];
    bool m000[2];
  } cases[] = {
      {u"M000", false, {true, false}, {false, false}, {false, false}, {false, false}},
      {u"M000", true, {true, true}, {false, false}, {false, false}, {false, false}},
      {u"M002", false, {false, false}, {false, false}, {true, true}, {false, false}},
      {u"M002", true, {false, false}, {false, false}, {true, true}, {false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.cell) + (c.hold ? " held" : " one-shot"));
    run.End(state, program);
    Start();
    Pause();
    ASSERT_TRUE(run.ForceCell(state, CellOf(c.cell), c.hold, port).Screen);
    EXPECT_EQ(run.holds().Find(c.cell).has_value(), c.hold);
    for (int scan = 0; scan < 2; ++scan) {
      SCOPED_TRACE(scan + 1);
      run.Step(state, program);
      EXPECT_EQ(On(u"M010"), c.m010[scan]);
      EXPECT_EQ(On(u"M011"), c.m011[scan]);
      EXPECT_EQ(On(u"M012"), c.m012[scan]);
      EXPECT_EQ(On(u"M000"), c.m000[scan]);
    }
  }
}

TEST_P(DebuggerTest, DoubleClicksToggleHoldsMoveAndCtrlReleases) {
  Start();
  Pause();
  const int m002 = CellOf(u"M002");
  run.ForceCell(state, m002, false, port);  // one-shot on
  run.ForceCell(state, m002, false, port);  // clicked again before the scan: off again
  EXPECT_EQ(run.mailbox().SetResReq.Text, u"M002");
  EXPECT_EQ(run.mailbox().SetResReq.Value, 0);
  run.ForceCell(state, m002, false, port);
  run.Step(state, program);
  EXPECT_TRUE(On(u"M012"));

  run.ForceCell(state, m002, true, port);  // held at the other value: off
  EXPECT_EQ(run.holds().Find(u"M002"), false);
  EXPECT_TRUE(state.Screen.Cells[static_cast<size_t>(m002)].Held);
  run.ForceCell(state, m002, false, port);  // a held relay is clicked to its other held value
  EXPECT_EQ(run.holds().Find(u"M002"), true);
  run.ForceCell(state, m002, true, port);  // and Ctrl releases it
  EXPECT_TRUE(run.holds().Empty());
  EXPECT_FALSE(state.Screen.Cells[static_cast<size_t>(m002)].Held);

  // Cells that show no M relay are not forced.
  for (const char16_t* text : {u"S010", u"C000 100", u"[CLR] C000"}) {
    EXPECT_EQ(run.ForceCell(state, CellOf(text), true, port), Redraw{}) << ToUtf8(text);
  }
  EXPECT_TRUE(run.holds().Empty());
}

TEST_P(DebuggerTest, TheEndOfARunReleasesEveryHold) {
  Start();
  run.ForceCell(state, CellOf(u"M002"), true, port);
  run.ForceCell(state, CellOf(u"M000"), true, port);
  run.OpenMonitor(state);
  port.texts.push_back(u"M2");
  run.AddMonitorNumber(state, port, false);
  run.Tick(state);
  ASSERT_EQ(run.holds().Entries().size(), 2u);
  EXPECT_EQ(run.holds().Entries()[0].Device, u"M000");  // in number order
  EXPECT_TRUE(run.monitor() != nullptr);

  run.End(state, program);
  EXPECT_TRUE(run.holds().Empty());
  for (const ScreenCell& cell : state.Screen.Cells) EXPECT_FALSE(cell.Held);
  Start();
  run.Tick(state);
  EXPECT_FALSE(On(u"M012"));  // the next run starts free of them
}

// Each kind of condition, with hit counts, pauses a running run, single scans and
// a run of many scans at the end of the same scan. M013 follows S010, which the
// scans see on in even scans; C000 counts M013's rises.
TEST_P(DebuggerTest, StopConditionsPauseEveryKindOfRunAtTheScanTheyFire) {
  const struct {
    StopKind kind;
    const char16_t* target;
    const char16_t* count;
    int64_t scan;  // where the run pauses
    const char16_t* report;
  } cases[] = {
      {StopKind::Changes, u"M013", u"", 2, u"ｽｷｬﾝ 2 で停止しました: M013 が変化"},
      {StopKind::Changes, u"m13", u"4", 5, u"ｽｷｬﾝ 5 で停止しました: M013 が変化（4 回目ごと）"},
      {StopKind::BecomesOn, u"M013", u"3", 6,
       u"ｽｷｬﾝ 6 で停止しました: M013 が１になる（3 回目ごと）"},
      {StopKind::BecomesOff, u"M013", u"", 3, u"ｽｷｬﾝ 3 で停止しました: M013 が０になる"},
      {StopKind::Conducts, u"4", u"", 2, u"ｽｷｬﾝ 2 で停止しました: 行 4 の回路が導通"},
      {StopKind::Conducts, u"4", u"3", 6,
       u"ｽｷｬﾝ 6 で停止しました: 行 4 の回路が導通（3 回目ごと）"},
      {StopKind::Expression, u"elapsed(C000) >= 6 & !M013", u"", 13,
       u"ｽｷｬﾝ 13 で停止しました: 条件式 elapsed(C000) >= 6 & ! M013 が成立"},
      {StopKind::Expression, u"M013 and M000 = 0", u"2", 4,
       u"ｽｷｬﾝ 4 で停止しました: 条件式 M013 and M000 = 0 が成立（2 回目ごと）"},
  };
  enum class Mode { Timer, Step, RunScans };
  for (Mode mode : {Mode::Timer, Mode::Step, Mode::RunScans}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(ToUtf8(c.target) + " mode " + std::to_string(static_cast<int>(mode)));
      run.ClearStops();
      run.End(state, program);
      Start();
      run.AddStop(Condition(c.kind, c.target, c.count));
      if (mode == Mode::RunScans) {
        port.texts.push_back(u"100");
        EXPECT_TRUE(run.RunScans(state, port).Menus);
      } else {
        if (mode == Mode::Step) Pause();
        for (int i = 0; i < 100 && !(mode == Mode::Timer && state.SimPaused); ++i) {
          if (mode == Mode::Timer)
            run.Tick(state);
          else
            run.Step(state, program);
          if (!run.stopReport().empty()) break;
        }
      }
      EXPECT_TRUE(state.SimPaused);
      EXPECT_EQ(run.scans(), c.scan);
      EXPECT_EQ(run.stopReport(), c.report);
      EXPECT_EQ(state.Menus.ModeText, u"読出ﾓｰﾄﾞ - 一時停止中(ｼﾐｭﾚｰｼｮﾝ)");
      EXPECT_EQ(run.record().LastScan(), c.scan);
    }
  }
}

TEST_P(DebuggerTest, DisabledConditionsAndHitsCountedOnlyWhileEnabled) {
  Start();
  run.AddStop(Condition(StopKind::Changes, u"M013"));
  run.EnableStop(0, false);
  for (int i = 0; i < 5; ++i) run.Tick(state);
  EXPECT_FALSE(state.SimPaused);
  run.EnableStop(0, true);  // counts from the state it is enabled in
  run.Tick(state);
  EXPECT_TRUE(state.SimPaused);
  EXPECT_EQ(run.scans(), 6);
}

// Given M013 rising every other scan and a stop at every 3rd rise: after the stop
// the list shows the count it fired at and the report where; running on in any way
// takes the report away and counts from 1 again; another program takes the
// conditions (a row among them) away.
TEST_P(DebuggerTest, AfterAStopTheListShowsTheFiringCountUntilTheRunGoesOn) {
  enum class Mode { Resume, Step, RunScans };
  for (Mode mode : {Mode::Resume, Mode::Step, Mode::RunScans}) {
    SCOPED_TRACE(static_cast<int>(mode));
    run.ClearStops();
    run.End(state, program);
    Start();
    run.AddStop(Condition(StopKind::BecomesOn, u"M013", u"3"));
    for (int i = 0; i < 100 && !state.SimPaused; ++i) run.Tick(state);
    ASSERT_EQ(run.scans(), 6);
    EXPECT_EQ(StopRows(run.stops())[0].Hits, u"3/3");
    EXPECT_EQ(StopStatusText(run.stopReport()),
              u"ｽｷｬﾝ 6 で停止しました: M013 が１になる（3 回目ごと）");

    switch (mode) {
      case Mode::Resume:
        run.PauseResume(state, program);
        EXPECT_FALSE(state.SimPaused);
        break;
      case Mode::Step:
        run.Step(state, program);
        break;
      case Mode::RunScans:
        port.texts.push_back(u"1");
        run.RunScans(state, port);
        break;
    }
    EXPECT_EQ(StopStatusText(run.stopReport()), u"ﾌﾞﾚｰｸ条件で停止していません。");
    if (mode == Mode::Resume) run.Tick(state);
    ASSERT_EQ(run.scans(), 7);
    EXPECT_EQ(StopRows(run.stops())[0].Hits, u"3/3");  // no rise in scan 7
    run.Step(state, program);
    EXPECT_EQ(StopRows(run.stops())[0].Hits, u"1/3");
  }

  run.AddStop(Condition(StopKind::Conducts, u"6"));
  port.texts.push_back(u"100");
  run.RunScans(state, port);
  ASSERT_FALSE(run.stopReport().empty());
  run.ProgramReplaced();
  EXPECT_TRUE(run.stops().Empty());
  EXPECT_TRUE(run.stopReport().empty());
}

TEST(StopConditionForm, RefusesTargetsAndCountsItCannotRead) {
  const struct {
    StopKind kind;
    const char16_t* target;
    const char16_t* count;
    const char16_t* message;  // empty: accepted
    const char16_t* described;
  } cases[] = {
      {StopKind::Changes, u"Ｍ０１Ａ", u"", u"", u"M01A が変化"},
      {StopKind::BecomesOn, u"T7F", u"２", u"", u"T07F が１になる（2 回目ごと）"},
      {StopKind::Changes, u"M800", u"", u"Ｉ／Ｏ番号の書式に誤りがあります。", u""},
      {StopKind::Changes, u"M000 and M001", u"", u"Ｉ／Ｏ番号の書式に誤りがあります。", u""},
      {StopKind::BecomesOff, u"M0 = 1", u"", u"Ｉ／Ｏ番号の書式に誤りがあります。", u""},
      {StopKind::Changes, u"", u"", u"Ｉ／Ｏ番号の書式に誤りがあります。", u""},
      {StopKind::Expression, u"M000 and", u"", u"条件式の書式に誤りがあります。", u""},
      {StopKind::Conducts, u"6", u"", u"", u"行 6 の回路が導通"},
      {StopKind::Conducts, u"7", u"", u"行番号の書式に誤りがあります。（０～6）", u""},
      {StopKind::Conducts, u"-1", u"", u"行番号の書式に誤りがあります。（０～6）", u""},
      {StopKind::Changes, u"M0", u"0", kMsgHitCountFormat, u""},
      {StopKind::Changes, u"M0", u"65536", kMsgHitCountFormat, u""},
      {StopKind::Changes, u"M0", u"65535", u"", u"M000 が変化（65535 回目ごと）"},
      {StopKind::Changes, u"M0", u"1.5", kMsgHitCountFormat, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.target) + " / " + ToUtf8(c.count));
    const StopConditionCheck check = MakeStopCondition(c.kind, c.target, c.count, true, 7);
    if (*c.message == u'\0') {
      ASSERT_TRUE(check.Condition) << ToUtf8(check.Message);
      EXPECT_EQ(DescribeStopCondition(*check.Condition), c.described);
    } else {
      EXPECT_FALSE(check.Condition);
      EXPECT_EQ(check.Message.substr(0, std::u16string_view(c.message).size()), c.message);
    }
  }
}

// Going back: a paused run shows an earlier scan's states, and running on from
// there with the same holds records what the first run recorded.
TEST_P(DebuggerTest, RunningOnFromAnEarlierScanRecordsTheSameScansAgain) {
  Start();
  run.ForceCell(state, CellOf(u"M000"), true, port);
  for (int i = 0; i < 300; ++i) run.Tick(state);
  Pause();
  const TimingRecord first = run.record();
  std::vector<SimState> firstStates;
  for (int64_t scan = 100; scan <= 300; ++scan) firstStates.push_back(run.states().At(scan));

  ASSERT_TRUE(run.ShowScan(state, program, 100));
  EXPECT_EQ(state.SimShownScan, 100);
  EXPECT_EQ(state.Screen.Elapsed[7], u"SCAN:100");
  EXPECT_EQ(state.Menus.ModeText, u"読出ﾓｰﾄﾞ - 一時停止中(ｼﾐｭﾚｰｼｮﾝ) - ｽｷｬﾝ 100 を表示中");
  // C000's elapsed value as it stood after scan 100, not after scan 300.
  const auto label = [](int value) { return u"( " + NumberText(value) + u" )"; };
  const int at100 = run.states().At(100).CElapsed[0];
  EXPECT_NE(at100, ReadElapsed(run.memory(), u"C000"));
  EXPECT_EQ(state.Screen.Elapsed[6], label(at100));
  run.ShowPreviousScan(state, program);
  EXPECT_EQ(state.Screen.Elapsed[6], label(run.states().At(99).CElapsed[0]));
  EXPECT_EQ(state.Screen.Elapsed[7], u"SCAN:099");
  run.ShowNextScan(state, program);
  EXPECT_EQ(run.scans(), 300);  // looking back runs nothing

  run.RerunFromShownScan(state, program);
  EXPECT_EQ(run.scans(), 100);
  EXPECT_EQ(state.SimShownScan, -1);
  EXPECT_EQ(run.record().LastScan(), 100);
  EXPECT_EQ(ReadElapsed(run.memory(), u"C000"), at100);
  for (int i = 0; i < 200; ++i) run.Step(state, program);

  ASSERT_EQ(run.record().Signals(), first.Signals());
  for (int64_t scan = 1; scan <= 300; ++scan)
    for (size_t s = 0; s < first.Signals().size(); ++s)
      ASSERT_EQ(run.record().ValueAt(s, scan), first.ValueAt(s, scan)) << scan << " " << s;
  for (int64_t scan = 100; scan <= 300; ++scan)
    ASSERT_EQ(run.states().At(scan), firstStates[static_cast<size_t>(scan - 100)]) << scan;
}

// Given a paused run showing an earlier scan where M002 was 0 (it is 1 now), then
// neither a double click nor the cell menu forces anything: the screen shows the
// past, the message says so, and the scan shown stays.
TEST_P(DebuggerTest, ForcingIsRefusedWhileAnEarlierScanIsShown) {
  const struct {
    const char* how;
    bool hold;
    bool menu;
  } cases[] = {{"double click", false, false},
               {"ctrl+double click", true, false},
               {"menu toggle", false, true},
               {"menu hold", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    run.End(state, program);
    Start();
    for (int i = 0; i < 3; ++i) run.Tick(state);
    Pause();
    run.ForceCell(state, CellOf(u"M002"), false, port);
    run.Step(state, program);
    ASSERT_TRUE(On(u"M002"));
    ASSERT_TRUE(run.ShowPreviousScan(state, program).Screen);
    port.log.clear();

    const int cell = CellOf(u"M002");
    const Redraw redraw =
        c.menu ? run.CellCommand(state, cell, c.hold ? CellAction::Hold : CellAction::Toggle, port)
               : run.ForceCell(state, cell, c.hold, port);
    EXPECT_EQ(redraw, Redraw{});
    EXPECT_EQ(port.messages(), std::vector<std::u16string>{kMsgForcePastScan});
    EXPECT_FALSE(run.mailbox().SetResReq.Waiting());
    EXPECT_TRUE(run.holds().Empty());
    EXPECT_EQ(state.SimShownScan, 3);
    run.PauseResume(state, program);
    run.Tick(state);
    EXPECT_TRUE(On(u"M002"));
  }
}

// given a counter that clears itself at its preset through a [CLR] after it, so
// that the clear waits for the counter's next scan, then running on from a scan
// that left the clear waiting clears the counter there as the first run did.
TEST_P(DebuggerTest, RunningOnFromAnEarlierScanKeepsAWaitingCounterClear) {
  program = LadderProgram();
  DrawCircuit(program, {{u"A S010", u"-", u"-", u"-", u"-", u"-", u"C000 5"}});
  DrawCircuit(program, {{u"A C000", u"-", u"-", u"-", u"-", u"-", u"[CLR] C000"}});
  DrawCircuit(program, {{u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}});
  DispLadder(state, program);
  Start();
  for (int i = 0; i < 100; ++i) run.Tick(state);
  Pause();
  int64_t waiting = 20;
  while (waiting < 90 && !run.states().At(waiting).CClear[0]) ++waiting;
  ASSERT_LT(waiting, 90) << "the clear never waited";
  ASSERT_NE(run.states().At(waiting).CElapsed[0], 0);
  ASSERT_EQ(run.states().At(waiting + 1).CElapsed[0], 0);
  std::vector<SimState> firstStates;
  for (int64_t scan = waiting; scan <= 100; ++scan) firstStates.push_back(run.states().At(scan));

  ASSERT_TRUE(run.ShowScan(state, program, waiting));
  run.RerunFromShownScan(state, program);
  while (run.scans() < 100) run.Step(state, program);
  for (int64_t scan = waiting; scan <= 100; ++scan)
    ASSERT_EQ(run.states().At(scan), firstStates[static_cast<size_t>(scan - waiting)]) << scan;
}

TEST_P(DebuggerTest, GoingBackNeedsAPausedRunAndAHeldScan) {
  Start();
  for (int i = 0; i < 5; ++i) run.Tick(state);
  EXPECT_FALSE(run.ShowScan(state, program, 3));  // running
  Pause();
  EXPECT_FALSE(run.ShowScan(state, program, 6));
  EXPECT_FALSE(run.ShowScan(state, program, -1));
  EXPECT_EQ(run.ShowNextScan(state, program), Redraw{});
  ASSERT_TRUE(run.ShowScan(state, program, 0));
  EXPECT_EQ(run.ShowPreviousScan(state, program), Redraw{});
  // Resuming goes back to the last scan and runs on from it.
  run.PauseResume(state, program);
  EXPECT_EQ(state.SimShownScan, -1);
  run.Tick(state);
  EXPECT_EQ(run.scans(), 6);
}

TEST(StateRing, KeepsTheLastThousandScansInUnderEightMegabytes) {
  StateRing ring;
  SimMemory memory;
  ring.Start(memory, 0);
  for (int64_t scan = 1; scan <= 5000; ++scan) {
    memory.TElapsed[0] = static_cast<uint16_t>(scan);
    ring.Push(scan, memory, static_cast<int16_t>(scan % 1000));
  }
  EXPECT_EQ(ring.FirstScan(), 4001);
  EXPECT_EQ(ring.LastScan(), 5000);
  EXPECT_FALSE(ring.Holds(4000));
  EXPECT_EQ(ring.At(4001).TElapsed[0], 4001);
  EXPECT_EQ(ring.At(5000).ScanCounter, 0);
  EXPECT_LT(ring.MemoryBytes(), 8u * 1024 * 1024);

  ring.DropAfter(4500);
  EXPECT_EQ(ring.LastScan(), 4500);
  EXPECT_EQ(ring.FirstScan(), 4001);
  ring.Push(4501, memory, 0);
  EXPECT_EQ(ring.At(4501).TElapsed[0], 5000);
  ring.Push(4700, memory, 0);  // a gap starts afresh
  EXPECT_EQ(ring.FirstScan(), 4700);
}

}  // namespace
}  // namespace tavrin::testing
