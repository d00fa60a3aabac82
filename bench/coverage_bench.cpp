// What recording coverage costs a scan: the 512-row drawn program, one scan with
// coverage off and on, side by side on each engine. The aim is on at most 1.1 × off
// on the native engine.

#include <benchmark/benchmark.h>

#include <memory>

#include "compiler/expand_program.h"
#include "ladder_512_rows.h"
#include "sim/coverage.h"
#include "sim/sim_memory.h"

namespace tavrin {
namespace {

void BM_ScanCoverage(benchmark::State& state, SimEngine engine, bool coverage) {
  static const InstructionList list = [] {
    InstructionList expanded;
    RowToLineTable rowToLine{};
    if (!ExpandProgram(bench::Ladder512Rows(), false, {}, expanded, rowToLine).Ok())
      expanded.Clear();
    return expanded;
  }();
  auto memory = std::make_unique<SimMemory>();
  memory->SimProgram = list;
  memory->SimLineCount = list.Count();
  memory->Engine = engine;
  memory->Coverage = coverage;
  InitSim(*memory);
  if (memory->SimLineCount == 0) {
    state.SkipWithError("the program did not expand");
    return;
  }
  if (RunningEngine(*memory) != engine) {
    state.SkipWithError("this engine does not run here");
    return;
  }
  // Inputs that change from scan to scan, so that the marks see both values.
  int scan = 0;
  for (auto _ : state) {
    memory->MRelay[static_cast<size_t>(scan & 511)] ^= true;
    ++scan;
    RunScan(*memory);
    benchmark::DoNotOptimize(memory->MRelay.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["ops"] = static_cast<double>(memory->Code.Ops.size());
  // How far the marks filled up: operations the native code no longer records, out
  // of those that output, and how often it was made again for that.
  int marked = 0;
  int done = 0;
  for (size_t i = 0; i < memory->Code.Ops.size(); ++i) {
    marked += CoverageMarked(memory->Code.Ops[i].Kind);
    done += i < memory->CoverageDone.size() && memory->CoverageDone[i];
  }
  state.counters["marked"] = marked;
  state.counters["done"] = done;
  state.counters["remade"] = memory->CoverageRecompiles;
}

BENCHMARK_CAPTURE(BM_ScanCoverage, Ladder512_Native_Off, SimEngine::Native, false);
BENCHMARK_CAPTURE(BM_ScanCoverage, Ladder512_Native_On, SimEngine::Native, true);
BENCHMARK_CAPTURE(BM_ScanCoverage, Ladder512_Interpreter_Off, SimEngine::Interpreter, false);
BENCHMARK_CAPTURE(BM_ScanCoverage, Ladder512_Interpreter_On, SimEngine::Interpreter, true);

}  // namespace
}  // namespace tavrin
