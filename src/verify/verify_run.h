#pragma once
// Runs one expanded program in lock-step on the simulator, the generated C function
// and the generated Z80 program, forcing the same M relays in all three between
// scans, and reports the first scan in which they disagree.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/sim_memory.h"

namespace tavrin {

class InstructionList;

struct VerifyOptions {
  int Scans = 2000;
  /// Seeds the forcing between scans; the same seed forces the same relays.
  uint32_t Seed = 1;
  bool UseC = true;
  bool UseZ80 = true;
  /// Chance in percent that relays are forced before a scan.
  int ForcePercent = 30;
  /// Forced relays are drawn from M000 to M000 + ForcePoolSize - 1.
  int ForcePoolSize = 32;
  /// Chance in percent that the elapsed value of a timer or counter 0 to 7 is set
  /// before a scan, to 0 to 3 or to 65533 to 65535 (near the counting limit), in the
  /// simulator and the Z80 program. The C function has no command that sets one, so
  /// it is skipped when this is above 0.
  int ForceElapsedPercent = 0;
  /// The simulator's scan engine (the interpreter runs where native code cannot).
  SimEngine Engine = SimEngine::Native;
  /// Optimisation flag for the C compiler.
  std::string COptimise = "-O0";
  /// A seam for testing the verifier itself: called on the simulator's memory after
  /// each of its scans (scan counted from 1), where a test injects a fault.
  std::function<void(int scan, SimMemory& memory)> AfterSimulatorScan;
};

enum class MachineState { Ran, Skipped, Failed };

struct MachineReport {
  std::u16string Name;  // u"C" or u"Z80"
  MachineState State = MachineState::Skipped;
  /// Why it was skipped (not requested, tool missing) or why it failed (the
  /// generated code was refused by its tool, or the program ran away).
  std::u16string Reason;
};

struct Difference {
  int Scan = 0;            // counted from 1
  std::u16string Machine;  // u"C" or u"Z80"
  std::u16string Device;   // such as u"M00A", u"T003 elapsed value", u"C001 clear"
  int Simulator = 0;       // the simulator's value
  int Other = 0;           // the other machine's value
};

struct VerifyResult {
  std::vector<MachineReport> Machines;
  std::optional<Difference> FirstDifference;
  int ScansRun = 0;
  /// The engine that ran the simulator's scans.
  SimEngine SimulatorEngine = SimEngine::Interpreter;
  /// Set when the verification itself could not run (such as no temporary folder).
  std::u16string Error;

  /// No difference, no failed machine, no error.
  bool Passed() const;
};

/// Verifies lines 0 to |count| - 1 of |list|, a program that passed the grammar
/// check: generates C and Z80 code (default conversion conditions), builds what
/// the installed tools allow, and runs all machines for |options|.Scans scans.
VerifyResult VerifyInstructionList(const InstructionList& list, int count,
                                   const VerifyOptions& options);

/// A few lines that say what ran, what was skipped and why, and the first difference.
std::u16string DescribeVerifyResult(const VerifyResult& result);

}  // namespace tavrin
