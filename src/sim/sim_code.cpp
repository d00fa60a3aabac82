/*
 * Turns the text of an instruction list into the flat operations and contact terms that the scan
 * engines execute. Each contact line either extends the open Load or Combine or opens a new
 * Combine, so a run of contacts costs one operation. Device operands become byte offsets, and
 * anything that cannot be resolved maps to the always-off flag. Lines records the source line of
 * each operation, in step with Ops.
 */
#include "sim/sim_code.h"

#include <string>
#include <string_view>

#include "compiler/instruction_list.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

// The flag's byte offset, or the always-off flag for a text of no area or a bad index.
uint32_t DeviceOffset(std::u16string_view operand, const SimDeviceOffsets& offsets) {
  // Checked before operand[0] is read; an empty text names no device.
  if (operand.empty()) return offsets.None;
  const int index = DeviceIndex(operand);
  switch (operand[0]) {
    case u'M':
      // M has 2048 flags and the other areas 128: with a hexadecimal index, M7FF is the last M
      // relay and M800 reads as off.
      return index < 2048 ? offsets.M + static_cast<uint32_t>(index) : offsets.None;
    case u'S':
      return index < 128 ? offsets.S + static_cast<uint32_t>(index) : offsets.None;
    case u'T':
      return index < 128 ? offsets.T + static_cast<uint32_t>(index) : offsets.None;
    case u'C':
      return index < 128 ? offsets.C + static_cast<uint32_t>(index) : offsets.None;
    default:
      return offsets.None;
  }
}

// The preset's decimal value, 0 when empty. Digits beyond what an elapsed value can
// reach are kept as 65536 so that the contact simply never comes on.
uint32_t PresetValue(std::u16string_view preset) {
  uint32_t value = 0;
  for (char16_t ch : preset) {
    // Parsing stops at the first character that is not a digit: "12K" gives 12.
    if (ch < u'0' || ch > u'9') break;
    value = value * 10 + static_cast<uint32_t>(ch - u'0');
    // Returning at once keeps the sum from overflowing: "70000" passes 65535 at its fifth digit
    // and gives 65536.
    if (value > 65535) return 65536;
  }
  return value;
}

}  // namespace

SimCode DecodeSimProgram(const InstructionList& list, int count, const SimDeviceOffsets& offsets) {
  if (count > list.Count()) count = list.Count();
  SimCode code;
  code.Ops.reserve(static_cast<size_t>(count > 0 ? count : 0));
  code.Terms.reserve(static_cast<size_t>(count > 0 ? count : 0));
  // There is one line per operation, so Lines can take the same capacity as Ops.
  code.Lines.reserve(code.Ops.capacity());
  // The operation that contacts may still join: the last one, while it is a Load or
  // Combine and nothing but contacts followed it.
  bool termsOpen = false;

  for (int i = 0; i < count; ++i) {
    const std::u16string& line = list[i];
    // A line beginning with '*' is a comment and leaves no operation.
    if (!line.empty() && line[0] == u'*') continue;
    const int mnemonic = ClassifyLine(line);
    if (mnemonic > kClassEnd) continue;
    const std::u16string operand = SecondWord(line);

    SimOp op;
    switch (mnemonic) {
      case kClassLd:
      case kClassLdNot:
        op.Kind = SimOpKind::Load;
        // Offset is the Terms index of the load contact itself, which is the first of its terms.
        op.Offset = static_cast<uint32_t>(code.Terms.size());
        op.Count = 1;
        code.Terms.push_back(
            {DeviceOffset(operand, offsets), static_cast<uint8_t>(mnemonic == kClassLdNot), 0});
        code.Ops.push_back(op);
        code.Lines.push_back(static_cast<int16_t>(i));
        termsOpen = true;
        continue;
      case kClassAnd:
      case kClassAndNot:
      case kClassOr:
      case kClassOrNot: {
        const SimTerm term{
            DeviceOffset(operand, offsets),
            static_cast<uint8_t>(mnemonic == kClassAndNot || mnemonic == kClassOrNot),
            static_cast<uint8_t>(mnemonic == kClassOr || mnemonic == kClassOrNot)};
        // A contact after a stack, output or control operation starts a Combine with no terms; the
        // lines below give it its first.
        if (!termsOpen) {
          op.Kind = SimOpKind::Combine;
          op.Offset = static_cast<uint32_t>(code.Terms.size());
          code.Ops.push_back(op);
          code.Lines.push_back(static_cast<int16_t>(i));
          termsOpen = true;
        }
        code.Terms.push_back(term);
        // The term counts onto the open operation: LD M0, AND M1, ORNOT M2 becomes one Load of
        // three terms.
        ++code.Ops.back().Count;
        continue;
      }
      case kClassAndStack:
        op.Kind = SimOpKind::AndStack;
        break;
      case kClassOrStack:
        op.Kind = SimOpKind::OrStack;
        break;
      case kClassOut:
      case kClassSet:
      case kClassRes:
        op.Kind = mnemonic == kClassOut   ? SimOpKind::Out
                  : mnemonic == kClassSet ? SimOpKind::Set
                                          : SimOpKind::Res;
        op.Offset = DeviceOffset(operand, offsets);
        // A write with no target becomes Nop, which is dropped below.
        if (op.Offset == offsets.None) op.Kind = SimOpKind::Nop;
        break;
      case kClassOutT:
      case kClassOutC:
      case kClassClrC: {
        // These address timer or counter n by the operand's index alone.
        const int index = DeviceIndex(operand);
        if (index > 127) continue;
        op.Kind = mnemonic == kClassOutT   ? SimOpKind::OutT
                  : mnemonic == kClassOutC ? SimOpKind::OutC
                                           : SimOpKind::ClrC;
        op.Index = static_cast<uint16_t>(index);
        // A preset that does not start with a digit reads as 0, and one past 65535 reads as never
        // reached.
        op.Preset = PresetValue(ThirdWord(line));
        break;
      }
      case kClassMcs:
        op.Kind = SimOpKind::Mcs;
        break;
      case kClassMcr:
        op.Kind = SimOpKind::Mcr;
        break;
      case kClassEnd:
        op.Kind = SimOpKind::End;
        break;
      // Other classes leave no operation, and an open run of contacts stays open.
      default:
        continue;
    }
    if (op.Kind == SimOpKind::Nop) continue;
    code.Ops.push_back(op);
    code.Lines.push_back(static_cast<int16_t>(i));
    // Any emitted non-contact operation closes the run, so the next contact opens a Combine.
    termsOpen = false;
  }
  return code;
}

}  // namespace tavrin
