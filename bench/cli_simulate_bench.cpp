// tavrin-cli simulate on a 512-row program, run in-process: reading the file, the
// check and expansion, the scans and the output (items are scans).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cli/cli_run.h"
#include "model/ladder_program.h"
#include "model/program_file.h"
#include "support/ladder_drawing.h"

namespace tavrin {
namespace {

std::u16string Hex3(int value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return {kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

// A one-row circuit: a line, an A contact on |a| and a B contact on |b| (lines where
// empty), lines and the coil.
void Draw(LadderProgram& program, const std::u16string& a, const std::u16string& b,
          const std::u16string& coil) {
  testing::DrawCircuit(program, {{u"-", a.empty() ? u"-" : u"A " + a, b.empty() ? u"-" : u"B " + b,
                                  u"-", u"-", u"-", coil}});
}

// 512 one-row circuits: the timer clock from S010, 510 circuits of two contacts and
// a coil (every eighth a timer), and [END].
std::string WriteLargeProgram() {
  LadderProgram program;
  Draw(program, u"S010", u"", u"S000");
  for (int row = 1; row < 511; ++row) {
    const std::u16string coil =
        row % 8 == 3 ? u"T" + Hex3(row / 8) + u" 5" : u"M" + Hex3(0x400 + row);
    Draw(program, u"M" + Hex3(row), u"M" + Hex3((row * 7 + 3) % 0x400), coil);
  }
  Draw(program, u"", u"", u"[END]");
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "tavrin-bench-512.lad";
  program.FilePath = FromUtf8(path.string());
  ScriptedUserPort port;
  WriteProgramFile(program, port);
  return path.string();
}

// One whole simulate command per iteration; items are scans. |output| says what is
// printed: "minimal" one CSV row at the end, "default" the table of every coil after
// every scan, "vcd" minimal and the dump of every coil. Output goes to /dev/null, the
// dump to a temporary file.
void CliSimulate(benchmark::State& state, const std::string& output, const std::string& engine) {
  const std::string path = WriteLargeProgram();
  const std::string vcd = path + ".vcd";
  const long long scans = state.range(0);
  std::vector<std::string> args = {"simulate", path,  "--scans", std::to_string(scans),
                                   "--engine", engine};
  if (output != "default") {
    for (const char* arg : {"--every", "", "--format", "csv"}) args.push_back(arg);
    args[7] = std::to_string(scans);
  }
  if (output == "vcd") {
    args.push_back("--vcd");
    args.push_back(vcd);
  }
  int exitCode = 0;
  for (auto _ : state) {
    std::ofstream out("/dev/null");
    std::ostringstream err;
    exitCode = cli::RunCli(args, out, err);
  }
  if (exitCode != 0) state.SkipWithError("simulate failed");
  state.SetItemsProcessed(state.iterations() * scans);
  std::filesystem::remove(path);
  std::filesystem::remove(vcd);
}

BENCHMARK_CAPTURE(CliSimulate, Minimal_Native, "minimal", "native")
    ->Arg(3000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CliSimulate, Minimal_Interpreter, "minimal", "interp")
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CliSimulate, DefaultToDevNull_Native, "default", "native")
    ->Arg(300000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CliSimulate, Vcd_Native, "vcd", "native")
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrin
