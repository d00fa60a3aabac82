// The prover, side by side: tavrin-cli prove as a user runs it on each example
// (one whole process per iteration, every property of the example's test file
// decided), and a bounded check of 50 scans of one property on a 512-row program.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <string>
#include <vector>

#include "base/text.h"
#include "cases/test_file.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "ladder_512_rows.h"
#include "prove/property_check.h"
#include "prove/prove_job.h"
#include "prove/scan_model.h"
#include "sim/sim_code.h"

extern char** environ;

namespace tavrin {
namespace {

#ifdef TAVRIN_CLI_PATH
// Every property of the example's own test file, as `tavrin-cli prove` decides
// them; the example's properties all hold, so the tool exits 0.
void ProveExampleProcess(benchmark::State& state, const std::string& example) {
  const std::string lad = std::string(TAVRIN_SOURCE_DIR) + "/examples/" + example + ".lad";
  char* const argv[] = {const_cast<char*>(TAVRIN_CLI_PATH), const_cast<char*>("prove"),
                        const_cast<char*>(lad.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, TAVRIN_CLI_PATH, &actions, nullptr, argv, environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("tavrin-cli prove did not prove or hold every property");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK_CAPTURE(ProveExampleProcess, motor_start_stop, std::string("motor_start_stop"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ProveExampleProcess, traffic_light, std::string("traffic_light"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ProveExampleProcess, counting_station, std::string("counting_station"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ProveExampleProcess, master_control, std::string("master_control"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ProveExampleProcess, alarm_panel, std::string("alarm_panel"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif  // TAVRIN_CLI_PATH

// The 512-row program's timer T010 cannot pass 48 within 50 scans (its clock first
// changes between scans 2 and 3), so the search runs all 50 scans and finds nothing.
void BoundedCheck512Rows(benchmark::State& state) {
  InstructionList list;
  RowToLineTable rowToLine{};
  if (!ExpandProgram(bench::Ladder512Rows(), false, {}, list, rowToLine).Ok() ||
      !CheckGrammar(list, list.Count(), {}).Ok()) {
    state.SkipWithError("the 512-row program does not pass the check");
    return;
  }
  TestFile file;
  TestFileError error;
  if (!ParseTestFile(u"property never elapsed(T010) > 48 and not M600\n", file, error)) {
    state.SkipWithError("the property does not parse");
    return;
  }
  const Property& property = file.Properties.front();
  const SimCode code = DecodeSimProgram(list, list.Count(), kProveOffsets);
  std::vector<int> inputs;
  for (const std::u16string& input : DefaultProveInputs(list, list.Count(), file))
    inputs.push_back(ProveFlagOf(input));
  for (auto _ : state) {
    z3::context context;
    const ScanModel model(context, code, inputs, {&property.Condition});
    CheckLimits limits;
    limits.Depth = 50;
    limits.Induction = false;
    const CheckOutcome outcome = CheckProperty(model, property, {}, limits);
    if (outcome.What != CheckOutcome::Kind::Bounded) {
      state.SkipWithError("the bounded check did not run all 50 scans");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BoundedCheck512Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tavrin
