#pragma once
// The file names tavrin-cli gives what it writes for a test case or a property
// (test --vcd, prove --cex).

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrin::cli {

/// "NNN_" (|index| + 1, at least three digits) and at most the first 60 characters
/// of |name|, with each character a path, a shell or another system's file names
/// could misread (control characters, / \ blank * ? " < > | :) replaced by "_".
/// No extension; a character outside the BMP is never cut in two.
std::u16string CaseFileName(size_t index, std::u16string_view name);

}  // namespace tavrin::cli
