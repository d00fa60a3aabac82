/*
 * Keeps a ring of device-state snapshots indexed by scan modulo kStateRingScans, with a ScanSpan
 * saying which scans are still held. Push fills the slot after each scan, and At reads one back so
 * RestoreState can resume from it.
 */
#include "sim/state_ring.h"

#include <cassert>

namespace tavrin {

void CaptureState(const SimMemory& m, int16_t scanCounter, SimState& s) {
  // Assigns through the DeviceState base, so only device state is copied and the rest of SimMemory
  // stays as it is.
  static_cast<DeviceState&>(s) = m;
  s.ScanCounter = scanCounter;
}

void RestoreState(const SimState& s, SimMemory& m) { static_cast<DeviceState&>(m) = s; }

StateRing::StateRing() : slots_(kStateRingScans) {}

void StateRing::Start(const SimMemory& memory, int16_t scanCounter) {
  span_.Clear();
  Push(0, memory, scanCounter);
}

void StateRing::Push(int64_t scan, const SimMemory& memory, int16_t scanCounter) {
  if (scan < 0) return;
  span_.Take(scan, kStateRingScans);
  CaptureState(memory, scanCounter, slots_[static_cast<size_t>(scan % kStateRingScans)]);
}

void StateRing::DropAfter(int64_t scan) { span_.DropAfter(scan); }

const SimState& StateRing::At(int64_t scan) const {
  assert(Holds(scan) && "a scan the ring no longer holds, or never held");
  return slots_[static_cast<size_t>(scan % kStateRingScans)];
}

}  // namespace tavrin
