#pragma once
// Random ladder programs for the differential tests: circuits drawn at random from
// series and parallel contact networks and every kind of coil, each kept only when
// it translates, and put together so that the whole passes the grammar check.

#include <cstdint>

#include "compiler/instruction_list.h"
#include "model/ladder_program.h"

namespace tavrin {

struct RandomLadderOptions {
  int MinCircuits = 3;
  int MaxCircuits = 14;
};

/// The program of |seed|: the same seed gives the same program. Contacts use M000 to
/// M03F (where the verifier forces relays), S000, S010 to S012, S01E, S01F, timers and
/// counters 0 to 7; coils are OUT on M and S (S000, the timer clock, driven by the
/// program), timers with presets, counters with their [CLR], [SET]/[RES],
/// [MCS]/[MCR] blocks and parallel coils; the last circuit is [END].
LadderProgram RandomLadder(uint32_t seed, const RandomLadderOptions& options = {});

/// Instruction lines of |seed| that no check has seen, for what must agree on any
/// decoded program: every mnemonic, operands in and out of their areas (M000 to
/// M017 mostly), presets from empty to beyond 65535, deep stacks, nested master
/// control, lines after END, comments and empty lines; the last line is END.
InstructionList RandomInstructionLines(uint32_t seed);

}  // namespace tavrin
