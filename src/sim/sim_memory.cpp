/*
 * Starts and restarts runs of the simulated controller, chooses between machine code and the
 * interpreter, and executes one scan. Devices are found by name, either directly or as byte
 * offsets from the record's start, so one resolution serves every copy of the record. In a native
 * run with coverage, RunScan counts scans and, at doubling intervals, has the code made again
 * without the stores of completed operations.
 */
#include "sim/sim_memory.h"

#include <algorithm>
#include <utility>

#include "model/io_number.h"
#include "sim/coverage.h"
#include "sim/interpret_scan.h"
#include "sim/native_scan.h"

namespace tavrin {
namespace {

// The flag a text names, or nullptr when it names none of the four areas.
template <typename Memory>
auto DeviceFlag(Memory& memory, std::u16string_view io) -> decltype(&memory.MRelay[0]) {
  if (io.empty()) return nullptr;
  int index = DeviceIndex(io);
  switch (io[0]) {
    case u'M':
      return index < kMRelayCount ? &memory.MRelay[static_cast<size_t>(index)] : nullptr;
    case u'S':
      return index < kAreaCount128 ? &memory.SRelay[static_cast<size_t>(index)] : nullptr;
    case u'T':
      return index < kAreaCount128 ? &memory.TCoil[static_cast<size_t>(index)] : nullptr;
    case u'C':
      return index < kAreaCount128 ? &memory.CCoil[static_cast<size_t>(index)] : nullptr;
    default:
      return nullptr;
  }
}

template <typename Memory>
auto ElapsedSlot(Memory& memory, std::u16string_view io) -> decltype(&memory.TElapsed[0]) {
  if (io.empty()) return nullptr;
  int index = DeviceIndex(io);
  if (index >= kAreaCount128) return nullptr;
  // Only T and C have elapsed values, 128 of each.
  if (io[0] == u'T') return &memory.TElapsed[static_cast<size_t>(index)];
  if (io[0] == u'C') return &memory.CElapsed[static_cast<size_t>(index)];
  return nullptr;
}

uint32_t OffsetIn(const SimMemory& m, const void* field) {
  // The field must lie inside m; the byte distance then holds for any SimMemory.
  return static_cast<uint32_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(&m));
}

SimDeviceOffsets DeviceOffsetsOf(const SimMemory& m) {
  return {OffsetIn(m, m.MRelay.data()), OffsetIn(m, m.SRelay.data()), OffsetIn(m, m.TCoil.data()),
          OffsetIn(m, m.CCoil.data()), OffsetIn(m, &m.AlwaysOff)};
}

// The longest interval between two looks for completed operations, in scans.
constexpr uint32_t kCoverageCheckLimit = 65536;

// At a check point of a native run with coverage: marks the operations newly complete
// done and, when there are any, makes the code again without their stores. The new
// code replaces this record's only; where none can be made, the old code (which
// stores more, changing no mark) keeps running.
void RefreshCoverageCode(SimMemory& m) {
  // The interval doubles until it reaches 65536: checks fall at scans 1, 2, 4, 8, ... 65536, then
  // at 131072, 196608 and so on.
  m.CoverageCheckAt += std::min(m.CoverageScans, kCoverageCheckLimit);
  // Operations past kCoverageOps have no coverage slots.
  const size_t covered = std::min(m.Code.Ops.size(), static_cast<size_t>(kCoverageOps));
  bool grew = false;
  for (size_t i = 0; i < covered; ++i) {
    if (m.CoverageDone[i] || !CoverageMarkComplete(m.Code.Ops[i].Kind, CoverageMarkOf(m, i)))
      continue;
    m.CoverageDone[i] = true;
    grew = true;
  }
  if (!grew) return;
  // The new code is made with the running code's options, so a test's fault or BMI1 choice
  // survives; a null result keeps the old code.
  if (auto code = CompileNativeScan(m, m.Native->Options())) {
    // Only this record's pointer changes; copies that share the old code keep it.
    m.Native = std::move(code);
    ++m.CoverageRecompiles;
  }
}

}  // namespace

void InitSim(SimMemory& m) {
  RestartSim(m);
  m.Code = DecodeSimProgram(m.SimProgram, m.SimLineCount, DeviceOffsetsOf(m));
  m.CoverageRunning = m.Coverage;
  // Hits are zeroed only for a run that records them; CoverageDone is cleared either way.
  if (m.CoverageRunning) m.CoverageHits.fill(0);
  m.CoverageDone.fill(false);
  m.CoverageScans = 0;
  // The first check falls on the first native scan.
  m.CoverageCheckAt = 1;
  m.CoverageRecompiles = 0;
  // The one place the engine is chosen: machine code when asked for and possible.
  m.Native.reset();
  if (m.Engine == SimEngine::Native) m.Native = CompileNativeScan(m);
}

void RestartSim(SimMemory& m) {
  m.MRelay.fill(false);
  m.SRelay.fill(false);
  m.TCoil.fill(false);
  m.CCoil.fill(false);
  m.CPrevIn.fill(false);
  m.CClear.fill(false);
  m.TElapsed.fill(0);
  m.CElapsed.fill(0);
  m.SRelay[kS01E] = true;
  m.SRelay[kS01F] = true;
  m.Cnt10 = m.Cnt100 = m.Cnt1000 = m.Cnt10000 = 0;
  m.AlwaysOff = false;
}

void StartFreshRun(SimMemory& m) {
  RestartSim(m);
  // With S0Now off, the first scan sees a change of S0 only when SRelay[0] is already on.
  m.S0Prev = m.S0Now = false;
  m.SpecialShown.fill(false);
}

SimEngine RunningEngine(const SimMemory& m) {
  return m.Native ? SimEngine::Native : SimEngine::Interpreter;
}

void RunScan(SimMemory& m) {
  m.S0Prev = m.S0Now;
  m.S0Now = m.SRelay[0];
  // SRelay[0] going from off to on gives s0Changed for exactly one scan.
  const bool s0Changed = m.S0Prev != m.S0Now;
  if (m.Native) {
    m.Native->Run(m, s0Changed);
    // Only native scans are counted, and only with coverage on; the count is bumped before the
    // comparison.
    if (m.CoverageRunning && ++m.CoverageScans == m.CoverageCheckAt) RefreshCoverageCode(m);
  } else {
    InterpretScan(m, s0Changed, m.CoverageRunning);
  }
}

bool ReadDevice(const SimMemory& memory, std::u16string_view io) {
  const bool* flag = DeviceFlag(memory, io);
  return flag != nullptr && *flag;
}

void WriteDevice(SimMemory& memory, std::u16string_view io, bool value) {
  bool* flag = DeviceFlag(memory, io);
  if (flag != nullptr) *flag = value;
}

SimValueRef ResolveShown(const SimMemory& memory, std::u16string_view io) {
  // The special relays resolve to their END snapshot in SpecialShown before any live flag.
  for (int i = 0; i < kSpecialShownCount; ++i) {
    if (io == kShownRelayNames[static_cast<size_t>(i)])
      return {OffsetIn(memory, &memory.SpecialShown[static_cast<size_t>(i)])};
  }
  const bool* flag = DeviceFlag(memory, io);
  // Any other unknown text resolves to AlwaysOff, so Read gives 0.
  return {OffsetIn(memory, flag != nullptr ? flag : &memory.AlwaysOff)};
}

SimValueRef ResolveElapsed(const SimMemory& memory, std::u16string_view io) {
  const uint16_t* slot = ElapsedSlot(memory, io);
  if (slot == nullptr) return {OffsetIn(memory, &memory.AlwaysOff)};
  return {OffsetIn(memory, slot), true};
}

bool ShowDevice(const SimMemory& memory, std::u16string_view io) {
  return ResolveShown(memory, io).Read(memory) != 0;
}

int ReadElapsed(const SimMemory& memory, std::u16string_view io) {
  return ResolveElapsed(memory, io).Read(memory);
}

void WriteElapsed(SimMemory& memory, std::u16string_view io, int value) {
  // Out-of-range values are dropped before the name is looked at.
  if (value < 0 || value > kElapsedLimit) return;
  uint16_t* slot = ElapsedSlot(memory, io);
  if (slot != nullptr) *slot = static_cast<uint16_t>(value);
}

bool ReadClear(const SimMemory& memory, std::u16string_view io) {
  int index = DeviceIndex(io);
  // Only the index is used; the area letter of io is not checked.
  return index < kAreaCount128 && memory.CClear[static_cast<size_t>(index)];
}

}  // namespace tavrin
