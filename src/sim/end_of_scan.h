#pragma once
// The work of END, the same for every scan engine.

namespace tavrin {

struct SimMemory;

/// Records S010-S014, S01E and S01F in `SpecialShown`, toggles the clock relays by
/// the scan counts, turns S01E off and S01F on.
void EndOfScan(SimMemory& memory);

}  // namespace tavrin
