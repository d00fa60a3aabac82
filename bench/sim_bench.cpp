// Scans per second of the simulator on programs as large as the ladder allows, on
// each engine and against the same program's generated C function compiled with -O2.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "codegen/conversion_conditions.h"
#include "codegen/convert_c.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "sim/sim_memory.h"
#include "support/ladder_drawing.h"
#include "verify/c_machine.h"
#include "verify/random_ladder.h"
#include "verify/temp_folder.h"
#include "verify/verify_program.h"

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

// A drawn program of 512 rows: a clock circuit, 255 two-row circuits (three contacts
// in series with a parallel contact under the first) on M coils, every eighth a timer
// and every eighth a counter with its clear, and [END].
LadderProgram Drawn512Rows() {
  LadderProgram program;
  auto line = [](const std::u16string& contact, const std::u16string& coil) {
    return std::vector<std::u16string>{contact, u"-", u"-", u"-", u"-", u"-", coil};
  };
  testing::DrawCircuit(program, {line(u"A S010", u"S000")});
  for (int k = 0; k < 255; ++k) {
    std::u16string coil = u"M" + Hex3(0x400 + k);
    if (k % 8 == 3) coil = u"T" + Hex3(k / 8) + u" 5";
    if (k % 8 == 5) coil = u"C" + Hex3(k / 8) + u" 3";
    if (k % 8 == 6) coil = u"[CLR] C" + Hex3(k / 8);
    testing::DrawCircuit(
        program,
        {{u"A M" + Hex3(k), u"B M" + Hex3(k + 300),
          k % 3 ? u"A T" + Hex3(k % 32) : u"A M" + Hex3(k + 600), u"-", u"-", u"-", coil},
         {u"A C" + Hex3(k % 32)}},
        {{1, 1}});
  }
  testing::DrawCircuit(program, {line(u"-", u"[END]")});
  return program;
}

// A random program of the differential tests' generator: 200 circuits, 510 rows.
InstructionList Random510Rows() {
  RandomLadderOptions size;
  size.MinCircuits = size.MaxCircuits = 200;
  InstructionList list;
  std::u16string error;
  const LadderProgram program = RandomLadder(7, size);
  if (program.RowCount != 510 || !ExpandForVerify(program, list, error)) list.Clear();
  return list;
}

enum class Program { Synthetic, Drawn, Random };

// Each program is made once; the engines and the C function measure the same lists.
const InstructionList& ProgramList(Program which) {
  static const InstructionList lists[] = {
      [] {
        SimMemory memory;
        FillLargeProgram(memory);
        return memory.SimProgram;
      }(),
      [] {
        InstructionList list;
        std::u16string error;
        ExpandForVerify(Drawn512Rows(), list, error);
        return list;
      }(),
      Random510Rows(),
  };
  return lists[static_cast<int>(which)];
}

// One scan of |which| on |engine|. Items are scans.
void BM_SimScan(benchmark::State& state, Program which, SimEngine engine) {
  SimMemory memory;
  memory.SimProgram = ProgramList(which);
  memory.SimLineCount = memory.SimProgram.Count();
  memory.Engine = engine;
  InitSim(memory);
  if (memory.SimLineCount == 0) {
    state.SkipWithError("the program did not build");
    return;
  }
  if (RunningEngine(memory) != engine) {
    state.SkipWithError("this engine does not run here");
    return;
  }
  for (auto _ : state) {
    RunScan(memory);
    benchmark::DoNotOptimize(memory.MRelay.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["lines"] = memory.SimLineCount;
  state.counters["ops"] = static_cast<double>(memory.Code.Ops.size());
}

// The same program's generated C function, compiled with -O2: the yardstick.
void BM_GeneratedCScan(benchmark::State& state, Program which) {
  const InstructionList& list = ProgramList(which);
  ConversionConditions conditions;
  conditions.Mpu = kMpuC;
  ConversionOutput output;
  ConvertToC(list, list.Count(), conditions, output);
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

// Side by side per program: the interpreter, the native engine, the C function.
BENCHMARK_CAPTURE(BM_SimScan, Synthetic512_Interpreter, Program::Synthetic, SimEngine::Interpreter);
BENCHMARK_CAPTURE(BM_SimScan, Synthetic512_Native, Program::Synthetic, SimEngine::Native);
BENCHMARK_CAPTURE(BM_GeneratedCScan, Synthetic512_CO2, Program::Synthetic);
BENCHMARK_CAPTURE(BM_SimScan, Drawn512_Interpreter, Program::Drawn, SimEngine::Interpreter);
BENCHMARK_CAPTURE(BM_SimScan, Drawn512_Native, Program::Drawn, SimEngine::Native);
BENCHMARK_CAPTURE(BM_GeneratedCScan, Drawn512_CO2, Program::Drawn);
BENCHMARK_CAPTURE(BM_SimScan, Random510_Interpreter, Program::Random, SimEngine::Interpreter);
BENCHMARK_CAPTURE(BM_SimScan, Random510_Native, Program::Random, SimEngine::Native);
BENCHMARK_CAPTURE(BM_GeneratedCScan, Random510_CO2, Program::Random);

// From pressing start to the end of the first scan: expansion (with the circuit
// pictures of the default conditions), grammar check, InitSim and one scan.
void BM_StartToFirstScan512Rows(benchmark::State& state) {
  const LadderProgram program = Drawn512Rows();
  SimMemory memory;
  RowToLineTable rowToLine{};
  for (auto _ : state) {
    memory.SimLineCount = 0;
    ExpandResult expanded =
        ExpandProgram(program, true, CaptionProgress{}, memory.SimProgram, rowToLine);
    GrammarResult grammar =
        CheckGrammar(memory.SimProgram, memory.SimProgram.Count(), CaptionProgress{});
    if (!expanded.Ok() || !grammar.Ok()) {
      state.SkipWithError("the drawn program does not pass the ladder check");
      return;
    }
    memory.SimLineCount = memory.SimProgram.Count();
    InitSim(memory);
    RunScan(memory);
  }
  state.SetLabel("aim: under 10 ms");
}
BENCHMARK(BM_StartToFirstScan512Rows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrin
