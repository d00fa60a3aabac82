// One tick of the simulation run in the window's core on a 512-row program: the
// mailbox, the scan, the live states of the 49 cells and of 32 monitor slots, and
// the timing record. The period is 100 ms; the aim is under 2 ms.

#include <benchmark/benchmark.h>

#include "base/scripted_user_port.h"
#include "editor/display.h"
#include "editor/mode_rules.h"
#include "ladder_512_rows.h"
#include "simrun/sim_run.h"

namespace tavrin {
namespace {

void BM_SimRunTick512Rows(benchmark::State& state) {
  const LadderProgram program = bench::Ladder512Rows();
  EditorState editor;
  CngEditMode(editor, program, EditorMode::Read);
  DispLadder(editor, program);
  ScriptedUserPort port;
  port.answers.push_back(Answer::Yes);  // more than 200 rows: the question
  SimRun run;
  if (!run.Start(editor, program, false, CaptionProgress{}, port).Screen) {
    state.SkipWithError("the program does not start");
    return;
  }
  const bool monitor = state.range(0) != 0;
  if (monitor) {
    run.OpenMonitor(editor);
    for (int i = 0; i < kMonitorSlots; ++i) {
      port.texts.push_back((i % 4 == 1 ? u"T" : i % 4 == 2 ? u"C" : u"M") + bench::Hex3(i * 3));
      run.AddMonitorNumber(editor, port, false);
    }
  }
  for (auto _ : state) {
    run.Tick(editor);
    benchmark::DoNotOptimize(editor.Screen.Elapsed[7].data());
  }
  state.counters["traces"] = static_cast<double>(run.record().Signals().size());
  state.SetLabel(monitor ? "32 monitor slots traced" : "the program's coils traced");
}
BENCHMARK(BM_SimRunTick512Rows)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrin
