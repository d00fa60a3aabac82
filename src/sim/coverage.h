#pragma once
// Program coverage as the scans record it: which outputs were ever 1 and ever 0,
// which coils were never on or never off, which [SET] and [RES] never fired, which
// timers and counters never reached their preset. Marks of several runs of one
// program (the cases of a test file) add up.

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/expand_program.h"
#include "compiler/instruction_list.h"
#include "sim/sim_code.h"

namespace tavrin {

struct SimMemory;

/// The bits of an operation's mark. "Acted" is what the instruction did: the coil
/// of OUT written on, SET or RES fired, the clear of CLRC on (R AND the master-
/// control flag), the coil of OUTT or OUTC on.
enum CoverageBit : uint8_t {
  kCoverSeenTrue = 1,   // the result was 1 at least once
  kCoverSeenFalse = 2,  // the result was 0 at least once
  kCoverActed = 4,      // acted at least once
  kCoverNotActed = 8,   // did not act at least once
};

/// Whether operations of |kind| output (OUT, OUTT, OUTC, CLRC, SET, RES, MCS) and
/// so get a mark.
bool CoverageMarked(SimOpKind kind);

/// The mark of operation |op| of `memory.Code` from its hits; 0 for an operation that
/// outputs nothing, lies beyond `kCoverageOps` or that no scan reached. Never
/// allocates.
uint8_t CoverageMarkOf(const SimMemory& memory, size_t op);

/// Whether |mark| holds every bit an operation of |kind| can ever get: no later
/// hit can change it. The native scans stop recording such an operation.
bool CoverageMarkComplete(SimOpKind kind, uint8_t mark);

/// The marks of the run in |memory|: one byte per operation of `memory.Code`, 0 for
/// an operation that outputs nothing or that no scan reached. Empty when the run
/// records no coverage.
std::vector<uint8_t> CoverageOf(const SimMemory& memory);

/// The marks of several finished runs of one program, ORed together.
class CoverageMarks {
 public:
  /// ORs in the marks of the run in |memory|. False, changing nothing, when the run
  /// records no coverage or decoded another program than the runs added before.
  bool Add(const SimMemory& memory);

  /// One byte per decoded operation; empty before the first run is added.
  const std::vector<uint8_t>& Marks() const { return marks_; }
  int Runs() const { return runs_; }

 private:
  std::vector<uint8_t> marks_;
  std::vector<int16_t> lines_;  // the program the marks belong to: its operations' lines
  int runs_ = 0;
};

/// An output instruction in the report: its device ("M010", "T001") and the first
/// row (from 0) of its circuit; -1 for a line in no circuit of the table.
struct CoverageItem {
  std::u16string Device;
  int16_t Row = -1;
};

/// A circuit with at least one output instruction: whether the result at any of its
/// outputs was ever 1, and ever 0.
struct CoverageCircuit {
  int16_t Row = -1;  // its first row, from 0
  bool EverTrue = false;
  bool EverFalse = false;
};

struct CoverageReport {
  std::vector<CoverageCircuit> Circuits;  // in the order of their rows
  std::vector<CoverageItem> CoilsNeverOn;
  std::vector<CoverageItem> CoilsNeverOff;
  std::vector<CoverageItem> SetNeverFired;
  std::vector<CoverageItem> ResNeverFired;
  std::vector<CoverageItem> PresetNeverReached;  // timers and counters

  /// Circuits whose output was both 1 and 0.
  int CircuitsBothWays() const;
  /// True when nothing is missing: every circuit both ways and every list empty.
  bool Complete() const;
};

/// The report on |marks| (as `CoverageMarks::Marks`) of |code|, decoded from |list|;
/// |rowToLine| and |rowCount| (from the expansion of the program) give each line its
/// circuit. An operation without a mark counts as never reached.
CoverageReport BuildCoverageReport(const InstructionList& list, const SimCode& code,
                                   const std::vector<uint8_t>& marks,
                                   const RowToLineTable& rowToLine, int16_t rowCount);

}  // namespace tavrin
