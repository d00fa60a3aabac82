#pragma once
// The Z80 assembly back end: a complete program that clears its work RAM and
// runs the ladder scan after scan between the controller's refresh routines.

#include "codegen/conversion_output.h"

namespace tavrin {

class InstructionList;
struct ConversionConditions;

/// Writes the Z80 program for lines 0 to |count| - 1 of |list| into |output|
/// (cleared first). Gives kTooManyLines when the text would not fit.
ConvertStatus ConvertToZ80(const InstructionList& list, int count,
                           const ConversionConditions& conditions, ConversionOutput& output);

}  // namespace tavrin
