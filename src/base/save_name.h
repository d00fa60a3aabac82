#pragma once
// The names the file dialogs offer and give back: the filter's pairs, the
// extension a save dialog adds to a typed name, and a name with another extension.

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

/// The part of |path| after its last "\" or "/", or the whole path.
std::u16string FileNameOf(std::u16string_view path);

/// One "description|pattern" pair of a dialog filter.
struct FilterPair {
  std::u16string Description;
  std::u16string Pattern;  // "*.lad", "*.*", or patterns joined by ";"
};

/// The pairs of |filter| ("ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)|*.lad|すべてのﾌｧｲﾙ(*.*)|*.*"), in
/// order; a pair without a pattern (an odd piece at the end, a blank pattern) is left out.
std::vector<FilterPair> SplitFilter(std::u16string_view filter);

/// The extension ("lad", without the point) that a save dialog adds to a typed name
/// when pair |chosen| of |filter| is selected: its first pattern's extension when that
/// pattern is "*." and a plain extension; empty for "*.*", "*", wildcards, or no pair.
std::u16string FilterExtension(std::u16string_view filter, int chosen);

/// The path a save dialog gives for |typedPath|: the chosen pair's extension is added
/// when the file name has none (no "." in it); any other name comes back unchanged.
std::u16string SaveNameWithExtension(std::u16string_view filter, int chosen,
                                     std::u16string_view typedPath);

/// |path| with its file name's extension replaced by |extension| (added when it has
/// none): "/work/motor.lad" and "csv" give "/work/motor.csv".
std::u16string ReplaceExtension(std::u16string_view path, std::u16string_view extension);

/// The question asked before a save dialog's choice replaces an existing file.
std::u16string OverwriteQuestion(std::u16string_view path);

}  // namespace tavrin
