#pragma once

#include <string>
#include <string_view>

namespace tavrin {

/// |body| made safe to stand between comment markers that end at |endMarker|:
/// every occurrence of the end marker inside it is broken by a blank after its
/// first character ("a*/b" -> "a* /b"), so a user's comment text cannot end the
/// comment early and break the generated source. Unchanged when the marker is empty.
std::u16string GuardComment(std::u16string_view body, std::u16string_view endMarker);

}  // namespace tavrin
