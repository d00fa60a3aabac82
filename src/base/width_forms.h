#pragma once
// Full-width and half-width forms of typed text (Ｍ１０ -> M10, "　" -> " ",
// ひらがな -> ﾋﾗｶﾞﾅ), through ICU's transliterators.

#include <string>
#include <string_view>

namespace tavrin {

/// |text| with every full-width form turned into its half-width form; other
/// characters (hiragana, kanji) are kept. Falls back to |text| unchanged if ICU
/// cannot convert.
std::u16string ToHalfWidth(std::u16string_view text);

/// |text| with hiragana turned to katakana and every full-width character that has a
/// half-width form turned to it (voicing marks separate, the ideographic space a blank,
/// the yen sign U+005C: byte 5C of code page 932).
std::u16string HalfWidthForm(std::u16string_view text);

/// 0 for the empty text; else 2 when the first character counts as full-width (it
/// has no other full-width form: kanji, full-width forms, characters without a
/// full-width counterpart, a kept double-byte code), 1 when it is half-width (ASCII,
/// blank, half-width kana, a kept single byte).
int CharWidth(std::u16string_view text);

/// Whether |ch| is one of the characters code page 932 holds in one byte: printable
/// ASCII and the half-width katakana.
bool IsSingleByteHalfWidth(char16_t ch);

/// The length of the character at |i|: 2 for a surrogate pair, else 1.
size_t CharLength(std::u16string_view text, size_t i);

}  // namespace tavrin
