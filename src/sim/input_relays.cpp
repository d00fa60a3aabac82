/*
 * Collects which M relays a program reads and writes by decoding it with offsets that make each
 * term's offset its M number. Inputs reports the relays that are read but never written.
 */
#include "sim/input_relays.h"

#include "compiler/instruction_list.h"
#include "model/io_number.h"
#include "sim/sim_code.h"

namespace tavrin {
namespace {

// Offsets that number the flags: M relays 0 to 2047, every other area beyond them.
constexpr uint32_t kBeyondM = kMRelayCount;
// Since M relays start at 0 and the other areas start at kBeyondM, any offset below kBeyondM names
// an M relay by its number.
constexpr SimDeviceOffsets kRelayNumbers{0, kBeyondM, kBeyondM, kBeyondM, kBeyondM};

}  // namespace

void RelayUse::AddProgram(const InstructionList& list, int count) {
  const SimCode code = DecodeSimProgram(list, count, kRelayNumbers);
  for (const SimOp& op : code.Ops) {
    if (op.Kind == SimOpKind::Load || op.Kind == SimOpKind::Combine) {
      for (uint32_t t = 0; t < op.Count; ++t) {
        // Term offsets are relay numbers here, not record addresses.
        const uint32_t number = code.Terms[op.Offset + t].Offset;
        if (number < kBeyondM) read_[number] = true;
      }
    } else if ((op.Kind == SimOpKind::Out || op.Kind == SimOpKind::Set ||
                op.Kind == SimOpKind::Res) &&
               op.Offset < kBeyondM) {
      // A relay written anywhere is never an input, even if it is also read.
      written_[op.Offset] = true;
    }
  }
}

void RelayUse::AddRead(std::u16string_view device) {
  if (device.empty() || device[0] != u'M') return;
  const int index = DeviceIndex(device);
  if (index >= 0 && index < kMRelayCount) read_[static_cast<size_t>(index)] = true;
}

std::vector<std::u16string> RelayUse::Inputs() const {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  std::vector<std::u16string> inputs;
  for (int index = 0; index < kMRelayCount; ++index) {
    if (!read_[static_cast<size_t>(index)] || written_[static_cast<size_t>(index)]) continue;
    inputs.push_back(
        {u'M', kDigits[(index >> 8) & 15], kDigits[(index >> 4) & 15], kDigits[index & 15]});
  }
  return inputs;
}

}  // namespace tavrin
