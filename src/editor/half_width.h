#pragma once
// Full-width to half-width conversion of typed answers (Ｍ１０ -> M10, "　" -> " ").

#include <string>
#include <string_view>

namespace tavrin {

/// |text| with every full-width form turned into its half-width form; other
/// characters are kept. Falls back to |text| unchanged if ICU cannot convert.
std::u16string ToHalfWidth(std::u16string_view text);

}  // namespace tavrin
