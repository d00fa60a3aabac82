/*
 * Builds the file name for one case's output: the 1-based index padded with zeros to at least
 * three digits, an underscore, then at most 60 characters of the name. Characters that could be
 * misread as path or shell syntax become "_".
 */
#include "cli/case_file_name.h"

#include "base/text.h"

namespace tavrin::cli {

std::u16string CaseFileName(size_t index, std::u16string_view name) {
  std::u16string file = NumberText(static_cast<long long>(index + 1));
  while (file.size() < 3) file.insert(file.begin(), u'0');
  file += u'_';
  constexpr std::u16string_view kUnsafe = u"/\\ *?\"<>|:";
  size_t characters = 0;
  // A surrogate pair takes one turn of this loop and so counts once toward the 60, so the cap
  // counts characters, not UTF-16 units.
  for (size_t i = 0; i < name.size() && characters < 60; ++i, ++characters) {
    const char16_t ch = name[i];
    const bool pair = ch >= 0xD800 && ch <= 0xDBFF && i + 1 < name.size() &&
                      name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF;
    if (pair) {
      file += name.substr(i++, 2);
      continue;
    }
    const bool unsafe = ch < 0x20 || ch == 0x7F || kUnsafe.find(ch) != std::u16string_view::npos;
    file += unsafe ? u'_' : ch;
  }
  return file;
}

}  // namespace tavrin::cli
