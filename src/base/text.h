#pragma once
// Small text helpers shared by every subsystem: UTF-8 <-> UTF-16 and trimming.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrin {

/// Converts UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
/// Converts UTF-8 to UTF-16; invalid sequences become U+FFFD.
std::u16string FromUtf8(std::string_view text);

/// Appends the UTF-8 bytes of |code| (at most U+10FFFF) to |out|.
void AppendUtf8(std::string& out, char32_t code);

/// The length of the valid UTF-8 sequence at the start of |bytes| and its code
/// point, or 0 when it is not one or |bytes| is empty (overlong forms, surrogates
/// and values past U+10FFFF are not valid).
size_t DecodeUtf8Sequence(std::string_view bytes, char32_t& code);

/// The text without leading and trailing blanks (U+0020 only).
std::u16string TrimBlanks(std::u16string_view text);

/// True for a control character (U+0000..U+001F, U+007F..U+009F): a line break, a
/// tab, an escape; nothing that stands for itself on screen, paper or in a source file.
constexpr bool IsControlChar(char16_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); }

/// |text| with every control character written as a blank, so that a text read
/// from a file (a comment holding a lone LF) shows and prints as one line and
/// cannot break a generated line in two.
std::u16string BlankControls(std::u16string_view text);

/// The decimal text of a number, without sign padding ("-5", "0", "42").
std::u16string NumberText(long long value);

}  // namespace tavrin
