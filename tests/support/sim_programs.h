#pragma once
// Programs and runs for simulator tests: a small program that exercises every live
// state of the simulation display, programs of many rows, and runs built straight
// from instruction lines.

#include <initializer_list>
#include <memory>
#include <string>

#include "model/ladder_program.h"
#include "sim/sim_memory.h"

namespace tavrin::testing {

/// Seven one-row circuits:
///   row 0  S010 -> S000          (the timer clock: S000 changes every scan)
///   row 1  M000 -> T001 preset 3
///   row 2  /M001 -> M010         (a normally-closed contact on a relay that is off)
///   row 3  M002 -> [CLR] C001
///   row 4  M003 -> C001 preset 2
///   row 5  S01F -> M020          (OUT on a relay that a test may force off)
///   row 6  [END]
LadderProgram LiveStatesProgram();

/// Circuits for the coverage marks, and what a run with no input leaves of them:
///   rows 0-1 S01F -> M020 and T002 1000   conducts; no clock: T002 never at preset
///   row 2    M000 -> [MCS]                never conducts
///   row 3    S01F -> M021                 conducts, but under the master control: never on
///   row 4    [MCR]
///   row 5    S01F -> [SET] M030           fires
///   row 6    M001 -> [RES] M030           never conducts, never fires
///   row 7    [END]
LadderProgram CoverageProgram();

/// |rows| rows: one-row circuits on distinct M coils, the last one [END].
LadderProgram ProgramOfRows(int rows);

/// A fresh memory holding |lines| as its program, initialised for a run.
inline std::unique_ptr<SimMemory> StartRun(std::initializer_list<std::u16string> lines) {
  auto memory = std::make_unique<SimMemory>();
  for (const std::u16string& line : lines) memory->SimProgram.Append(line);
  memory->SimLineCount = memory->SimProgram.Count();
  InitSim(*memory);
  return memory;
}

}  // namespace tavrin::testing
