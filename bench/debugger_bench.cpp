// The cost of the debugger on a simulation tick of a 512-row program, side by side:
// the tick as it was before the debugger (the mailbox, the scan, the timing record
// and the live states of the screen, from the same core pieces), and the tick now
// with ten stop conditions, held relays, power flow and the state ring. The aim is
// at most 1.2 times the first.

#include <benchmark/benchmark.h>

#include "base/scripted_user_port.h"
#include "editor/display.h"
#include "editor/mode_rules.h"
#include "ladder_512_rows.h"
#include "sim/sim_memory.h"
#include "sim/sim_tick.h"
#include "simrun/live_states.h"
#include "simrun/sim_run.h"

namespace tavrin {
namespace {

struct Setup {
  LadderProgram program = bench::Ladder512Rows();
  EditorState editor;
  ScriptedUserPort port;
  SimRun run;

  bool Start() {
    CngEditMode(editor, program, EditorMode::Read);
    DispLadder(editor, program);
    port.answers.push_back(Answer::Yes);  // more than 200 rows: the question
    return run.Start(editor, program, false, CaptionProgress{}, port).Screen;
  }
};

// The live states as the tick showed them before the debugger: the screen's cells
// taken as texts, their pictures and labels set from the memory.
void ShowLiveBefore(ScreenImage& screen, const SimMemory& memory, int16_t counter) {
  std::array<ScreenCellText, kScreenCells> cells;
  for (size_t i = 0; i < cells.size(); ++i)
    cells[i] = {screen.Cells[i].Symbol, screen.Cells[i].IoText};
  const std::array<std::u16string, kMonitorSlots> addresses{};
  const LiveStates live = ComputeLiveStates(cells, memory, counter, addresses);
  for (size_t i = 0; i < cells.size(); ++i)
    if (live.Pictures[i] != LivePicture::AsDrawn)
      screen.Cells[i].Sym =
          live.Pictures[i] == LivePicture::ICN_AG ? Picture::ICN_AG : Picture::ICN_A;
  for (size_t row = 0; row < live.ElapsedLabels.size(); ++row)
    if (live.ElapsedLabels[row]) screen.Elapsed[row] = *live.ElapsedLabels[row];
  screen.Elapsed[kElapsedLabels - 1] = live.ScanText;
}

void BM_TickBeforeTheDebugger512Rows(benchmark::State& state) {
  Setup setup;
  if (!setup.Start()) {
    state.SkipWithError("the program does not start");
    return;
  }
  SimMemory& memory = setup.run.memory();
  ForceMailbox mailbox;
  TimingRecord record;
  record.Start(CoilDevices(memory.SimProgram, memory.SimLineCount), memory);
  int16_t counter = 0;
  int64_t scans = 0;
  for (auto _ : state) {
    SimTick(0, true, mailbox, memory, counter);
    record.Sample(++scans, memory);
    ShowLiveBefore(setup.editor.Screen, memory, counter);
    benchmark::DoNotOptimize(setup.editor.Screen.Elapsed[7].data());
  }
}
BENCHMARK(BM_TickBeforeTheDebugger512Rows)->Unit(benchmark::kMicrosecond);

void BM_TickWithTheDebugger512Rows(benchmark::State& state) {
  Setup setup;
  if (!setup.Start()) {
    state.SkipWithError("the program does not start");
    return;
  }
  // Ten conditions of every kind that never fire in this run, and four holds.
  const std::pair<StopKind, const char16_t*> conditions[] = {
      {StopKind::Changes, u"M7F0"},
      {StopKind::BecomesOn, u"M7F1"},
      {StopKind::BecomesOff, u"M7F2"},
      {StopKind::Changes, u"T07F"},
      {StopKind::Expression, u"M7F3 and elapsed(T000) > 60000"},
      {StopKind::Expression, u"(M7F4 | M7F5) & !S01F"},
      {StopKind::Expression, u"elapsed(C001) = 65535"},
      {StopKind::Conducts, u"3"},
      {StopKind::Conducts, u"4"},
      {StopKind::BecomesOn, u"M7F6"},
  };
  for (const auto& [kind, target] : conditions) {
    StopConditionCheck check =
        MakeStopCondition(kind, target, u"65535", true, setup.program.RowCount);
    if (!check.Condition) {
      state.SkipWithError("a condition is refused");
      return;
    }
    setup.run.AddStop(std::move(*check.Condition));
  }
  for (const char16_t* relay : {u"M001", u"M002", u"M100", u"M12C"})
    setup.run.Hold(setup.editor, relay, true);
  for (auto _ : state) {
    setup.run.Tick(setup.editor);
    benchmark::DoNotOptimize(setup.editor.Screen.Elapsed[7].data());
  }
  if (setup.editor.SimPaused) state.SkipWithError("a condition fired");
  state.counters["ring_bytes"] = static_cast<double>(setup.run.states().MemoryBytes());
}
BENCHMARK(BM_TickWithTheDebugger512Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrin
