#pragma once
// Drawing circuits into a program from readable tokens, for tests and examples.

#include <utility>
#include <vector>

#include "model/ladder_program.h"

namespace tavrin::testing {

/// Appends one circuit after the program's last row. Each row gives seven tokens:
/// columns 0 to 5 "A M000", "B M000", "-" (a line) or "" (blank), column 6 the
/// coil text or "" (no coil). |links| join the node of a column in a row to the
/// row above: (lower row, column). The left rail and the left/right links are set.
void DrawCircuit(LadderProgram& program, const std::vector<std::vector<std::u16string>>& rows,
                 const std::vector<std::pair<int, int>>& links = {});

/// Three circuits for the instruction window: row 0 "LD M000", "OUT M010"; rows 1-2
/// "LD M002", "ORNOT M004", "OUT M003"; row 3 a contact with [MCR], which does not
/// translate. The row after the last circuit is 4.
void DrawCircuitILSample(LadderProgram& program);

}  // namespace tavrin::testing
