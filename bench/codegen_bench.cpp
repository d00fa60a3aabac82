// Converting the largest expanded program (6133 lines) into each language.
#include <benchmark/benchmark.h>

#include "codegen/conversion_conditions.h"
#include "codegen/convert_program.h"
#include "compiler/instruction_list.h"

namespace {

// Fills the list to kProgramListCapacity by cycling the six lines of one circuit (a blank line, a
// heading, LD, ANDNOT, OR and OUTT) until Full() reports true, so every benchmark converts a list
// as long as one can be.
tavrin::InstructionList LargestList() {
  tavrin::InstructionList list(tavrin::kProgramListCapacity);
  const std::u16string circuit[] = {u"",        u"**** Line 0 ***", u"LD M000", u"ANDNOT T001",
                                    u"OR C002", u"OUTT T003 100"};
  for (int i = 0; !list.Full(); ++i) list.Append(circuit[i % 6]);
  return list;
}

void BM_Convert(benchmark::State& state, const char16_t* language) {
  const tavrin::InstructionList list = LargestList();
  const tavrin::ConversionConditions conditions;
  tavrin::ConversionOutput output;
  for (auto _ : state) {
    // The list and output are built once outside the loop, so each iteration measures only the
    // conversion of all list.Count() lines; DoNotOptimize on the output count keeps the call from
    // being dropped.
    tavrin::ConvertProgramIn(language, list, list.Count(), conditions, output);
    benchmark::DoNotOptimize(output.Count());
  }
}

BENCHMARK_CAPTURE(BM_Convert, z80, tavrin::kMpuZ80);
BENCHMARK_CAPTURE(BM_Convert, c, tavrin::kMpuC);
BENCHMARK_CAPTURE(BM_Convert, il, tavrin::kMpuIL);

}  // namespace
