// The power flow of the 49 screen cells, which every 100 ms tick of a run computes
// after its scan: on the 512-row program of one-row circuits, and at its worst on a
// single circuit of 512 rows (only a file from outside holds one), computed whole
// for the seven rows on screen. It has to stay a small part of the tick's 2 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "editor/screen_image.h"
#include "ladder_512_rows.h"
#include "sim/sim_memory.h"
#include "simrun/power_flow.h"

namespace tavrin {
namespace {

// Every third relay of M000..M7FF on, every timer and counter coil on.
std::unique_ptr<SimMemory> SomeStates() {
  auto memory = std::make_unique<SimMemory>();
  for (int i = 0; i < kMRelayCount; i += 3) memory->MRelay[static_cast<size_t>(i)] = true;
  memory->TCoil.fill(true);
  memory->CCoil.fill(true);
  return memory;
}

// 512 rows: row 0 the coil, each further row a line and a contact whose right node
// joins the row above down column 2.
LadderProgram TallestCircuit() {
  LadderProgram program;
  std::vector<std::vector<std::u16string>> rows = {
      {u"A M000", u"-", u"-", u"-", u"-", u"-", u"M7FF"}};
  std::vector<std::pair<int, int>> links;
  for (int r = 1; r <= MaxRowIndex; ++r) {
    rows.push_back({u"-", u"A M" + bench::Hex3(r)});
    links.push_back({r, 2});
  }
  testing::DrawCircuit(program, rows, links);
  return program;
}

void BM_PowerFlowScreen512Rows(benchmark::State& state) {
  const LadderProgram program = bench::Ladder512Rows();
  const auto memory = SomeStates();
  ScreenImage screen;
  int16_t top = 0;
  for (auto _ : state) {
    ShowPowerFlow(screen, program, top, *memory);
    benchmark::DoNotOptimize(screen.Cells[48].Power);
    top = static_cast<int16_t>((top + 7) % (program.RowCount - 6));
  }
}
BENCHMARK(BM_PowerFlowScreen512Rows)->Unit(benchmark::kMicrosecond);

void BM_PowerFlowScreenInA512RowCircuit(benchmark::State& state) {
  const LadderProgram program = TallestCircuit();
  const auto memory = SomeStates();
  ScreenImage screen;
  for (auto _ : state) {
    ShowPowerFlow(screen, program, 250, *memory);
    benchmark::DoNotOptimize(screen.Cells[48].Power);
  }
}
BENCHMARK(BM_PowerFlowScreenInA512RowCircuit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrin
