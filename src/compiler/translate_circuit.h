#pragma once
// The translation of one circuit, drawn in an EditBuffer, into its instruction list.

#include "compiler/instruction_list.h"
#include "model/edit_buffer.h"

namespace tavrin {

/// Translates the circuit in |buffer| into |list| (a 99-line list).
///
/// On success answers true: |list| holds the circuit's lines, and |buffer| holds
/// its texts normalised and its contacts and links moved into normal position
/// (what the editor writes back); cursor and ErrorCode are unchanged.
/// On failure answers false: ErrorCode holds the code, the cursor stands on the
/// blamed cell (or at column 0, row 0) and |list| is unchanged; normalisation
/// already done stays in |buffer|.
bool TranslateCircuit(EditBuffer& buffer, InstructionList& list);

}  // namespace tavrin
