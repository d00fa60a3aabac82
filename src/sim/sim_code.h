#pragma once
// The compact form of the simulated program: each instruction line decoded once,
// when a run starts, into operations the scan executes without looking at text.
//
// A load and the AND/OR contacts that follow it become one operation over a run of
// contact terms, so the scan dispatches once per run rather than once per contact.

#include <cstdint>
#include <vector>

namespace tavrin {

class InstructionList;

enum class SimOpKind : uint8_t {
  Load,     // push the result, then evaluate Terms[First] .. (LD/LDNOT and what follows)
  Combine,  // evaluate contact terms onto the result without a push (AND/OR after a stack op)
  AndStack,
  OrStack,
  Out,
  OutT,
  OutC,
  ClrC,
  Set,
  Res,
  Mcs,
  Mcr,
  End,
  Nop,  // a write to a device of no area: does nothing
};

/// Where the scan finds each area's flags: byte offsets from the start of the memory
/// record, so the decoded program serves any copy of the record.
struct SimDeviceOffsets {
  uint32_t M = 0, S = 0, T = 0, C = 0;
  uint32_t None = 0;  // a flag that is always off: what an operand of no area reads
};

/// One contact: the flag at Offset, inverted for a normally-closed contact, joined
/// to the result by AND (Or = 0) or OR (Or = 1). The first term of a Load is the load.
struct SimTerm {
  uint32_t Offset = 0;
  uint8_t Invert = 0;
  uint8_t Or = 0;
};

struct SimOp {
  SimOpKind Kind = SimOpKind::Nop;
  uint16_t Index = 0;   // timer or counter number of OUTT, OUTC, CLRC
  uint32_t Offset = 0;  // the device of OUT, SET, RES; the first term of Load, Combine
  uint32_t Count = 0;   // number of terms of Load, Combine
  uint32_t Preset = 0;  // OUTT/OUTC preset; above 65535 means "never reached"
};

struct SimCode {
  std::vector<SimOp> Ops;
  std::vector<SimTerm> Terms;
  /// For each of `Ops`, the line of the instruction list it was decoded from (of a
  /// Load or Combine, the line of its first contact). Apart from `Ops`, so that the
  /// scans never load it.
  std::vector<int16_t> Lines;
};

/// Decodes lines 0 to |count| - 1 of |list| (|count| is cut to the list's size).
/// Lines without a known mnemonic (comments, empty lines) do nothing and leave no
/// operation. An operand of no area, or an index beyond its area, reads as off and
/// takes no writes; a timer or counter instruction whose index is beyond 127 is
/// left out, so the scan never touches memory outside its arrays.
SimCode DecodeSimProgram(const InstructionList& list, int count, const SimDeviceOffsets& offsets);

}  // namespace tavrin
