// verify: the program in lock-step on the simulator, the generated C function and
// the generated Z80 program, with random M inputs.

#include <ostream>

#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "cli/sim_session.h"
#include "model/ladder_program.h"
#ifdef TAVRIN_HAVE_VERIFY
#include "cli/verify_report.h"
#include "verify/verify_run.h"
#endif

namespace tavrin::cli {

// Every argument is checked before anything is loaded, so a bad option gives a usage error even in
// a build without the verifier.
int RunVerify(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  if (parsed.Positional.size() != 1) return UsageError(err, "verify needs one program file");
  // The scan count defaults to 2000; the range of 1 to 100000000 fits the int that options.Scans
  // takes.
  long long scans = 2000;
  if (parsed.Has("--scans") && !ParseNumber(parsed.Value("--scans"), 1, 100000000, scans))
    return UsageError(err, "verify: --scans takes a number from 1 to 100000000");
  long long seed = 1;
  // The range of 0 to 4294967295 is exactly the uint32_t range, so the later cast keeps the seed
  // unchanged.
  if (parsed.Has("--seed") && !ParseNumber(parsed.Value("--seed"), 0, 4294967295LL, seed))
    return UsageError(err, "verify: --seed takes a number from 0 to 4294967295");

  SimEngine engine = SimEngine::Native;
  if (parsed.Has("--engine") && !ParseEngine(parsed.Value("--engine"), engine))
    return UsageError(err, "verify: --engine takes native or interp");

#ifdef TAVRIN_HAVE_VERIFY
  LadderProgram program;
  CheckOutcome outcome;
  // A nonzero value means the program was refused, and it becomes the exit code. On success,
  // outcome.List is the instruction list that is verified.
  if (const int refused = LoadCheckedProgram(parsed.Positional[0], program, outcome, out, err))
    return refused;
  VerifyOptions options;
  options.Scans = static_cast<int>(scans);
  options.Seed = static_cast<uint32_t>(seed);
  options.Engine = engine;
  const VerifyResult result = VerifyInstructionList(outcome.List, outcome.List.Count(), options);
  // The warning goes to err only when native was asked for by name and the scans ran on another
  // engine. The report still follows.
  if (parsed.Value("--engine") == "native" && result.SimulatorEngine != SimEngine::Native)
    err << "tavrin-cli: the native scan engine cannot run here; the interpreter runs the scans\n";
  PrintText(out, VerifyReport(result));
  return VerifyExitCode(result);
#else
  (void)out;
  // Without the verifier library only the argument checks run, and out is left unused.
  err << "tavrin-cli: verify is not available: this build has no verifier library\n";
  return kExitBadInput;
#endif
}

}  // namespace tavrin::cli
