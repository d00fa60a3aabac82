#pragma once
// The compact form of the simulated program: each instruction line decoded once,
// when a run starts, into an operation the scan executes without looking at text.

#include <cstdint>
#include <vector>

namespace tavrin {

class InstructionList;

enum class SimOpKind : uint8_t {
  Ld,
  LdNot,
  And,
  AndNot,
  Or,
  OrNot,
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

/// Device areas as the scan addresses them; NoArea reads as off and takes no writes.
enum SimArea : uint8_t { kAreaM = 0, kAreaS, kAreaT, kAreaC, kAreaNone };

struct SimOp {
  SimOpKind Kind = SimOpKind::End;
  uint8_t Area = kAreaNone;  // SimArea of the operand
  uint16_t Index = 0;        // device index within the area (0 for NoArea)
  uint32_t Preset = 0;       // OUTT/OUTC preset; above 65535 means "never reached"
};

/// The decoded program. Lines without a known mnemonic (comments, empty lines)
/// leave no operation, since they do nothing in a scan.
using SimCode = std::vector<SimOp>;

/// Decodes lines 0 to |count| - 1 of |list| (|count| is cut to the list's size).
/// An operand of no area, or an index beyond its area, becomes NoArea; a timer or
/// counter instruction whose index is beyond 127 is left out, so the scan never
/// touches memory outside its arrays.
SimCode DecodeSimProgram(const InstructionList& list, int count);

}  // namespace tavrin
