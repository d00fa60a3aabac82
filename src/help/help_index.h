#pragma once
// The topics finder's index and search over a help document: keywords in the order
// a Japanese reader looks them up, and matching that does not care about full- or
// half-width forms, upper or lower case, or hiragana against katakana.

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

struct HelpDocument;

struct HelpIndexEntry {
  std::u16string Keyword;
  std::u16string Label;  // the keyword, followed by "（" title "）" when it leads to several topics
  int Topic = -1;        // index into HelpDocument::Topics
};

/// Every topic's title and @index keywords, sorted by Japanese collation (kana by
/// their sound, numbers by value); a keyword leading to several topics is listed
/// once for each of them.
std::vector<HelpIndexEntry> BuildHelpIndex(const HelpDocument& document);

/// |text| folded for matching: compatibility forms unified (full-width letters and
/// digits, half-width katakana), case folded, hiragana turned into katakana, and
/// blanks removed.
std::u16string FoldForSearch(std::u16string_view text);

/// The positions in |index| of the entries whose keyword holds |filter| (folded);
/// every position for an empty filter.
std::vector<int> FilterHelpIndex(const std::vector<HelpIndexEntry>& index,
                                 std::u16string_view filter);

/// The topics whose title or text holds every blank-separated word of |query|
/// (folded), in the order of the contents; none for an empty query.
std::vector<int> SearchHelpTopics(const HelpDocument& document, std::u16string_view query);

}  // namespace tavrin
