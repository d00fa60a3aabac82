#pragma once
// Which M relays come from outside a program: those it reads and nothing writes.
// The prover takes them as its free inputs, the behavioural compare drives them with
// random values.

#include <string>
#include <string_view>
#include <vector>

#include "sim/device_state.h"

namespace tavrin {

class InstructionList;

class RelayUse {
 public:
  /// Adds what lines 0..count-1 of |list| read (contacts) and write (OUT, SET, RES),
  /// as the scan decodes them.
  void AddProgram(const InstructionList& list, int count);
  /// Adds a read of |device| from beside the program (a property, an assumption);
  /// anything but an M relay is ignored.
  void AddRead(std::u16string_view device);

  /// The M relays read and written by nothing added, in number order ("M000").
  std::vector<std::u16string> Inputs() const;

 private:
  std::vector<bool> read_ = std::vector<bool>(kMRelayCount, false);
  std::vector<bool> written_ = std::vector<bool>(kMRelayCount, false);
};

}  // namespace tavrin
