/*
 * Turns a file dialog's filter string into description/pattern pairs, and the chosen pair's first
 * pattern into the extension a save dialog appends to a typed name that has none. FileNameStart is
 * shared by FileNameOf, SaveNameWithExtension and ReplaceExtension, so a point in a folder name
 * never counts as an extension. OverwriteQuestion quotes only the file name of its path.
 */
#include "base/save_name.h"

#include <algorithm>

#include "base/text.h"

namespace tavrin {
namespace {

// Where the file name begins: after the last "/" or "\".
size_t FileNameStart(std::u16string_view path) {
  // Both separators are searched, so "C:\a/b.lad" gives the start of "b.lad"; a path without
  // either starts its name at 0.
  const size_t separator = path.find_last_of(u"\\/");
  return separator == std::u16string_view::npos ? 0 : separator + 1;
}

// Rejects wildcards, a second point, separators and blanks, so only a single literal suffix such
// as "lad" is ever appended.
bool IsPlainExtension(std::u16string_view extension) {
  if (extension.empty()) return false;
  for (char16_t ch : extension)
    if (ch == u'*' || ch == u'?' || ch == u'.' || ch == u'/' || ch == u'\\' || ch == u' ')
      return false;
  return true;
}

}  // namespace

std::u16string FileNameOf(std::u16string_view path) {
  return std::u16string(path.substr(FileNameStart(path)));
}

std::vector<FilterPair> SplitFilter(std::u16string_view filter) {
  std::vector<std::u16string> pieces;
  size_t start = 0;
  // The <= lets an empty filter or a trailing "|" yield a final empty piece: "" gives one piece
  // and no pairs, and "A|*.a|B" gives three pieces and one pair, with the odd "B" dropped.
  while (start <= filter.size()) {
    const size_t bar = filter.find(u'|', start);
    const size_t end = bar == std::u16string_view::npos ? filter.size() : bar;
    pieces.emplace_back(filter.substr(start, end - start));
    start = end + 1;
  }
  std::vector<FilterPair> pairs;
  for (size_t i = 0; i + 1 < pieces.size(); i += 2)
    if (!TrimBlanks(pieces[i + 1]).empty()) pairs.push_back({pieces[i], pieces[i + 1]});
  return pairs;
}

std::u16string FilterExtension(std::u16string_view filter, int chosen) {
  const std::vector<FilterPair> pairs = SplitFilter(filter);
  if (chosen < 0 || static_cast<size_t>(chosen) >= pairs.size()) return {};
  const std::u16string& patterns = pairs[static_cast<size_t>(chosen)].Pattern;
  // std::min turns npos into the whole length, so "*.lad;*.txt" gives "*.lad" and a lone "*.lad"
  // gives itself.
  const std::u16string first = TrimBlanks(
      std::u16string_view(patterns).substr(0, std::min(patterns.find(u';'), patterns.size())));
  // At least three characters are needed because "*." alone names no extension; "*.*" passes here,
  // but its "*" fails IsPlainExtension.
  if (first.size() < 3 || first.compare(0, 2, u"*.") != 0) return {};
  const std::u16string extension = first.substr(2);
  return IsPlainExtension(extension) ? extension : std::u16string();
}

std::u16string SaveNameWithExtension(std::u16string_view filter, int chosen,
                                     std::u16string_view typedPath) {
  const std::u16string_view name = typedPath.substr(FileNameStart(typedPath));
  const std::u16string extension = FilterExtension(filter, chosen);
  // Any point in the name, even a trailing one, keeps the typed text, and so does a path ending in
  // a separator, whose name is empty.
  if (name.empty() || name.find(u'.') != std::u16string_view::npos || extension.empty())
    return std::u16string(typedPath);
  return std::u16string(typedPath) + u"." + extension;
}

std::u16string ReplaceExtension(std::u16string_view path, std::u16string_view extension) {
  const size_t nameStart = FileNameStart(path);
  const size_t dot = path.find_last_of(u'.');
  // A leading point names a hidden file; it does not start an extension.
  const size_t end = dot != std::u16string_view::npos && dot > nameStart ? dot : path.size();
  return std::u16string(path.substr(0, end)) + u"." + std::u16string(extension);
}

std::u16string OverwriteQuestion(std::u16string_view path) {
  return u"'" + FileNameOf(path) + u"' は既に存在します。\r\n上書きしますか？";
}

}  // namespace tavrin
