/*
 * Keeps a comment's text from closing its comment early. GuardComment blanks control characters
 * and kept bytes, then splits each occurrence of the end marker when EndMarkerNeedsGuard says a
 * blank can break it.
 */
#include "codegen/comment_guard.h"

#include "base/kept_bytes.h"
#include "base/text.h"

namespace tavrin {
namespace {

std::u16string BreakOccurrences(std::u16string text, std::u16string_view marker) {
  for (size_t at = text.find(marker); at != std::u16string::npos; at = text.find(marker, at + 2)) {
    text.insert(at + 1, 1, u' ');
  }
  return text;
}

}  // namespace

bool EndMarkerNeedsGuard(std::u16string_view endMarker) {
  return endMarker.size() >= 2 &&
         BreakOccurrences(std::u16string(endMarker), endMarker).find(endMarker) ==
             std::u16string::npos;
}

std::u16string GuardComment(std::u16string_view body, std::u16string_view endMarker) {
  std::u16string out = BlankKeptBytes(BlankControls(body));
  if (!EndMarkerNeedsGuard(endMarker)) return out;
  return BreakOccurrences(std::move(out), endMarker);
}

}  // namespace tavrin
