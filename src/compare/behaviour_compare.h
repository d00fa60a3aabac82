#pragma once
// The behavioural comparison of two programs: both run on the same inputs (the
// cases of a test file, or random values on the M relays that either program
// reads and neither writes) and their coils are compared after every scan. It
// answers whether a change of the drawing changed what the program does.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sim/sim_memory.h"

namespace tavrin {

class InstructionList;
struct TestFile;

/// A checked program ready to run: lines 0..Count-1 of List.
struct BehaviourSide {
  const InstructionList& List;
  int Count = 0;
};

struct BehaviourOptions {
  int64_t Scans = 1000;  // of the random run
  uint32_t Seed = 1;     // of the random run
  SimEngine Engine = SimEngine::Native;
  /// The cases to run instead of random inputs (their expectations are not checked:
  /// a case runs all its scans). Null for random inputs.
  const TestFile* Tests = nullptr;
};

/// The first place where the two runs part.
struct BehaviourDifference {
  size_t Run = 0;           // the case (from 0); 0 for the random run
  std::u16string CaseName;  // empty for the random run
  int64_t Scan = 0;         // after which scan (from 1)
  std::u16string Device;    // the first compared device that differs there
  int OldValue = 0;         // its value in the first program's run
  int NewValue = 0;         // and in the second's
};

struct BehaviourResult {
  /// What is compared: every device a coil of either program writes, ascending.
  std::vector<std::u16string> Devices;
  /// The relays the random run drives (empty with a test file).
  std::vector<std::u16string> Inputs;
  bool FromTests = false;  // the runs were the cases of a test file
  size_t Runs = 0;         // the runs compared: the cases, or 1
  int64_t Scans = 0;       // the scans compared over all runs
  std::optional<BehaviourDifference> First;

  bool Differ() const { return First.has_value(); }
};

/// The M relays that lines of |a| or |b| read and no line of either writes,
/// ascending: the inputs of the random run.
std::vector<std::u16string> RandomInputRelays(const BehaviourSide& a, const BehaviourSide& b);

/// The random values of the inputs before each scan: each input takes a new
/// random value with a chance of one in four, so that values hold for some scans
/// as a switch's do. The same seed gives the same values on every machine.
class RandomInputs {
 public:
  RandomInputs(size_t inputs, uint32_t seed);
  /// The inputs' values before the next scan.
  const std::vector<bool>& Next();

 private:
  std::mt19937 random_;
  std::vector<bool> values_;
};

/// Runs |a| and |b| on the same inputs and compares their coils after every scan;
/// the first run that differs ends the comparison.
BehaviourResult CompareBehaviour(const BehaviourSide& a, const BehaviourSide& b,
                                 const BehaviourOptions& options);

/// Writes both runs of the difference (the case that differs, or the random run;
/// with no difference the random run or the first case) to |path| as a Value Change
/// Dump: the compared devices and the inputs of each run, the first program's in
/// module "a", the second's in "b", from the start to kDumpScansAfter scans after
/// the difference. False when the file cannot be written.
bool WriteBehaviourDump(const std::u16string& path, const BehaviourSide& a, const BehaviourSide& b,
                        const BehaviourOptions& options, const BehaviourResult& result);

inline constexpr int64_t kDumpScansAfter = 10;

/// The answer in one line: "ｽｷｬﾝ 7 で M010 が違います (A: 0、B: 1)" (with a test
/// file preceded by "ｹｰｽ NAME: "), or "動作の違いはありません" with what was compared.
std::u16string BehaviourReport(const BehaviourResult& result);

}  // namespace tavrin
