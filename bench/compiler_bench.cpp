// Expanding and grammar-checking the largest program: 73 dense seven-row circuits
// (42 contacts each) and an END circuit, 512 rows in all.
#include <benchmark/benchmark.h>

#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "model/edit_buffer.h"
#include "model/ladder_program.h"
#include "support/ladder_drawing.h"

namespace tavrin {
namespace {

// 73 dense circuits of seven rows, then [END] in row 511.
void BuildLargestProgram(LadderProgram& program) {
  for (int seed = 0; program.RowCount + kBufRows <= MaxRowIndex; ++seed)
    testing::AppendCircuit(program, testing::DenseCircuit(seed));
  testing::AppendCircuit(program, testing::EndCircuit());
}

void BM_ExpandAndCheckLargestProgram(benchmark::State& state) {
  LadderProgram program;
  BuildLargestProgram(program);
  const bool pictures = state.range(0) != 0;
  InstructionList list(kProgramListCapacity);
  RowToLineTable rowToLine{};
  for (auto _ : state) {
    const ExpandResult expanded = ExpandProgram(program, pictures, {}, list, rowToLine);
    const GrammarResult grammar = CheckGrammar(list, list.Count(), {});
    if (!expanded.Ok() || !grammar.Ok()) {
      state.SkipWithError("the benchmark program does not compile");
      break;
    }
    benchmark::DoNotOptimize(list.Count());
  }
  state.counters["rows"] = program.RowCount;
  state.counters["lines"] = list.Count();
}
BENCHMARK(BM_ExpandAndCheckLargestProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrin
