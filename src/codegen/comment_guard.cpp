#include "codegen/comment_guard.h"

namespace tavrin {

std::u16string GuardComment(std::u16string_view body, std::u16string_view endMarker) {
  std::u16string out(body);
  if (endMarker.empty()) return out;
  for (size_t at = out.find(endMarker); at != std::u16string::npos;
       at = out.find(endMarker, at + 2)) {
    out.insert(at + 1, 1, u' ');
  }
  return out;
}

}  // namespace tavrin
