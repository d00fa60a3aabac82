#pragma once
// The C back end: one function plc() holding the whole controller state.

#include <string>
#include <string_view>

#include "codegen/conversion_output.h"

namespace tavrin {

class InstructionList;
struct ConversionConditions;

/// The C array element of an operand: "T07F" gives "t[0x07F]"; an operand that
/// does not begin with M, S, T or C (or is empty) gives the empty text.
std::u16string CAddress(std::u16string_view operand);

/// Writes the C function for lines 0 to |count| - 1 of |list| into |output|
/// (cleared first). Only Mpu of the conditions shows, in the header; the
/// comment markers are always those of C. Gives kTooManyLines when the text
/// would not fit.
ConvertStatus ConvertToC(const InstructionList& list, int count,
                         const ConversionConditions& conditions, ConversionOutput& output);

}  // namespace tavrin
