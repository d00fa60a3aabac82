// tavrin-cli simulate on a 512-row program, run in-process: reading the file, the
// check and expansion, the scans and the output (items are scans).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/cli_run.h"
#include "model/ladder_program.h"
#include "model/program_file.h"
#include "base/scripted_user_port.h"
#include "base/text.h"

namespace tavrin {
namespace {

std::u16string Hex3(int value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return {kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

void Draw(LadderRow& row, const std::u16string& a, const std::u16string& b,
          const std::u16string& coil) {
  row[0].UpLink = u'U';
  row[0].DownLink = u'D';
  for (int c = 0; c < kColumns; ++c) {
    LadderCell& cell = row[c];
    cell.Symbol = c == 6 ? u'C' : c == 1 && !a.empty() ? u'A' : c == 2 && !b.empty() ? u'B' : u'L';
    if (c == 1) cell.IoText = a;
    if (c == 2) cell.IoText = b;
    if (c == 6) cell.IoText = coil;
    cell.RightLink = u'R';
    if (c > 0) cell.LeftLink = u'L';
  }
  if (a.empty()) row[1].Symbol = u'L';
  if (b.empty()) row[2].Symbol = u'L';
}

// 512 one-row circuits: the timer clock from S010, 510 circuits of two contacts and
// a coil (every eighth a timer), and [END].
std::string WriteLargeProgram() {
  LadderProgram program;
  Draw(program.Cells[0], u"S010", u"", u"S000");
  for (int row = 1; row < 511; ++row) {
    const std::u16string coil =
        row % 8 == 3 ? u"T" + Hex3(row / 8) + u" 5" : u"M" + Hex3(0x400 + row);
    Draw(program.Cells[row], u"M" + Hex3(row), u"M" + Hex3((row * 7 + 3) % 0x400), coil);
  }
  Draw(program.Cells[511], u"", u"", u"[END]");
  program.RowCount = 512;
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
