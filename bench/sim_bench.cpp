// Scans per second of the simulator on a program as large as the ladder allows.

#include <benchmark/benchmark.h>

#include <string>

#include "codegen/conversion_conditions.h"
#include "codegen/convert_c.h"
#include "model/text.h"
#include "sim/sim_memory.h"
#include "verify/c_machine.h"
#include "verify/temp_folder.h"

namespace tavrin {
namespace {

std::u16string Hex3(int value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return {kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

// 512 one-row circuits of five contacts and a coil, every eighth a timer or counter,
// with the heading comment lines the expansion writes between circuits.
void FillLargeProgram(SimMemory& memory) {
  InstructionList& list = memory.SimProgram;
  list.Clear();
  list.Append(u"LD S010");
  list.Append(u"OUT S000");
  for (int row = 0; row < 512; ++row) {
    list.Append(u"");
    list.Append(u"**** Line " + NumberText(row) + u" ***");
    list.Append(u"LD M" + Hex3(row));
    list.Append(u"ANDNOT M" + Hex3((row * 7 + 3) % 2048));
    list.Append(u"OR T" + Hex3(row % 128));
    list.Append(u"AND M" + Hex3((row * 13 + 5) % 2048));
    list.Append(u"ORNOT C" + Hex3(row % 64));
    if (row % 8 == 3 && row / 8 < 128) {
      list.Append(u"OUTT T" + Hex3(row / 8) + u" 5");
    } else if (row % 8 == 6 && row / 8 < 64) {
      list.Append(u"OUTC C" + Hex3(row / 8) + u" 3");
      list.Append(u"LD M" + Hex3(row + 1));
      list.Append(u"CLRC C" + Hex3(row / 8));
    } else {
      list.Append(u"OUT M" + Hex3(row + 1024));
    }
  }
  list.Append(u"END");
  memory.SimLineCount = list.Count();
}

void BM_SimScan512Rows(benchmark::State& state) {
  SimMemory memory;
  FillLargeProgram(memory);
  InitSim(memory);
  for (auto _ : state) {
    RunScan(memory);
    benchmark::DoNotOptimize(memory.MRelay.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimScan512Rows);

// The same program's generated C function, compiled with -O2: the yardstick.
void BM_GeneratedCScan512Rows(benchmark::State& state) {
  SimMemory memory;
  FillLargeProgram(memory);
  ConversionConditions conditions;
  conditions.Mpu = kMpuC;
  ConversionOutput output;
  ConvertToC(memory.SimProgram, memory.SimLineCount, conditions, output);
  TempFolder folder;
  CMachine machine;
  if (!folder.Valid() || !machine.Build(output.Lines(), folder.Path(), "-O2")) {
    state.SkipWithError(machine.Error().c_str());
    return;
  }
  machine.Init();
  for (auto _ : state) machine.Scan();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeneratedCScan512Rows);

}  // namespace
}  // namespace tavrin
