#pragma once
// The complete device state of the simulated controller after each of the last
// scans: what lets a paused run show an earlier scan and run on again from it.

#include <array>
#include <cstdint>
#include <vector>

#include "sim/scan_span.h"
#include "sim/sim_memory.h"

namespace tavrin {

/// Everything a scan reads or writes, and nothing of the program or its coverage:
/// restoring it and scanning on gives the scans the run gave from there.
struct SimState {
  std::array<bool, kMRelayCount> MRelay{};
  std::array<bool, kAreaCount128> SRelay{};
  std::array<bool, kAreaCount128> TCoil{};
  std::array<bool, kAreaCount128> CCoil{};
  std::array<uint16_t, kAreaCount128> TElapsed{};
  std::array<uint16_t, kAreaCount128> CElapsed{};
  std::array<bool, kAreaCount128> CPrevIn{};
  std::array<bool, kAreaCount128> CClear{};
  bool ResultReg = false;
  bool McFlag = false;
  uint8_t LogicStack = 0;
  bool S0Prev = false;
  bool S0Now = false;
  int16_t Cnt10 = 0;
  int16_t Cnt100 = 0;
  int16_t Cnt1000 = 0;
  int16_t Cnt10000 = 0;
  std::array<bool, kSpecialShownCount> SpecialShown{};
  /// The scan display's count, which the state shows with it.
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
  /// The state after |scan|; it must be held.
  const SimState& At(int64_t scan) const;

  /// The memory the ring takes, its storage included.
  size_t MemoryBytes() const { return sizeof(*this) + slots_.capacity() * sizeof(SimState); }

 private:
  std::vector<SimState> slots_;
  ScanSpan span_;
};

}  // namespace tavrin
