#pragma once
// One tick of the 100 ms simulation timer: apply the held relays and the waiting
// forcing requests, then run exactly one scan.

#include <cstdint>

namespace tavrin {

struct SimMemory;
struct ForceMailbox;
class HoldList;

/// `ScanCounter` wraps at this value: the scan display shows three digits.
constexpr int16_t kScanCounterModulus = 1000;

/// Does nothing and returns false unless |editMode| is 0 (read mode) and
/// |simulating|. Otherwise applies `SetResReq`, `TimerReq`, `CounterReq` in this
/// order (emptying each), runs one scan, advances |scanCounter| modulo 1000, and
/// returns true; the window then draws `ComputeLiveStates`.
bool SimTick(int16_t editMode, bool simulating, ForceMailbox& mailbox, SimMemory& memory,
             int16_t& scanCounter);
/// As above, with |holds| written before the waiting requests (`ApplyScanInputs`).
bool SimTick(int16_t editMode, bool simulating, ForceMailbox& mailbox, const HoldList& holds,
             SimMemory& memory, int16_t& scanCounter);

}  // namespace tavrin
