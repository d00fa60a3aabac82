#pragma once
// A headless simulation run: InitSim, then scan after scan as the simulation
// timer runs them, with forced values applied through the forcing mailbox.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/sim_memory.h"

namespace tavrin {
class InstructionList;
}  // namespace tavrin

namespace tavrin::cli {

/// One forced value: an M relay (0 or 1), or a T or C elapsed value (0 to 65535),
/// put in place before scan Scan (counted from 1), as the forcing dialogs post it.
struct Force {
  std::u16string Device;
  int32_t Value = 0;
  int64_t Scan = 0;
};

/// Reads "DEV=VALUE@SCAN" (such as M000=1@3 or t5=100@10). DEV and VALUE follow
/// the forcing dialogs' rules (CheckRelayForce for M with VALUE 0 or 1,
/// CheckElapsedForce for T and C); a device or value they refuse gives their message
/// in |error|, as does a device of no area they take. False with |error| set also
/// for text not of that form or a scan below 1.
bool ParseForce(const std::string& text, Force& force, std::string& error);

/// Reads "DEV,DEV,..." into normalised, in-range I/O numbers. False with |error| set.
bool ParseWatch(const std::string& text, std::vector<std::u16string>& devices, std::string& error);

/// Reads the value of --engine: "native" or "interp". False for anything else.
bool ParseEngine(const std::string& text, SimEngine& engine);

/// Starts a run of lines 0..count-1 of |list| in |memory| (InitSim, on the engine
/// `memory.Engine` asks for), then runs |scans| scans. Before each scan the forces
/// for it are applied as the mailbox applies them (relays, then timers, then
/// counters). |afterInit| sees the memory as InitSim left it, |afterScan| after each
/// scan with its number; when it answers false the run stops there.
using ScanObserver = std::function<bool(int64_t scan, const SimMemory&)>;
void RunSimulation(SimMemory& memory, const InstructionList& list, int count, int64_t scans,
                   std::vector<Force> forces, const ScanObserver& afterScan,
                   const std::function<void(const SimMemory&)>& afterInit = {});

}  // namespace tavrin::cli
