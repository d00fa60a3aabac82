/*
 * Converts paths between the system's byte strings and UTF-16 text without loss. Valid UTF-8 is
 * decoded, and each byte that is not valid UTF-8 is carried as a lone surrogate that NativePath
 * turns back into that byte.
 */
#include "base/native_path.h"

#include <cstdint>

#include "base/text.h"

namespace tavrin {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

}  // namespace

std::u16string PathText(std::string_view systemPath) {
  std::u16string text;
  text.reserve(systemPath.size());
  while (!systemPath.empty()) {
    char32_t code = 0;
    const size_t length = DecodeUtf8Sequence(systemPath, code);
    if (length == 0) {
      // A byte that starts no valid sequence, for example FF, becomes U+DCFF. ASCII is always
      // valid, so only DC80 to DCFF ever appear.
      text += static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(systemPath[0]));
      systemPath.remove_prefix(1);
      continue;
    }
    if (code < 0x10000) {
      text += static_cast<char16_t>(code);
    } else {
      // U+1F600 gives F600 after the subtraction, so it is written as D83D DE00.
      text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    systemPath.remove_prefix(length);
  }
  return text;
}

std::string NativePath(std::u16string_view path) {
  std::string bytes;
  bytes.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    const char16_t unit = path[i];
    const bool lead = unit >= 0xD800 && unit <= 0xDBFF;
    const bool trail = unit >= 0xDC00 && unit <= 0xDFFF;
    if (lead && i + 1 < path.size() && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF) {
      AppendUtf8(bytes, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (path[i + 1] - 0xDC00));
      ++i;
    } else if (trail && unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
      bytes += static_cast<char>(unit - kEscapeBase);
    } else if (lead || trail) {
      // Other lone surrogates cannot come from PathText, so they become U+FFFD.
      AppendUtf8(bytes, 0xFFFD);
    } else {
      AppendUtf8(bytes, unit);
    }
  }
  return bytes;
}

}  // namespace tavrin
