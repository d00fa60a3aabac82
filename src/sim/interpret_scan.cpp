/*
 * Executes the decoded operations once against the memory record, addressing each flag by its byte
 * offset in the record. The result, the master-control flag and the eight-entry stack live in
 * locals that start at 0, 1 and empty on every scan, and they are written back at the end. The
 * coverage variant also sets one hit byte per output operation, and the slot of that byte encodes
 * the state.
 */
#include "sim/interpret_scan.h"

#include "sim/end_of_scan.h"
#include "sim/sim_memory.h"

namespace tavrin {
namespace {

// Made twice, with and without coverage, so that a run without it tests nothing for it.
template <bool kCoverage>
void InterpretScan(SimMemory& m, bool s0Changed) {
  // Flags are bytes holding 0 or 1, addressed by their offset in the record. The
  // registers live in locals for the scan; the record gets them back at its end.
  char* const base = reinterpret_cast<char*>(&m);
  auto flag = [base](uint32_t offset) -> bool& { return *reinterpret_cast<bool*>(base + offset); };
  auto value = [base](uint32_t offset) -> unsigned {
    return *reinterpret_cast<const unsigned char*>(base + offset);
  };
  const SimTerm* const terms = m.Code.Terms.data();
  unsigned rg = 0;
  // MC starts on with each scan. MCS ANDs R into it, so nested MCS keep narrowing it, and MCR
  // turns it on again.
  unsigned mc = 1;
  unsigned stack = 0;

  // The operation's coverage byte of |state| (see `CoverageHits`).
  const SimOp* const ops = m.Code.Ops.data();
  uint8_t* const hits = m.CoverageHits.data();
  auto hit = [ops, hits](const SimOp& op, unsigned state) {
    if constexpr (kCoverage) {
      const auto index = static_cast<size_t>(&op - ops);
      if (index < kCoverageOps) hits[index * kCoverageSlots + state] = 1;
    }
  };

  // Contacts joined onto the result; branch-free, since AND and OR alternate at random.
  auto evaluate = [&](const SimTerm* term, const SimTerm* end, unsigned result) {
    for (; term != end; ++term) {
      const unsigned v = value(term->Offset) ^ term->Invert;
      const unsigned orFlag = term->Or;
      // With Or 0 this is result AND v, and with Or 1 it is result OR v; for example, result 0, v
      // 1 and Or 1 give 1.
      result = (result & (v | orFlag)) | (v & orFlag);
    }
    return result;
  };

  for (const SimOp& op : m.Code.Ops) {
    switch (op.Kind) {
      case SimOpKind::Load: {
        // The old result becomes entry 1 and entry 8 drops off; for example, stack 0b11 with R 1
        // becomes 0b111.
        stack = ((stack << 1) | rg) & 0xFF;
        const SimTerm* first = terms + op.Offset;
        rg = evaluate(first + 1, first + op.Count, value(first->Offset) ^ first->Invert);
        break;
      }
      case SimOpKind::Combine: {
        const SimTerm* first = terms + op.Offset;
        rg = evaluate(first, first + op.Count, rg);
        break;
      }
      case SimOpKind::AndStack:
        rg = stack & rg & 1;
        stack >>= 1;
        break;
      case SimOpKind::OrStack:
        rg = (stack | rg) & 1;
        stack >>= 1;
        break;
      case SimOpKind::Out:
        flag(op.Offset) = (rg & mc) != 0;
        hit(op, rg + (rg & mc));
        break;
      case SimOpKind::OutT: {
        uint16_t& elapsed = m.TElapsed[op.Index];
        if (rg & mc) {
          // The elapsed value counts only when the timer base clock changed, and it stops at
          // 65535.
          if (s0Changed && elapsed != kElapsedLimit) ++elapsed;
          m.TCoil[op.Index] = op.Preset <= elapsed;
        } else {
          elapsed = 0;
          m.TCoil[op.Index] = false;
        }
        hit(op, rg + m.TCoil[op.Index]);
        break;
      }
      case SimOpKind::OutC: {
        const bool input = (rg & mc) != 0;
        uint16_t& elapsed = m.CElapsed[op.Index];
        // The clear wins over the input. Otherwise the count rises only when the input went from 0
        // to 1 since the last time this OUTC ran.
        if (m.CClear[op.Index]) {
          elapsed = 0;
        } else if (!m.CPrevIn[op.Index] && input && elapsed != kElapsedLimit) {
          ++elapsed;
        }
        // The coil follows the preset even while the counter is cleared, so a preset of 0 keeps
        // the coil on.
        m.CCoil[op.Index] = op.Preset <= elapsed;
        m.CPrevIn[op.Index] = input;
        hit(op, rg + 2u * m.CCoil[op.Index]);
        break;
      }
      case SimOpKind::ClrC:
        m.CClear[op.Index] = (rg & mc) != 0;
        hit(op, rg + (rg & mc));
        break;
      case SimOpKind::Set:
        if (rg & mc) flag(op.Offset) = true;
        hit(op, rg + (rg & mc));
        break;
      case SimOpKind::Res:
        if (rg & mc) flag(op.Offset) = false;
        hit(op, rg + (rg & mc));
        break;
      case SimOpKind::Mcs:
        // The hit comes before MC changes, so it records R itself.
        hit(op, rg);
        mc &= rg;
        break;
      case SimOpKind::Mcr:
        mc = 1;
        break;
      case SimOpKind::End:
        EndOfScan(m);
        break;
      case SimOpKind::Nop:
        break;
    }
  }

  m.ResultReg = rg != 0;
  m.McFlag = mc != 0;
  m.LogicStack = static_cast<uint8_t>(stack);
}

}  // namespace

void InterpretScan(SimMemory& memory, bool s0Changed, bool coverage) {
  if (coverage)
    InterpretScan<true>(memory, s0Changed);
  else
    InterpretScan<false>(memory, s0Changed);
}

}  // namespace tavrin
