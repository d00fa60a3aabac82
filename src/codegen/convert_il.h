#pragma once
// The instruction-list back end: the expanded list itself under a header line.

#include "codegen/conversion_output.h"

namespace tavrin {

class InstructionList;
struct ConversionConditions;

/// Writes lines 0 to |count| - 1 of |list| under a header into |output| (cleared
/// first); comment lines are kept, with the user's comment markers, only when
/// OptLad is exactly "1". Gives kTooManyLines when the text would not fit.
ConvertStatus ConvertToIL(const InstructionList& list, int count,
                          const ConversionConditions& conditions, ConversionOutput& output);

}  // namespace tavrin
