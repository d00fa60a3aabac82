#pragma once
// Verification of a whole ladder program: expansion and grammar check as the
// conversion does them, then the lock-step run of the three machines; and the
// cutting down of a failing program to a small one that still fails.

#include <string>
#include <vector>

#include "compiler/instruction_list.h"
#include "model/ladder_program.h"
#include "verify/verify_run.h"

namespace tavrin {

/// Expands |program| (with circuit pictures as comment lines) into |list| and
/// checks its grammar. On failure answers false with |error| naming the code and
/// the row, such as u"error 205 at row 12".
bool ExpandForVerify(const LadderProgram& program, InstructionList& list, std::u16string& error);

/// Expands and checks |program|, then verifies it; a program that does not pass
/// the ladder check gives a result whose Error says so.
VerifyResult VerifyLadderProgram(const LadderProgram& program, const VerifyOptions& options);

/// |program| without the circuit that starts at |firstRow| (the rows below move up).
LadderProgram WithoutCircuit(const LadderProgram& program, int16_t firstRow);

/// Removes whole circuits from a program that fails verification, one at a time,
/// as long as what is left still passes the ladder check and still fails with the
/// same options; gives the smallest program found.
LadderProgram CutDownProgram(const LadderProgram& program, const VerifyOptions& options);

/// The instruction lines of |program| (comment and empty lines left out), for
/// reports; empty when it does not expand.
std::vector<std::u16string> InstructionLinesOf(const LadderProgram& program);

}  // namespace tavrin
