#pragma once

#include <cstdint>
#include <string>

#include "base/kept_bytes.h"

namespace tavrin {

/// Adds the low 8 bits of every UTF-16 code unit of |line| to |sum| (modulo
/// 65536 after each addition) and hands the line back unchanged. A character that
/// keeps undecodable bytes adds KeptSumValue: what the substitute the reader gave
/// for those bytes before it kept them added.
inline const std::u16string& SumLine(const std::u16string& line, int32_t& sum) {
  for (char16_t ch : line) sum = (sum + (IsKept(ch) ? KeptSumValue(ch) : ch & 0xFF)) % 65536;
  return line;
}

}  // namespace tavrin
