// simulate: N scans of the simulator with forced values, printing watched devices.

#include <memory>
#include <optional>
#include <ostream>

#include "base/text.h"
#include "base/text_file.h"
#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "cli/coverage_printer.h"
#include "cli/sample_printer.h"
#include "cli/sim_session.h"
#include "expr/expression.h"
#include "model/ladder_program.h"
#include "sim/sim_memory.h"
#include "sim/vcd_writer.h"

namespace tavrin::cli {
namespace {

// The upper bound for both --scans and --every.
constexpr long long kMaxScans = 1000000000000LL;

}  // namespace

int RunSimulate(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  std::string problem;
  std::optional<Expression> until;
  if (parsed.Has("--until")) {
    ParseProblem refused;
    // An expression that does not parse is refused with the column where parsing stopped.
    until = ParseExpression(FromUtf8(parsed.Value("--until")), refused);
    if (!until)
      return UsageError(err, "simulate: --until, column " + std::to_string(refused.Column) + ": " +
                                 ToUtf8(refused.Message));
  }
  if (parsed.Positional.size() != 1) return UsageError(err, "simulate needs one program file");

  long long scans = 0;
  // --scans 0 is accepted: InitSim still runs and afterInit still sees the memory, but no scan is
  // run.
  if (!ParseNumber(parsed.Value("--scans"), 0, kMaxScans, scans))
    return UsageError(err, "simulate needs --scans N (a number from 0)");
  long long every = 1;
  if (parsed.Has("--every") && !ParseNumber(parsed.Value("--every"), 1, kMaxScans, every))
    return UsageError(err, "simulate: --every takes a number from 1");
  SampleFormat format = SampleFormat::Table;
  const std::string formatName = parsed.Value("--format", "table");
  if (formatName == "csv") {
    format = SampleFormat::Csv;
  } else if (formatName == "json") {
    format = SampleFormat::Json;
  } else if (formatName != "table") {
    return UsageError(err, "simulate: --format takes table, csv or json");
  }
  const std::string coverageFormat = parsed.Value("--coverage");
  if (coverageFormat != "" && coverageFormat != "table" && coverageFormat != "json")
    return UsageError(err, "simulate: --coverage takes table or json");
  auto memory = std::make_unique<SimMemory>();
  memory->Coverage = parsed.Has("--coverage");
  if (parsed.Has("--engine") && !ParseEngine(parsed.Value("--engine"), memory->Engine))
    return UsageError(err, "simulate: --engine takes native or interp");
  std::vector<Force> forces;
  for (const std::string& text : parsed.Values("--force")) {
    Force force;
    if (!ParseForce(text, force, problem)) return UsageError(err, problem);
    // A force for a scan beyond the run would never be applied, so it is refused.
    if (force.Scan > scans)
      return UsageError(err, "--force: scan " + std::to_string(force.Scan) + " of '" + text +
                                 "' lies beyond --scans " + std::to_string(scans));
    forces.push_back(force);
  }
  std::vector<std::u16string> watch;
  // Repeated --watch options add to one list, and ParseWatch drops any device already in it.
  for (const std::string& text : parsed.Values("--watch"))
    if (!ParseWatch(text, watch, problem)) return UsageError(err, problem);

  LadderProgram program;
  CheckOutcome outcome;
  if (const int refused = LoadCheckedProgram(parsed.Positional[0], program, outcome, out, err))
    return refused;
  // Without --watch, the coil devices of the checked program are watched.
  if (!parsed.Has("--watch")) watch = CoilDevices(outcome.List, outcome.List.Count());

  VcdWriter vcd;
  const bool dumping = parsed.Has("--vcd");
  // The dump is opened before the run, so an unwritable path stops the command before any scan.
  if (dumping && !vcd.Open(ArgText(parsed.Value("--vcd")), VcdSignalsOf(watch))) {
    err << "tavrin-cli: cannot write " << parsed.Value("--vcd") << "\n";
    return kExitBadInput;
  }

  SamplePrinter printer(out, format, watch, scans, *memory);
  printer.Begin();
  // Time 0 of the dump is the state the run starts from. A row is printed after
  // every |every|-th scan; a failed write to the output or to the dump ends the run.
  long long untilRow = every;
  int64_t lastScan = 0;
  int64_t heldAt = 0;  // the scan after which --until first held
  RunSimulation(
      *memory, outcome.List, outcome.List.Count(), scans, forces,
      [&](int64_t scan, const SimMemory& m) {
        lastScan = scan;
        // The run ends at the first scan where the expression holds, so heldAt is that first scan.
        if (until && until->Evaluate(m)) heldAt = scan;
        // The scan where --until holds is printed even if it falls between the --every rows.
        if (--untilRow == 0 || heldAt != 0) {
          untilRow = every;
          printer.Sample(scan, m);
          if (printer.Failed()) return false;
        }
        if (dumping) vcd.Sample(scan, m);
        // Returning false stops RunSimulation after this scan.
        return !vcd.Failed() && heldAt == 0;
      },
      [&](const SimMemory& m) {
        // The fallback is reported only when native was asked for by name.
        if (parsed.Value("--engine") == "native" && RunningEngine(m) != SimEngine::Native)
          err << "tavrin-cli: the native scan engine cannot run here; the interpreter runs "
                 "the scans\n";
        if (dumping) vcd.Sample(0, m);
      });
  // The stream stays failed, and main() says so once for every command.
  if (!printer.End()) return kExitBadInput;
  // With no scan run, lastScan stays 0 and the dump ends at time 0.
  if (dumping && (vcd.Failed() || !vcd.Finish(lastScan))) {
    err << "tavrin-cli: cannot write " << parsed.Value("--vcd") << "\n";
    return kExitBadInput;
  }
  if (until) {
    // After a table the answer reads as its last line; CSV and JSON stay whole.
    std::ostream& answer = format == SampleFormat::Table ? out : err;
    PrintText(answer,
              heldAt != 0
                  ? u"ｽｷｬﾝ " + NumberText(heldAt) + u" で成り立ちました: " + until->Text()
                  : u"成り立ちませんでした (" + NumberText(scans) + u" ｽｷｬﾝ): " + until->Text());
  }
  // Coverage marks come from the run's memory and are printed against the program's rows.
  if (memory->Coverage) PrintCoverage(out, coverageFormat, outcome, *memory, program.RowCount);
  return kExitOk;
}

}  // namespace tavrin::cli
