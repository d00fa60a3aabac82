// prove: the properties of a program's test file decided by the prover, one line
// each, with a summary; the runs it finds written as test cases and dumps.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "base/native_path.h"
#include "base/safe_replace.h"
#include "base/save_name.h"
#include "base/text.h"
#include "cases/test_file.h"
#include "cli/case_file_name.h"
#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "model/ladder_program.h"
#include "prove/prove_job.h"
#include "prove/window_command.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tavrin::cli {
namespace {

constexpr long long kMaxTimeoutSeconds = 86400;
constexpr long long kMinMegabytes = 16;
constexpr long long kMaxMegabytes = 1 << 20;

// The run as a test file of its own (a header naming the program and the
// property, then the case) and as a dump of the replay's recorded scans.
bool WriteRun(const std::u16string& folder, size_t index, const Property& property,
              const PropertyResult& result, const std::u16string& programName,
              const std::u16string& testName, std::ostream& err) {
  const std::u16string base = folder + u"/" + CaseFileName(index, PropertyLabel(property));
  const bool reach = property.What == Property::Kind::Reachable;
  const std::u16string header = u"# tavrin-cli prove " + programName + u": " + testName + u" の " +
                                NumberText(property.Line) + u" 行目 property " + property.Text +
                                (reach ? u" に到達する実行\n" : u" の反例\n");
  bool ok = true;
  if (!ReplaceFileBytes(base + u".ltest", ToUtf8(header + result.CaseText))) {
    err << "tavrin-cli: cannot write " << ToUtf8(base) << ".ltest\n";
    ok = false;
  }
  if (!result.Record.SaveVcd(base + u".vcd")) {
    err << "tavrin-cli: cannot write " << ToUtf8(base) << ".vcd\n";
    ok = false;
  }
  return ok;
}

// The solver's context fills two hash tables of some megabytes as it is made.
// Touched a 4 KiB page at a time, they cost a short run more than its proofs do
// (each page a fault, and on a virtual machine a slow one). So large blocks are
// taken from the heap rather than mapped one by one, the heap is grown in one
// large step, and that step is offered to the kernel for huge pages. Memory is
// only used where touched; the tool ends soon after.
void PrepareSolverMemory() {
#if defined(__linux__) && defined(__GLIBC__)
  constexpr int kStep = 64 << 20;
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  mallopt(M_MMAP_THRESHOLD, kStep / 2);
  mallopt(M_TRIM_THRESHOLD, kStep * 2);
  mallopt(M_TOP_PAD, kStep);
  void* block = std::malloc(1 << 20);  // grows the heap by the step
  if (block == nullptr) return;
  const auto top = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
  if (top > start) madvise(reinterpret_cast<void*>(start), top - start, MADV_HUGEPAGE);
  std::free(block);
#endif
}

}  // namespace

int RunProve(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  if (parsed.Positional.empty()) return UsageError(err, "prove needs a program file");
  if (parsed.Positional.size() > 2) return UsageError(err, "prove takes one test file");
  ProveOptions options;
  long long number = 0;
  if (parsed.Has("--depth")) {
    if (!ParseNumber(parsed.Value("--depth"), 1, kMaxProveDepth, number))
      return UsageError(
          err, "prove: --depth takes a number from 1 to " + std::to_string(kMaxProveDepth));
    options.Depth = static_cast<int>(number);
  }
  if (parsed.Has("--timeout")) {
    if (!ParseNumber(parsed.Value("--timeout"), 1, kMaxTimeoutSeconds, number))
      return UsageError(
          err, "prove: --timeout takes seconds from 1 to " + std::to_string(kMaxTimeoutSeconds));
    options.Seconds = static_cast<double>(number);
  }
  if (parsed.Has("--memory")) {
    if (!ParseNumber(parsed.Value("--memory"), kMinMegabytes, kMaxMegabytes, number))
      return UsageError(err, "prove: --memory takes megabytes from " +
                                 std::to_string(kMinMegabytes) + " to " +
                                 std::to_string(kMaxMegabytes));
    options.Megabytes = static_cast<int>(number);
  }

  const std::u16string testPath = parsed.Positional.size() > 1
                                      ? ArgText(parsed.Positional[1])
                                      : DefaultTestFilePath(ArgText(parsed.Positional[0]));
  TestFile file;
  std::u16string message;
  if (!LoadTestFile(testPath, file, message)) {
    PrintText(err, message);
    return kExitBadInput;
  }
  if (file.Properties.empty()) {
    PrintText(err, NoPropertiesText(FileNameOf(testPath)));
    return kExitBadInput;
  }
  LadderProgram program;
  CheckOutcome outcome;
  if (const int refused = LoadCheckedProgram(parsed.Positional[0], program, outcome, out, err))
    return refused;
  std::u16string cexFolder;
  if (parsed.Has("--cex")) {
    if (!MakeOutputFolder(parsed.Value("--cex"), err)) return kExitBadInput;
    cexFolder = ArgText(parsed.Value("--cex"));
  }

  PrepareSolverMemory();
  ProveJob job(outcome.List, outcome.List.Count(), std::move(file), options);
  const std::atomic<bool> cancel{false};
  PrintText(out, FileNameOf(testPath));
  bool written = true;
  const std::u16string programName = FileNameOf(ArgText(parsed.Positional[0]));
  // Each line as soon as its property is decided: a long proof shows its progress.
  const std::vector<PropertyResult> results =
      job.Run(cancel, [&](size_t index, const PropertyResult& result) {
        const Property& property = job.File().Properties[index];
        PrintText(out, u"  " + PropertyLabel(property) + u": " +
                           VerdictText(property, result, job.Options()));
        out.flush();
        if (result.Cause == UndecidedCause::ReplayMismatch)
          PrintText(err, u"tavrin-cli: 内部エラー: 再現しなかった実行:\n" + result.Detail);
        if (result.HasRun && !cexFolder.empty())
          written = WriteRun(cexFolder, index, property, result, programName, FileNameOf(testPath),
                             err) &&
                    written;
      });
  PrintText(out, ProveSummary(results));
  if (!written) return kExitBadInput;
  // A violation outweighs an undecided property, and that a result only bounded by
  // the depth: each says less that the program is right.
  bool undecided = false;
  bool bounded = false;
  for (const PropertyResult& result : results) {
    if (result.Verdict == ProofVerdict::Violated) return kExitPropertyViolated;
    undecided = undecided || result.Verdict == ProofVerdict::Undecided;
    bounded = bounded || result.Verdict == ProofVerdict::HoldsToDepth;
  }
  if (undecided) return kExitUndecided;
  return bounded && !parsed.Has("--accept-bounded") ? kExitBounded : kExitOk;
}

}  // namespace tavrin::cli
