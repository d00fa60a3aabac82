#pragma once
// One property decided over the scans of a ScanModel: a bounded search from the
// start of a run, scan by scan, and beside it k-induction from a state of which
// nothing is known, both growing one scan per round until one of them answers or
// the depth is reached.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {

class ScanModel;
struct Property;
struct Assumption;

struct CheckLimits {
  int Depth = 50;
  std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();
  const std::atomic<bool>* Cancel = nullptr;
  /// Off: the bounded search alone, which can find runs and say "holds to the depth"
  /// but never proves.
  bool Induction = true;
};

struct CheckOutcome {
  enum class Kind : uint8_t {
    /// Never, Always, Within: violated after scan Scan; Reachable: true after scan
    /// Scan. Inputs holds the run that shows it.
    Found,
    /// No run of any length shows it; Depth is the induction's number of scans.
    Excluded,
    /// No run of up to Depth scans shows it; beyond that, unknown.
    Bounded,
    /// The assumptions leave no inputs for the first scan.
    NoInputs,
    TimeLimit,
    MemoryLimit,
    Cancelled,
    SolverGaveUp,  // Reason says why
  };
  Kind What = Kind::Bounded;
  int Depth = 0;
  int64_t Scan = 0;
  /// Found: per scan from 1 to Scan, the value of each of the model's inputs.
  std::vector<std::vector<bool>> Inputs;
  std::string Reason;
};

/// The checks themselves do not watch the time or the flag: whoever calls this
/// interrupts the solver's context when either runs out (see ProveJob).
///
/// Searches for a run from the start of a new run, whose inputs meet
/// |assumptions| as every scan starts, that shows what |property| rules out (for
/// "reachable": that makes it true).
CheckOutcome CheckProperty(const ScanModel& model, const Property& property,
                           const std::vector<Assumption>& assumptions, const CheckLimits& limits);

}  // namespace tavrin
