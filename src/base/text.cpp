#include "base/text.h"

#include <unicode/unistr.h>

namespace tavrin {

std::string ToUtf8(std::u16string_view text) {
  icu::UnicodeString u(false, text.data(), static_cast<int32_t>(text.size()));
  std::string out;
  u.toUTF8String(out);
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  return std::u16string(u.getBuffer(), u.getBuffer() + u.length());
}

std::u16string TrimBlanks(std::u16string_view text) {
  size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  size_t last = text.find_last_not_of(u' ');
  return std::u16string(text.substr(first, last - first + 1));
}

std::u16string BlankControls(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& ch : out)
    if (IsControlChar(ch)) ch = u' ';
  return out;
}

std::u16string NumberText(long long value) {
  std::string s = std::to_string(value);
  return std::u16string(s.begin(), s.end());
}

}  // namespace tavrin
