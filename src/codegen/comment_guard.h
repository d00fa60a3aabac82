#pragma once

#include <string>
#include <string_view>

namespace tavrin {

/// True when a blank after the first character of |endMarker| breaks it, so that a
/// comment text holding the marker ("*/") can be kept from ending the comment
/// early. Never for a marker of fewer than two characters (";" comments run to the
/// line end; a one-character end such as ")" cannot be broken), nor for one a blank
/// cannot break ("  ").
bool EndMarkerNeedsGuard(std::u16string_view endMarker);

/// |body| made fit to stand between comment markers that end at |endMarker|: its
/// control characters become blanks, bytes kept from a file that stand for no
/// character become blanks (two for a double-byte code, so that columns stay), and,
/// where EndMarkerNeedsGuard, every occurrence of the end marker is broken by a blank
/// after its first character ("a*/b" -> "a* /b"). Otherwise the text is kept as it is.
std::u16string GuardComment(std::u16string_view body, std::u16string_view endMarker);

}  // namespace tavrin
