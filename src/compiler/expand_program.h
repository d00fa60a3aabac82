#pragma once
// The whole-program expansion: every circuit translated into one instruction list,
// with a heading or the circuit's picture as comment lines in front of each.

#include <array>
#include <cstdint>

#include "compiler/caption_progress.h"
#include "compiler/instruction_list.h"
#include "model/ladder_program.h"

namespace tavrin {

/// For every program row, the index of the last expanded line of its circuit.
using RowToLineTable = std::array<int16_t, MaxRowIndex + 1>;

struct ExpandResult {
  int16_t ErrorCode = 0;  // 0 on success
  int16_t ErrorRow = 0;   // first row of the circuit that failed

  bool Ok() const { return ErrorCode == 0; }
};

/// Expands |program| into |list| (emptied first) and fills |rowToLine| for its
/// rows. |optLad| puts each circuit's text image in front of it instead of a
/// heading. The caption shows the progress and is restored at the end.
///
/// Fails with the translation's code at the first circuit that does not
/// translate, with 130 at a circuit taller than seven rows, and with 131 at the
/// circuit whose lines no longer fit into |list|; nothing is written past it.
ExpandResult ExpandProgram(const LadderProgram& program, bool optLad,
                           const CaptionProgress& caption, InstructionList& list,
                           RowToLineTable& rowToLine);

/// The first row 0..RowCount-1 whose circuit ends at or after |line|, or -1.
int16_t RowOfLine(const RowToLineTable& rowToLine, int16_t rowCount, int line);

}  // namespace tavrin
