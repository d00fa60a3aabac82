#pragma once
// Runs the cases of a test file on the simulator: each case from the state of a
// new run, its inputs put in place before their scans as the forcing dialogs put
// them, its plant rules answering the program, its expectations checked after
// every scan.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sim/sim_memory.h"

namespace tavrin {

class InstructionList;
struct TestCase;

struct CaseOutcome {
  bool Passed = true;
  int64_t ScansRun = 0;
  /// For a failure: the scan and line of the first expectation that failed, and
  /// what it expected and found.
  int64_t FailScan = 0;
  int FailLine = 0;
  std::u16string Message;
};

/// Sees the memory after the start of a case (scan 0) and after each scan.
using CaseObserver = std::function<void(int64_t scan, const SimMemory& memory)>;

class TestRunner {
 public:
  /// Prepares lines 0..count-1 of |list| once (decoded, and made into machine code
  /// for the native engine) for every case run after; with |coverage|, the scans
  /// record their coverage, gathered over every case.
  TestRunner(const InstructionList& list, int count, SimEngine engine = SimEngine::Native,
             bool coverage = false);

  /// Runs |testCase| to its first failing expectation or its last scan; after a
  /// failure, |scansAfterFailure| more scans (within the case) run for |observe|,
  /// with the inputs and rules still applied and nothing more checked.
  CaseOutcome Run(const TestCase& testCase, const CaseObserver& observe = {},
                  int64_t scansAfterFailure = 0);

  /// The record the cases run in; its coverage marks gather over every case run.
  SimMemory& Memory() { return *memory_; }

 private:
  std::unique_ptr<SimMemory> memory_;
};

}  // namespace tavrin
