/*
 * Runs the prover over every property of a test file. The program is decoded once, and a single
 * solver context and ScanModel serve all properties. Each property is then checked in file order,
 * under its own deadline and memory bound, while a watcher thread interrupts the solver. A run the
 * check finds becomes case text, is parsed back and is replayed in a TestRunner before it counts;
 * any disagreement leaves the property undecided. The remaining functions turn the results into
 * the texts shown to the user.
 */
#include "prove/prove_job.h"

#include <z3++.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "base/text.h"
#include "cases/test_runner.h"
#include "prove/property_check.h"
#include "prove/run_case.h"
#include "prove/scan_model.h"
#include "sim/input_relays.h"
#include "sim/sim_code.h"

namespace tavrin {

// The Bit nodes of the property conditions, Within triggers and assumptions are recorded as reads
// next to the program's own contacts. A relay that only a property or an assumption looks at is
// therefore seen by use.Inputs() as well.
std::vector<std::u16string> DefaultProveInputs(const InstructionList& list, int count,
                                               const TestFile& file) {
  RelayUse use;
  use.AddProgram(list, count);
  auto readBy = [&use](const Expression& condition) {
    for (const ExprNode& node : condition.Nodes())
      if (node.Kind == ExprKind::Bit) use.AddRead(node.Device);
  };
  for (const Property& property : file.Properties) {
    readBy(property.Condition);
    if (property.What == Property::Kind::Within) readBy(property.Trigger);
  }
  for (const Assumption& assumption : file.Assumptions) readBy(assumption.Condition);
  return use.Inputs();
}

namespace {

// Interrupts the solver of |context| while |cancel| is true or the deadline has
// passed, for as long as it lives. An interrupt reaches only a check that is
// running, so it is repeated until the search has noticed and stopped.
class SolverWatch {
 public:
  using Clock = std::chrono::steady_clock;

  // The thread starts in the initializer. thread_ is declared after mutex_, wake_, done_ and
  // deadline_, so those are constructed before the thread first touches them; reordering the
  // fields would let it read them unconstructed.
  SolverWatch(z3::context& context, const std::atomic<bool>& cancel)
      : thread_([this, &context, &cancel] {
          std::unique_lock<std::mutex> lock(mutex_);
          while (!done_) {
            if (cancel.load() || Clock::now() >= deadline_) context.interrupt();
            // wait_for releases the lock while it sleeps, so SetDeadline and the destructor can
            // take it. The 5 ms step bounds how late an interrupt comes and how often it is
            // repeated.
            wake_.wait_for(lock, std::chrono::milliseconds(5));
          }
        }) {}
  // done_ is set under the lock and the thread is woken, so join returns after the current loop
  // rather than after another timed wait.
  ~SolverWatch() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void SetDeadline(Clock::time_point deadline) {
    std::lock_guard<std::mutex> lock(mutex_);
    deadline_ = deadline;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  Clock::time_point deadline_ = Clock::time_point::max();
  std::thread thread_;
};

// Seconds as the user wrote them: "60", "0.5".
std::u16string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return FromUtf8(text);
}

// Bounds the memory of every solver in the process to what it holds now and
// |megabytes| more; 0 lifts the bound. Beyond it Z3 stops the check in hand (an
// unknown result or an exception, "out of memory") rather than growing on.
void BoundSolverMemory(int megabytes) {
  // Z3's estimate is in bytes and shifting by 20 gives whole megabytes. With 500 MB held and
  // megabytes 1024, the limit set is 1524.
  const uint64_t held = megabytes == 0 ? 0 : Z3_get_estimated_alloc_size() >> 20;
  // This is a global parameter, so it applies to every context in the process, not just the one
  // CheckProperty uses.
  z3::set_param(
      "memory_max_size",
      std::to_string(megabytes == 0 ? 0 : held + static_cast<uint64_t>(megabytes)).c_str());
}

// Matched by substring on the solver's message, so any reason that mentions memory counts.
bool OutOfMemory(const std::string& reason) {
  return reason.find("memory") != std::string::npos || reason.find("memout") != std::string::npos;
}

PropertyResult Undecided(UndecidedCause cause, std::u16string detail = {}) {
  PropertyResult result;
  result.Cause = cause;
  result.Detail = std::move(detail);
  return result;
}

}  // namespace

// Megabytes is kept at 1 or more because BoundSolverMemory reads 0 as no bound at all. Depth is
// kept within 1..kMaxProveDepth, and count within the list.
ProveJob::ProveJob(const InstructionList& list, int count, TestFile file, ProveOptions options)
    : list_(list),
      count_(std::clamp(count, 0, static_cast<int>(list.Count()))),
      file_(std::move(file)),
      options_(options) {
  options_.Depth = std::clamp(options_.Depth, 1, kMaxProveDepth);
  options_.Megabytes = std::max(options_.Megabytes, 1);
  inputs_ = file_.Inputs.empty() ? DefaultProveInputs(list_, count_, file_) : file_.Inputs;
}

std::vector<PropertyResult> ProveJob::Run(const std::atomic<bool>& cancel,
                                          const ProveProgress& progress) {
  std::vector<PropertyResult> results;
  const SimCode code = DecodeSimProgram(list_, count_, kProveOffsets);
  std::vector<int> inputFlags;
  for (const std::u16string& input : inputs_) inputFlags.push_back(ProveFlagOf(input));
  // These are every expression the checks will read. The model creates elements for the devices
  // they name and gives the elapsed values they read the full width.
  std::vector<const Expression*> conditions;
  for (const Property& property : file_.Properties) {
    conditions.push_back(&property.Condition);
    if (property.What == Property::Kind::Within) conditions.push_back(&property.Trigger);
  }
  for (const Assumption& assumption : file_.Assumptions)
    conditions.push_back(&assumption.Condition);
  // The flags the program's OUT, SET and RES write.
  std::vector<bool> written(kProveFlagNone + 1, false);
  // Op offsets and the ProveFlagOf numbers in inputFlags index the same vector, which is how the
  // replay case below tells whether an input is written.
  for (const SimOp& op : code.Ops)
    if (op.Kind == SimOpKind::Out || op.Kind == SimOpKind::Set || op.Kind == SimOpKind::Res)
      written[op.Offset] = true;

  // One context, watch and model serve all properties. The watch is declared after the context, so
  // its thread is joined before the context is destroyed.
  z3::context context;
  SolverWatch watch(context, cancel);
  std::optional<ScanModel> model;
  std::u16string failure;
  // A model that cannot be built does not stop the job: every property then reports SolverGaveUp
  // with this message.
  try {
    model.emplace(context, code, inputFlags, conditions);
  } catch (const z3::exception& problem) {
    failure = FromUtf8(problem.msg());
  }
  std::optional<TestRunner> runner;  // made for the first run to replay

  for (size_t index = 0; index < file_.Properties.size(); ++index) {
    const Property& property = file_.Properties[index];
    // start is both the base of this property's deadline and the origin of the Seconds it reports,
    // so building and replaying a case are included in that time.
    const auto start = std::chrono::steady_clock::now();
    PropertyResult result;
    if (cancel.load()) {
      result = Undecided(UndecidedCause::Cancelled);
    } else if (!model) {
      result = Undecided(UndecidedCause::SolverGaveUp, failure);
    } else {
      CheckLimits limits;
      limits.Depth = options_.Depth;
      limits.Cancel = &cancel;
      // A negative Seconds is treated as 0, which puts the deadline at the start, so the watch
      // interrupts the check at once.
      const auto allowed = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(std::max(options_.Seconds, 0.0)));
      limits.Deadline = start + allowed;
      // Between properties the watch holds the maximum time point; this arms it for this check
      // only.
      watch.SetDeadline(limits.Deadline);
      // The bound is relative to what the solver holds now, so memory kept from earlier properties
      // does not eat into this one's allowance. It is lifted again right after the check.
      BoundSolverMemory(options_.Megabytes);
      CheckOutcome outcome;
      try {
        outcome = CheckProperty(*model, property, file_.Assumptions, limits);
      } catch (const z3::exception& problem) {
        // An exception thrown once the flag is set is taken as the interrupt it caused, not as a
        // solver failure.
        outcome.What =
            cancel.load() ? CheckOutcome::Kind::Cancelled : CheckOutcome::Kind::SolverGaveUp;
        outcome.Reason = problem.msg();
      }
      BoundSolverMemory(0);
      // A solver failure whose message speaks of memory is reported as MemoryLimit rather than
      // SolverGaveUp.
      if (outcome.What == CheckOutcome::Kind::SolverGaveUp && OutOfMemory(outcome.Reason))
        outcome.What = CheckOutcome::Kind::MemoryLimit;
      const bool reach = property.What == Property::Kind::Reachable;
      switch (outcome.What) {
        case CheckOutcome::Kind::Found: {
          result.Verdict = reach ? ProofVerdict::Proved : ProofVerdict::Violated;
          result.Scan = outcome.Scan;
          std::vector<std::u16string> held;
          std::vector<std::vector<bool>> values(outcome.Inputs.size());
          // values keeps, for each scan, only the columns of the inputs kept in held, in the same
          // order. For inputs M0 and M1, where M1 is off in every scan and nothing writes it, the
          // case holds M0 alone.
          for (size_t i = 0; i < inputs_.size(); ++i) {
            // An input off throughout that nothing else writes stays off unwritten.
            bool used = written[static_cast<size_t>(inputFlags[i])];
            for (const std::vector<bool>& scan : outcome.Inputs) used = used || scan[i];
            if (!used) continue;
            held.push_back(inputs_[i]);
            for (size_t s = 0; s < values.size(); ++s) values[s].push_back(outcome.Inputs[s][i]);
          }
          result.CaseText = RunCaseText(property, held, values);
          TestFile read;
          TestFileError error;
          // The text is read back as a test file and must give exactly one case, so the case
          // replayed is the one the user sees as text.
          const bool parsed = ParseTestFile(result.CaseText, read, error) && read.Cases.size() == 1;
          if (parsed) result.Case = std::move(read.Cases.front());
          // The runner is made for the first run found and reused for later properties.
          if (!runner) runner.emplace(list_, count_, SimEngine::Interpreter);
          if (!parsed || !ReplayRunCase(*runner, list_, count_, property, result.Case, outcome.Scan,
                                        result.Record)) {
            // The text is moved out before result is replaced, because Undecided builds a fresh
            // result; the text becomes the Detail of the mismatch.
            const std::u16string text = std::move(result.CaseText);
            result = Undecided(UndecidedCause::ReplayMismatch, text);
            break;
          }
          result.HasRun = true;
          break;
        }
        case CheckOutcome::Kind::Excluded:
          result.Verdict = reach ? ProofVerdict::Violated : ProofVerdict::Proved;
          result.Depth = outcome.Depth;
          break;
        case CheckOutcome::Kind::Bounded:
          // For a reachable property this outcome only means NotReached. For the other kinds it
          // becomes HoldsToDepth on a fresh result.
          result = reach ? Undecided(UndecidedCause::NotReached) : PropertyResult{};
          if (!reach) result.Verdict = ProofVerdict::HoldsToDepth;
          result.Depth = outcome.Depth;
          break;
        case CheckOutcome::Kind::NoInputs:
          result = Undecided(UndecidedCause::NoInputs);
          break;
        case CheckOutcome::Kind::TimeLimit:
          result = Undecided(UndecidedCause::TimeLimit);
          break;
        case CheckOutcome::Kind::MemoryLimit:
          result = Undecided(UndecidedCause::MemoryLimit);
          break;
        case CheckOutcome::Kind::Cancelled:
          result = Undecided(UndecidedCause::Cancelled);
          break;
        case CheckOutcome::Kind::SolverGaveUp:
          result = Undecided(UndecidedCause::SolverGaveUp, FromUtf8(outcome.Reason));
          break;
      }
    }
    // The watch is disarmed once the property is done, so it stays idle until the next deadline is
    // set.
    watch.SetDeadline(SolverWatch::Clock::time_point::max());
    result.Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    results.push_back(std::move(result));
    // The callback runs on this thread after the result is stored, so results.back() stays valid
    // for the whole call.
    if (progress) progress(index, results.back());
  }
  return results;
}

std::u16string PropertyLabel(const Property& property) {
  return property.Name.empty() ? property.Text : property.Name;
}

std::u16string VerdictText(const Property& property, const PropertyResult& result,
                           const ProveOptions& options) {
  // For reachable properties, Proved and Violated swap their detail: a proof shows the scan that
  // reached the condition, and a violation shows the induction depth k that rules it out. For the
  // other kinds, a proof shows k and a violation shows the scan.
  const bool reach = property.What == Property::Kind::Reachable;
  switch (result.Verdict) {
    case ProofVerdict::Proved:
      if (reach) return u"証明済み (ｽｷｬﾝ " + NumberText(result.Scan) + u" で到達)";
      return u"証明済み (帰納法 k=" + NumberText(result.Depth) + u")";
    case ProofVerdict::Violated:
      if (reach) return u"反例あり (到達しない: 帰納法 k=" + NumberText(result.Depth) + u")";
      return u"反例あり (ｽｷｬﾝ " + NumberText(result.Scan) + u")";
    case ProofVerdict::HoldsToDepth:
      return NumberText(result.Depth) + u" ｽｷｬﾝまで成立";
    case ProofVerdict::Undecided:
      break;
  }
  // Undecided results are described by their cause. SolverGaveUp and None fall through to the
  // solver text that carries Detail.
  switch (result.Cause) {
    case UndecidedCause::TimeLimit:
      return u"判定不能 (時間制限 " + SecondsText(options.Seconds) + u" 秒)";
    case UndecidedCause::MemoryLimit:
      return u"判定不能 (メモリ)";
    case UndecidedCause::Cancelled:
      return u"判定不能 (中断)";
    case UndecidedCause::NotReached:
      return u"判定不能 (" + NumberText(result.Depth) + u" ｽｷｬﾝまで到達せず)";
    case UndecidedCause::NoInputs:
      return u"判定不能 (assume を満たす入力がありません)";
    case UndecidedCause::ReplayMismatch:
      return u"判定不能 (内部エラー: 見つけた実行がｼﾐｭﾚｰｼｮﾝで再現しません)";
    case UndecidedCause::SolverGaveUp:
    case UndecidedCause::None:
      break;
  }
  return u"判定不能 (ｿﾙﾊﾞｰ: " + result.Detail + u")";
}

std::u16string ProveSummary(const std::vector<PropertyResult>& results) {
  long long counts[4] = {};
  // counts is indexed by the ProofVerdict value, so its four slots follow the enum order Proved,
  // Violated, HoldsToDepth, Undecided.
  for (const PropertyResult& result : results) ++counts[static_cast<int>(result.Verdict)];
  return u"証明済み " + NumberText(counts[0]) + u"、反例あり " + NumberText(counts[1]) +
         u"、成立 " + NumberText(counts[2]) + u"、判定不能 " + NumberText(counts[3]) + u" (全 " +
         NumberText(static_cast<long long>(results.size())) + u" 性質)";
}

}  // namespace tavrin
