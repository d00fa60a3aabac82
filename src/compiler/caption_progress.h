#pragma once
// How a long compiler step shows its progress in the main window's caption: the
// caption it found, and the function that shows a caption. The window passes its
// own; tests record the sequence; a caller that shows nothing leaves Show empty.

#include <functional>
#include <string>

namespace tavrin {

struct CaptionProgress {
  std::u16string Saved;
  std::function<void(const std::u16string&)> Show;

  void Set(const std::u16string& caption) const {
    if (Show) Show(caption);
  }
  void Restore() const { Set(Saved); }
};

}  // namespace tavrin
