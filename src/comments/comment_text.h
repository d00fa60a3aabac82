#pragma once
// Turning a typed comment into its stored form: half-width characters only,
// cut or padded with blanks to a fixed width.

#include <string>
#include <string_view>

namespace tavrin {

class UserPort;

/// The width of stored comments.
constexpr int kCommentWidth = 12;

/// The stored form of |text|: half-width, trimmed, then cut or padded to |width|.
/// A full-width character left after the conversion is refused with a message; a
/// text the conversion or the cut changed is shown in a Yes/No question. Gives the
/// empty text when refused or answered No.
std::u16string CheckCommentText(std::u16string_view text, int width, UserPort& port);

}  // namespace tavrin
