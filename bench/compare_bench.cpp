// The structural comparison of two programs of 512 rows (the drawn program of
// ladder_512_rows.h): identical, with a circuit inserted at the top and the last
// row dropped, and with every circuit changed in one cell, which leaves every
// circuit to be paired by likeness. The window compares on a click and the tool
// in a script: each must take well under 50 ms.
#include <benchmark/benchmark.h>

#include "compare/program_compare.h"
#include "ladder_512_rows.h"

namespace tavrin {
namespace {

enum class Edit { None, InsertedAtTop, EveryCircuitChanged };

LadderProgram Edited(Edit edit) {
  LadderProgram program = bench::Ladder512Rows();
  if (edit == Edit::InsertedAtTop) {
    for (int row = MaxRowIndex; row > 0; --row) program.Cells[row] = program.Cells[row - 1];
    program.Cells[0][0].IoText = u"M7FF";
  } else if (edit == Edit::EveryCircuitChanged) {
    for (int row = 0; row < program.RowCount; ++row)
      if (program.Cells[row][0].Symbol == u'A' && !program.Cells[row][0].IoText.empty())
        program.Cells[row][0].Symbol = u'B';
  }
  return program;
}

void BM_CompareStructure512Rows(benchmark::State& state) {
  const LadderProgram before = bench::Ladder512Rows();
  const LadderProgram after = Edited(static_cast<Edit>(state.range(0)));
  for (auto _ : state) {
    ProgramDiff diff = CompareProgramStructure(before, after);
    benchmark::DoNotOptimize(diff.Circuits.data());
  }
  state.counters["changes"] =
      static_cast<double>(CompareProgramStructure(before, after).CircuitChanges().size());
}
BENCHMARK(BM_CompareStructure512Rows)
    ->ArgName("edit")
    ->Arg(static_cast<int>(Edit::None))
    ->Arg(static_cast<int>(Edit::InsertedAtTop))
    ->Arg(static_cast<int>(Edit::EveryCircuitChanged))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrin
