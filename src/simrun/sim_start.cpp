/*
 * Prepares a simulation run: it refuses a long program unless the user answers Yes, then expands
 * and checks the program into the simulator's memory, then initialises the simulator and the scan
 * counter. Each refusal returns false with SimLineCount left at 0.
 */
#include "simrun/sim_start.h"

#include "base/user_port.h"
#include "compiler/ladder_check.h"
#include "model/ladder_program.h"
#include "sim/sim_memory.h"

namespace tavrin {

bool StartSim(const LadderProgram& program, bool optLad, const CaptionProgress& caption,
              UserPort& port, SimMemory& memory, int16_t& scanCounter, RowToLineTable* rowToLine) {
  memory.SimLineCount = 0;
  if (program.RowCount > kSimQuietRows &&
      port.ask(kMsgSimSlowStart, Buttons::YesNoCancel, Icon::Question) != Answer::Yes) {
    return false;
  }
  // The expansion fills this table, and it is copied out only on success, so a failed start leaves
  // *rowToLine as it was.
  RowToLineTable lastLines{};
  if (ExpandAndCheck(program, optLad, caption, memory.SimProgram, lastLines).Code != 0) {
    // A failed expansion leaves part of a program behind; none of it may run.
    memory.SimProgram.Clear();
    port.inform(kMsgSimLadderError, Icon::Warning);
    return false;
  }
  memory.SimLineCount = memory.SimProgram.Count();
  if (rowToLine) *rowToLine = lastLines;
  InitSim(memory);
  scanCounter = 0;
  return true;
}

}  // namespace tavrin
