#include "sim/sim_code.h"

#include <array>
#include <string>
#include <string_view>

#include "compiler/instruction_list.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

constexpr std::array<int, 4> kAreaSizes = {2048, 128, 128, 128};

struct Mnemonic {
  std::u16string_view Text;
  SimOpKind Kind;
};

constexpr std::array<Mnemonic, 17> kMnemonics = {{
    {u"LD", SimOpKind::Ld},
    {u"LDNOT", SimOpKind::LdNot},
    {u"AND", SimOpKind::And},
    {u"ANDNOT", SimOpKind::AndNot},
    {u"OR", SimOpKind::Or},
    {u"ORNOT", SimOpKind::OrNot},
    {u"ANDSTACK", SimOpKind::AndStack},
    {u"ORSTACK", SimOpKind::OrStack},
    {u"OUT", SimOpKind::Out},
    {u"OUTT", SimOpKind::OutT},
    {u"OUTC", SimOpKind::OutC},
    {u"CLRC", SimOpKind::ClrC},
    {u"SET", SimOpKind::Set},
    {u"RES", SimOpKind::Res},
    {u"MCS", SimOpKind::Mcs},
    {u"MCR", SimOpKind::Mcr},
    {u"END", SimOpKind::End},
}};

uint8_t AreaOf(std::u16string_view operand) {
  if (operand.empty()) return kAreaNone;
  switch (operand[0]) {
    case u'M': return kAreaM;
    case u'S': return kAreaS;
    case u'T': return kAreaT;
    case u'C': return kAreaC;
    default: return kAreaNone;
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

bool UsesTimerOrCounterIndex(SimOpKind kind) {
  return kind == SimOpKind::OutT || kind == SimOpKind::OutC || kind == SimOpKind::ClrC;
}

}  // namespace

SimCode DecodeSimProgram(const InstructionList& list, int count) {
  if (count > list.Count()) count = list.Count();
  SimCode code;
  code.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    const std::u16string& line = list[i];
    if (!line.empty() && line[0] == u'*') continue;
    std::u16string mnemonic = FirstWord(line);
    const Mnemonic* found = nullptr;
    for (const Mnemonic& m : kMnemonics) {
      if (m.Text == mnemonic) found = &m;
    }
    if (found == nullptr) continue;

    SimOp op;
    op.Kind = found->Kind;
    std::u16string operand = SecondWord(line);
    int index = DeviceIndex(operand);
    if (UsesTimerOrCounterIndex(op.Kind)) {
      // These address timer or counter n by the operand's index alone.
      if (index > 127) continue;
      op.Index = static_cast<uint16_t>(index);
      op.Preset = PresetValue(ThirdWord(line));
    } else {
      op.Area = AreaOf(operand);
      if (op.Area != kAreaNone && index < kAreaSizes[op.Area]) {
        op.Index = static_cast<uint16_t>(index);
      } else {
        op.Area = kAreaNone;
        bool writes = op.Kind == SimOpKind::Out || op.Kind == SimOpKind::Set ||
                      op.Kind == SimOpKind::Res;
        if (writes) op.Kind = SimOpKind::Nop;
      }
    }
    code.push_back(op);
  }
  return code;
}

}  // namespace tavrin
