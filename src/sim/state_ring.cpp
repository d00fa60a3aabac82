#include "sim/state_ring.h"

namespace tavrin {

void CaptureState(const SimMemory& m, int16_t scanCounter, SimState& s) {
  s.MRelay = m.MRelay;
  s.SRelay = m.SRelay;
  s.TCoil = m.TCoil;
  s.CCoil = m.CCoil;
  s.TElapsed = m.TElapsed;
  s.CElapsed = m.CElapsed;
  s.CPrevIn = m.CPrevIn;
  s.CClear = m.CClear;
  s.ResultReg = m.ResultReg;
  s.McFlag = m.McFlag;
  s.LogicStack = m.LogicStack;
  s.S0Prev = m.S0Prev;
  s.S0Now = m.S0Now;
  s.Cnt10 = m.Cnt10;
  s.Cnt100 = m.Cnt100;
  s.Cnt1000 = m.Cnt1000;
  s.Cnt10000 = m.Cnt10000;
  s.SpecialShown = m.SpecialShown;
  s.ScanCounter = scanCounter;
}

void RestoreState(const SimState& s, SimMemory& m) {
  m.MRelay = s.MRelay;
  m.SRelay = s.SRelay;
  m.TCoil = s.TCoil;
  m.CCoil = s.CCoil;
  m.TElapsed = s.TElapsed;
  m.CElapsed = s.CElapsed;
  m.CPrevIn = s.CPrevIn;
  m.CClear = s.CClear;
  m.ResultReg = s.ResultReg;
  m.McFlag = s.McFlag;
  m.LogicStack = s.LogicStack;
  m.S0Prev = s.S0Prev;
  m.S0Now = s.S0Now;
  m.Cnt10 = s.Cnt10;
  m.Cnt100 = s.Cnt100;
  m.Cnt1000 = s.Cnt1000;
  m.Cnt10000 = s.Cnt10000;
  m.SpecialShown = s.SpecialShown;
}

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
  return slots_[static_cast<size_t>(scan % kStateRingScans)];
}

}  // namespace tavrin
