#include "codegen/conversion_output.h"

#include "base/text.h"

namespace tavrin {

void ConversionOutput::Append(std::u16string line) {
  if (static_cast<int>(lines_.size()) >= kMaxConversionLines) {
    overflowed_ = true;
    return;
  }
  // A control character (a lone LF in a comment read from a file) would break the
  // line in two in the written file, or hide in it: every language gets a blank.
  for (char16_t& ch : line)
    if (IsControlChar(ch)) ch = u' ';
  lines_.push_back(std::move(line));
}

void ConversionOutput::Clear() {
  lines_.clear();
  overflowed_ = false;
}

}  // namespace tavrin
