#pragma once
// The one way inputs enter a scan. The window's tick, the test runner, the prover's
// replays and the behavioural compare all put their inputs in place through it, so a
// test case means what the same forcing does in the window.

#include <cstdint>
#include <span>
#include <string_view>

namespace tavrin {

struct SimMemory;
class HoldList;

/// One value written before a scan: an M relay 0 or 1, or a timer's or counter's
/// elapsed value. |Device| is viewed, not owned: it must outlive the call.
struct DeviceWrite {
  std::u16string_view Device;
  int32_t Value = 0;
};

/// Puts the inputs of the next scan in place: every held relay first, then the
/// one-shot writes, M relays, then timers, then counters, each kind in the order
/// given. A one-shot write to a held relay so stands for its own scan, and the hold
/// returns before the next: what was written last for a scan is what it reads.
/// Writes naming no device, or a value out of range, change nothing.
void ApplyScanInputs(SimMemory& memory, const HoldList& holds, std::span<const DeviceWrite> writes);

}  // namespace tavrin
