#pragma once
// Proving the properties of a test file for one program: each property decided
// in turn (proved for every scan, violated with a run that shows it, holding up
// to the depth, or undecided), every run the prover finds written as a test-file
// case and replayed in the simulator before it is reported.
//
// A job is headless and may run on a thread of its own: a flag set from outside
// stops it (the solver is interrupted at once), and a callback hears of each
// property as it is decided.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cases/test_file.h"
#include "compiler/instruction_list.h"
#include "sim/timing_record.h"

namespace tavrin {

constexpr int kDefaultProveDepth = 50;
constexpr int kMaxProveDepth = 1000;
constexpr double kDefaultProveSeconds = 60;
constexpr int kDefaultProveMegabytes = 1024;

struct ProveOptions {
  int Depth = kDefaultProveDepth;         // scans searched and induction depth, at most
  double Seconds = kDefaultProveSeconds;  // time allowed for each property
  /// Memory the solver may take for each property, beyond what it holds as the
  /// property starts.
  int Megabytes = kDefaultProveMegabytes;
};

enum class ProofVerdict : uint8_t {
  Proved,        // 証明済み: for every run (reachable: a run reaches it)
  Violated,      // 反例あり: a run violates it (reachable: no run reaches it)
  HoldsToDepth,  // N ｽｷｬﾝまで成立: no run of up to the depth violates it
  Undecided,     // 判定不能
};

enum class UndecidedCause : uint8_t {
  None,
  TimeLimit,
  MemoryLimit,  // the solver would have taken more memory than the options allow
  Cancelled,
  NotReached,      // reachable: no run of up to the depth reaches it
  NoInputs,        // the assumptions leave no inputs for the first scan
  SolverGaveUp,    // Detail says why
  ReplayMismatch,  // a run the prover found does not show in the simulator
};

struct PropertyResult {
  ProofVerdict Verdict = ProofVerdict::Undecided;
  UndecidedCause Cause = UndecidedCause::None;
  /// Proved (but reachable), and Violated for reachable: the induction's number of
  /// scans; HoldsToDepth and NotReached: the depth searched.
  int Depth = 0;
  /// Violated with a run, and Proved for reachable: the scan that shows it.
  int64_t Scan = 0;
  std::u16string Detail;
  /// The run that shows a violation, or reaches a reachable property: a case of a
  /// test file (its text and the case read from it), replayed in the simulator,
  /// which recorded its devices for the timing chart.
  bool HasRun = false;
  std::u16string CaseText;
  TestCase Case;
  TimingRecord Record;
  double Seconds = 0;
};

/// Hears of property |index| (in file order) once it is decided, on the thread that
/// runs the job.
using ProveProgress = std::function<void(size_t index, const PropertyResult& result)>;

class ProveJob {
 public:
  /// Lines 0..count-1 of |list| (the expanded program that passed the check) and
  /// the properties, assumptions and inputs of |file|.
  ProveJob(const InstructionList& list, int count, TestFile file, ProveOptions options = {});

  /// The M relays free in every scan: those the file names, or else
  /// DefaultProveInputs.
  const std::vector<std::u16string>& Inputs() const { return inputs_; }
  const TestFile& File() const { return file_; }
  const ProveOptions& Options() const { return options_; }

  /// Decides every property in file order. Once |cancel| turns true, the property
  /// in hand and all after it are undecided (Cancelled).
  std::vector<PropertyResult> Run(const std::atomic<bool>& cancel,
                                  const ProveProgress& progress = {});

 private:
  InstructionList list_;
  int count_ = 0;
  TestFile file_;
  ProveOptions options_;
  std::vector<std::u16string> inputs_;
};

/// The inputs of a file that names none, in ascending order: every M relay that
/// lines 0..count-1 of |list| read with a contact (what the cross-reference marks
/// 読出のみ), or that the properties and assumptions of |file| read, and that no
/// OUT, SET or RES writes. A relay nothing writes is a signal from outside, even
/// where only a property looks at it.
std::vector<std::u16string> DefaultProveInputs(const InstructionList& list, int count,
                                               const TestFile& file);

/// The property's name, or its statement where it has none.
std::u16string PropertyLabel(const Property& property);

/// The verdict as one text: "証明済み (帰納法 k=2)", "反例あり (ｽｷｬﾝ 3)",
/// "50 ｽｷｬﾝまで成立", "判定不能 (時間制限 60 秒)", "判定不能 (メモリ)".
std::u16string VerdictText(const Property& property, const PropertyResult& result,
                           const ProveOptions& options);

/// "証明済み P、反例あり V、成立 H、判定不能 U (全 N 性質)".
std::u16string ProveSummary(const std::vector<PropertyResult>& results);

}  // namespace tavrin
