#include "sim/sim_code.h"

#include <array>
#include <string>
#include <string_view>

#include "compiler/instruction_list.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

enum class Mnemonic {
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
  Unknown
};

constexpr std::array<std::u16string_view, 17> kMnemonics = {
    u"LD",   u"LDNOT", u"AND",  u"ANDNOT", u"OR",  u"ORNOT", u"ANDSTACK", u"ORSTACK", u"OUT",
    u"OUTT", u"OUTC",  u"CLRC", u"SET",    u"RES", u"MCS",   u"MCR",      u"END"};

Mnemonic MnemonicOf(std::u16string_view word) {
  for (size_t i = 0; i < kMnemonics.size(); ++i) {
    if (kMnemonics[i] == word) return static_cast<Mnemonic>(i);
  }
  return Mnemonic::Unknown;
}

// The flag's byte offset, or the always-off flag for a text of no area or a bad index.
uint32_t DeviceOffset(std::u16string_view operand, const SimDeviceOffsets& offsets) {
  if (operand.empty()) return offsets.None;
  const int index = DeviceIndex(operand);
  switch (operand[0]) {
    case u'M':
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
    if (ch < u'0' || ch > u'9') break;
    value = value * 10 + static_cast<uint32_t>(ch - u'0');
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
  // The operation that contacts may still join: the last one, while it is a Load or
  // Combine and nothing but contacts followed it.
  bool termsOpen = false;

  for (int i = 0; i < count; ++i) {
    const std::u16string& line = list[i];
    if (!line.empty() && line[0] == u'*') continue;
    const Mnemonic mnemonic = MnemonicOf(FirstWord(line));
    if (mnemonic == Mnemonic::Unknown) continue;
    const std::u16string operand = SecondWord(line);

    SimOp op;
    switch (mnemonic) {
      case Mnemonic::Ld:
      case Mnemonic::LdNot:
        op.Kind = SimOpKind::Load;
        op.Offset = static_cast<uint32_t>(code.Terms.size());
        op.Count = 1;
        code.Terms.push_back(
            {DeviceOffset(operand, offsets), static_cast<uint8_t>(mnemonic == Mnemonic::LdNot), 0});
        code.Ops.push_back(op);
        termsOpen = true;
        continue;
      case Mnemonic::And:
      case Mnemonic::AndNot:
      case Mnemonic::Or:
      case Mnemonic::OrNot: {
        const SimTerm term{
            DeviceOffset(operand, offsets),
            static_cast<uint8_t>(mnemonic == Mnemonic::AndNot || mnemonic == Mnemonic::OrNot),
            static_cast<uint8_t>(mnemonic == Mnemonic::Or || mnemonic == Mnemonic::OrNot)};
        if (!termsOpen) {
          op.Kind = SimOpKind::Combine;
          op.Offset = static_cast<uint32_t>(code.Terms.size());
          code.Ops.push_back(op);
          termsOpen = true;
        }
        code.Terms.push_back(term);
        ++code.Ops.back().Count;
        continue;
      }
      case Mnemonic::AndStack:
        op.Kind = SimOpKind::AndStack;
        break;
      case Mnemonic::OrStack:
        op.Kind = SimOpKind::OrStack;
        break;
      case Mnemonic::Out:
      case Mnemonic::Set:
      case Mnemonic::Res:
        op.Kind = mnemonic == Mnemonic::Out   ? SimOpKind::Out
                  : mnemonic == Mnemonic::Set ? SimOpKind::Set
                                              : SimOpKind::Res;
        op.Offset = DeviceOffset(operand, offsets);
        if (op.Offset == offsets.None) op.Kind = SimOpKind::Nop;
        break;
      case Mnemonic::OutT:
      case Mnemonic::OutC:
      case Mnemonic::ClrC: {
        // These address timer or counter n by the operand's index alone.
        const int index = DeviceIndex(operand);
        if (index > 127) continue;
        op.Kind = mnemonic == Mnemonic::OutT   ? SimOpKind::OutT
                  : mnemonic == Mnemonic::OutC ? SimOpKind::OutC
                                               : SimOpKind::ClrC;
        op.Index = static_cast<uint16_t>(index);
        op.Preset = PresetValue(ThirdWord(line));
        break;
      }
      case Mnemonic::Mcs:
        op.Kind = SimOpKind::Mcs;
        break;
      case Mnemonic::Mcr:
        op.Kind = SimOpKind::Mcr;
        break;
      case Mnemonic::End:
        op.Kind = SimOpKind::End;
        break;
      case Mnemonic::Unknown:
        continue;
    }
    if (op.Kind == SimOpKind::Nop) continue;
    code.Ops.push_back(op);
    termsOpen = false;
  }
  return code;
}

}  // namespace tavrin
