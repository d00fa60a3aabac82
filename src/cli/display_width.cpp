/*
 * Sums the terminal columns of UTF-16 text per code point, using ICU's East Asian Width property.
 */
#include "cli/display_width.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace tavrin::cli {

size_t DisplayWidth(std::u16string_view text) {
  size_t width = 0;
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length;) {
    UChar32 ch = 0;
    // U16_NEXT moves past a whole surrogate pair, so a pair counts once.
    U16_NEXT(text.data(), at, length, ch);
    const auto eaw =
        static_cast<UEastAsianWidth>(u_getIntPropertyValue(ch, UCHAR_EAST_ASIAN_WIDTH));
    width += eaw == U_EA_WIDE || eaw == U_EA_FULLWIDTH ? 2 : 1;
  }
  return width;
}

}  // namespace tavrin::cli
