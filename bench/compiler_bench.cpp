// Expanding and grammar-checking the largest program: 73 dense seven-row circuits
// (42 contacts each) and an END circuit, 512 rows in all.
#include <benchmark/benchmark.h>

#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "model/ladder_program.h"
#include "base/text.h"

namespace tavrin {
namespace {

std::u16string Hex3(int value) {
  const char16_t hex[] = u"0123456789ABCDEF";
  return {hex[(value >> 8) & 15], hex[(value >> 4) & 15], hex[value & 15]};
}

// Rows |top|..|top|+6: seven rows of six contacts in parallel, one coil.
void PutDenseCircuit(LadderProgram& program, int top, int seed) {
  for (int r = 0; r < 7; ++r) {
    LadderRow& row = program.Cells[top + r];
    for (int c = 0; c < 6; ++c) {
      row[c] = {(r + c) % 3 ? u'A' : u'B', u'N', u'N',
                c ? u'L' : u'N',           u'R', u"M" + Hex3((seed * 42 + r * 6 + c) % 0x800)};
    }
    row[0].UpLink = u'U';
    row[0].DownLink = u'D';
    row[6] = {u'S', r ? u'U' : u'N', r < 6 ? u'D' : u'N', u'L', u'N', u""};
  }
  LadderCell& coil = program.Cells[top][6];
  coil.Symbol = u'C';
  coil.RightLink = u'R';
  coil.IoText = u"M" + Hex3(seed);
}

void BuildLargestProgram(LadderProgram& program) {
  int row = 0;
  for (int seed = 0; row + 7 <= MaxRowIndex; ++seed, row += 7) PutDenseCircuit(program, row, seed);
  LadderRow& end = program.Cells[row];
  end[0] = {u'L', u'U', u'D', u'N', u'R', u""};
  for (int c = 1; c < 6; ++c) end[c] = {u'L', u'N', u'N', u'L', u'R', u""};
  end[6] = {u'C', u'N', u'N', u'L', u'R', u"[END]"};
  program.RowCount = static_cast<int16_t>(row + 1);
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
