#pragma once
// The grammar check of a whole expanded instruction list.

#include <cstdint>

#include "compiler/caption_progress.h"
#include "compiler/instruction_list.h"

namespace tavrin {

struct GrammarResult {
  int16_t ErrorCode = 0;  // 0 on success, else 200 to 208
  int16_t ErrorLine = 0;  // index of the blamed line, comment and empty lines counted

  bool Ok() const { return ErrorCode == 0; }
};

/// Checks lines 0..count-1 of |list| (count is clamped to the lines the list holds)
/// and reports the first fault. The caption shows the check while it runs and is
/// restored in every case.
GrammarResult CheckGrammar(const InstructionList& list, int16_t count,
                           const CaptionProgress& caption);

}  // namespace tavrin
