#pragma once
// The complete device state of the simulated controller after each of the last
// scans: what lets a paused run show an earlier scan and run on again from it.

#include <array>
#include <cstdint>
#include <vector>

#include "sim/device_state.h"
#include "sim/scan_span.h"
#include "sim/sim_memory.h"

namespace tavrin {

/// The device state after one scan, with the scan display's count it shows with:
/// restoring it and scanning on gives the scans the run gave from there.
struct SimState : DeviceState {
  int16_t ScanCounter = 0;

  bool operator==(const SimState&) const = default;
};

void CaptureState(const SimMemory& memory, int16_t scanCounter, SimState& state);
/// Puts |state| into |memory|; the program, its code and coverage stay.
void RestoreState(const SimState& state, SimMemory& memory);

/// Scans a ring holds; older ones drop out.
constexpr int kStateRingScans = 1000;

/// The states after the last kStateRingScans scans of a run, scan 0 being the
/// state the run started from. Its storage is taken once, when it is made.
class StateRing {
 public:
  StateRing();

  /// A new run: only |memory| as it starts, at scan 0.
  void Start(const SimMemory& memory, int16_t scanCounter);
  /// The state after scan |scan|. A scan that does not follow the last one held
  /// starts the ring afresh.
  void Push(int64_t scan, const SimMemory& memory, int16_t scanCounter);
  /// Forgets the scans after |scan| (a run going on from an earlier scan).
  void DropAfter(int64_t scan);

  bool Empty() const { return span_.Empty(); }
  int64_t FirstScan() const { return span_.First(); }
  int64_t LastScan() const { return span_.Last; }
  bool Holds(int64_t scan) const { return span_.Holds(scan); }
  /// The state after |scan|, which must be held.
  const SimState& At(int64_t scan) const;

  /// The memory the ring takes, its storage included.
  size_t MemoryBytes() const { return sizeof(*this) + slots_.capacity() * sizeof(SimState); }

 private:
  std::vector<SimState> slots_;
  ScanSpan span_;
};

}  // namespace tavrin
