/*
 * Converts between UTF-8 and UTF-16 through ICU, and also by hand one code point at a time, with
 * small UTF-16 helpers for trimming, control characters and numbers. AppendUtf8 and
 * DecodeUtf8Sequence let a caller walk bytes itself, stopping at the first invalid sequence
 * instead of replacing it as the ICU pair does.
 */
#include "base/text.h"

#include <unicode/unistr.h>

namespace tavrin {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string ToUtf8(std::u16string_view text) {
  // A read-only alias of the caller's buffer: text need not be null-terminated and is not copied
  // before conversion.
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
  // An empty or all-blank text has no non-blank character, so it trims to empty.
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
  // to_string yields only ASCII digits and '-', so widening each byte gives the UTF-16 text.
  return std::u16string(s.begin(), s.end());
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // Example: U+00E9 is below 0x800, so it is written as 0xC3 0xA9 (0xC0|0x03, then 0x80|0x29).
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

size_t DecodeUtf8Sequence(std::string_view bytes, char32_t& code) {
  if (bytes.empty()) return 0;
  const auto at = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = at(0);
  size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    // Reached for a stray continuation byte (0x80..0xBF), for 0xC0 and 0xC1, which could only
    // start overlong forms, and for 0xF5 upward.
    return 0;
  }
  // A sequence cut off by the end of bytes is invalid rather than partly decoded.
  if (bytes.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if (!IsContinuation(at(i))) return 0;
    code = (code << 6) | (at(i) & 0x3F);
  }
  // The min check catches overlong forms that the lead test cannot: E0 80 80 decodes to 0, below
  // 0x800, and gives 0; F4 90 80 80 decodes past 0x10FFFF.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace tavrin
