#pragma once
// The simulated controller: its memory areas, scan registers and program, and the
// operations that initialise a run, execute one scan and read or write one device.

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "compiler/instruction_list.h"
#include "sim/device_state.h"
#include "sim/sim_code.h"

namespace tavrin {

class NativeScan;

/// The two ways a scan runs the decoded program.
enum class SimEngine : uint8_t {
  Interpreter,  // operation by operation: the reference, on every processor
  Native,       // machine code that InitSim makes from the operations
};

/// Coverage: `CoverageHits` gives each decoded operation this many bytes, for the
/// first `kCoverageOps` operations (every operation of a list of the program's size).
constexpr int kCoverageSlots = 4;
constexpr int kCoverageOps = kProgramListCapacity;

/// The device state, at offset 0, and what runs the scans over it.
struct SimMemory : DeviceState {
  /// The program being simulated (the expanded list) and its line count.
  InstructionList SimProgram{kProgramListCapacity};
  int16_t SimLineCount = 0;

  /// `SimProgram` as `InitSim` decoded it; this is what `RunScan` executes.
  SimCode Code;
  /// What an operand of no area reads; nothing ever writes it.
  bool AlwaysOff = false;

  /// The engine the next `InitSim` prepares. Native falls back to the interpreter
  /// where no machine code can be made (another processor, executable memory refused).
  SimEngine Engine = SimEngine::Native;
  /// `Code` as machine code when the native engine runs the scans; null otherwise.
  /// Shared by copies of the record: the code addresses the record it is given.
  std::shared_ptr<const NativeScan> Native;

  /// Whether the next `InitSim` makes scans that record coverage. Off, the scans
  /// carry not one instruction for it.
  bool Coverage = false;
  /// `Coverage` as the last `InitSim` found it: whether this run's scans record it.
  bool CoverageRunning = false;
  /// What this run's scans saw at the output operations, set to 1 and never back
  /// (InitSim zeroes them). Operation i of `Code` owns bytes kCoverageSlots × i + s,
  /// s being the state the scan found it in (R the result, E = R AND the master-
  /// control flag, 0 or 1 each):
  ///   OUT, SET, RES, CLRC  s = R + E          (E implies R)
  ///   OUTT                 s = R + its coil   (the coil implies R)
  ///   OUTC                 s = R + 2 × its coil
  ///   MCS                  s = R
  /// A scan sets its byte by storing to an address made of the state: no branch and
  /// no read. `CoverageOf` (sim/coverage.h) reads them as marks.
  std::array<uint8_t, kCoverageSlots * kCoverageOps> CoverageHits{};
  /// Operations whose marks are complete (`CoverageMarkComplete`): the native code
  /// stores no hits for them. Found at growing intervals of the run's native scans,
  /// and the code made again without their stores, so that recording costs less as
  /// coverage fills up; the marks they have are kept, so the report is the same.
  std::array<bool, kCoverageOps> CoverageDone{};
  /// The native scans of this run (as `RunScan` counts them with coverage on) and the
  /// count at which it next looks for operations newly complete.
  uint32_t CoverageScans = 0;
  uint32_t CoverageCheckAt = 1;
  /// How often this run's native code was made again without completed operations.
  int CoverageRecompiles = 0;
};

/// Where a watched value lives in a memory record, resolved once from its I/O number.
/// It is the same place in every `SimMemory`, so one resolution serves any record.
struct SimValueRef {
  uint32_t Offset = 0;
  bool Wide = false;  // a 16-bit elapsed value; otherwise a flag byte

  int Read(const SimMemory& memory) const {
    const unsigned char* at = reinterpret_cast<const unsigned char*>(&memory) + Offset;
    if (!Wide) return *at;
    uint16_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
  }
};

/// Prepares a new run: clears the areas, turns S01E and S01F on, zeroes the scan
/// counts, and decodes lines 0 to `SimLineCount` - 1 of `SimProgram` for the scans
/// that follow, recording coverage when `Coverage` is on (its hits zeroed).
/// `S0Prev`, `S0Now` and `SpecialShown` keep their values.
void InitSim(SimMemory& memory);

/// A new run of the program the last `InitSim` prepared: the areas, S01E, S01F and
/// the scan counts as `InitSim` leaves them, without decoding the program again.
/// The coverage marks are kept, so they gather over the runs.
void RestartSim(SimMemory& memory);

/// `RestartSim`, with `S0Prev`, `S0Now` and `SpecialShown` as a fresh record holds
/// them: so no run depends on the one before it (each test case, each side of a
/// compare).
void StartFreshRun(SimMemory& memory);

/// Executes the program decoded by the last `InitSim` once. Never allocates, except on
/// the rare scan of a run with coverage that makes the native code again without the
/// operations newly complete (scans 1, 2, 4, ... then every 65536th, when some are).
void RunScan(SimMemory& memory);

/// The engine that runs the scans of the run the last `InitSim` prepared.
SimEngine RunningEngine(const SimMemory& memory);

/// The device named by |io| (M, S, T or C and a hexadecimal index) as the scan
/// reads it; off for a text of no area or an index beyond its area.
bool ReadDevice(const SimMemory& memory, std::u16string_view io);
/// Sets the device named by |io|; no effect for a text of no area or a bad index.
void WriteDevice(SimMemory& memory, std::u16string_view io, bool value);
/// As `ReadDevice`, except S010-S014, S01E and S01F give the state the last `END`
/// found them in (what the program saw during the last scan).
bool ShowDevice(const SimMemory& memory, std::u16string_view io);
/// The elapsed value of a T or C number; 0 for any other text.
int ReadElapsed(const SimMemory& memory, std::u16string_view io);
/// Sets the elapsed value of a T or C number; no effect for other texts and for
/// values outside 0 to 65535.
void WriteElapsed(SimMemory& memory, std::u16string_view io, int value);
/// The clear input of the counter with the index of |io|, as its `CLRC` left it.
bool ReadClear(const SimMemory& memory, std::u16string_view io);

/// Where `ShowDevice`(|io|) finds its flag; |memory| is any record.
SimValueRef ResolveShown(const SimMemory& memory, std::u16string_view io);
/// Where `ReadElapsed`(|io|) finds its value; |memory| is any record.
SimValueRef ResolveElapsed(const SimMemory& memory, std::u16string_view io);

}  // namespace tavrin
