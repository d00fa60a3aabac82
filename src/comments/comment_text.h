#pragma once
// Turning a typed comment into its stored form: half-width characters only,
// cut or padded with blanks to a fixed width.

#include <string>
#include <string_view>

namespace tavrin {

class UserPort;

/// The width of stored comments.
constexpr int kCommentWidth = 12;

/// |text| with hiragana turned to katakana and every full-width character that has a
/// half-width form turned to it (voicing marks separate, the ideographic space a blank,
/// the yen sign U+005C: byte 5C of code page 932).
std::u16string HalfWidthForm(std::u16string_view text);

/// 0 for the empty text; else 2 when the first character counts as full-width (it
/// has no other full-width form: kanji, full-width forms, characters without a
/// full-width counterpart), 1 when it is half-width (ASCII, blank, half-width kana).
int CharWidth(std::u16string_view text);

/// The stored form of |text|: half-width, trimmed, then cut or padded to |width|.
/// A full-width character left after the conversion is refused with a message; a
/// text the conversion or the cut changed is shown in a Yes/No question. Gives the
/// empty text when refused or answered No.
std::u16string CheckCommentText(std::u16string_view text, int width, UserPort& port);

}  // namespace tavrin
