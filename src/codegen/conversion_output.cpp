#include "codegen/conversion_output.h"

namespace tavrin {

void ConversionOutput::Append(std::u16string line) {
  if (static_cast<int>(lines_.size()) >= kMaxConversionLines) {
    overflowed_ = true;
    return;
  }
  lines_.push_back(std::move(line));
}

void ConversionOutput::Clear() {
  lines_.clear();
  overflowed_ = false;
}

}  // namespace tavrin
