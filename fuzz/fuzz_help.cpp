// The help file's fuzzed entry: the loader, the renderer, the index and the search.

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "fuzz_entries.h"
#include "fuzz_support.h"
#include "help/help_document.h"
#include "help/help_file.h"
#include "help/help_index.h"
#include "help/help_render.h"
#include "html_check.h"

namespace tavrin::fuzz {
namespace {

// Searches cost a pass over every topic each: a few topics stand for all.
constexpr size_t kSearchedTopics = 6;

// True when |wanted| is among the positions a filter or search returned.
bool Holds(const std::vector<int>& positions, int wanted) {
  return std::find(positions.begin(), positions.end(), wanted) != positions.end();
}

}  // namespace

void HelpFile(const uint8_t* data, size_t size) {
  InputFile input(data, size);
  const HelpLoadResult result = LoadHelpFile({input.Path()});
  if (result.Status != HelpLoadStatus::Ok) {
    // A load that fails must still give a message for the user, and nothing more is checked.
    if (HelpLoadMessage(result).empty()) Broken("a help file that cannot be shown says why");
    return;
  }
  const HelpDocument& document = result.Document;
  // Find gives a negative index when the id is absent.
  if (document.Find(kHelpContentsId) < 0) Broken("a help document has its contents topic");

  // Every topic's rendered page must pass the HTML check. The plain text is only produced, not
  // checked.
  for (size_t i = 0; i < document.Topics.size(); ++i) {
    const std::u16string page = RenderHelpPage(document, static_cast<int>(i));
    std::string why;
    if (!WellFormedHelpHtml(page, why)) Broken("a help page is well-formed HTML", why);
    HelpPlainText(document.Topics[i]);
  }
  BrokenHelpLinks(document);

  const std::vector<HelpIndexEntry> index = BuildHelpIndex(document);
  // An empty filter must keep every entry.
  if (FilterHelpIndex(index, u"").size() != index.size())
    Broken("an empty filter keeps the whole index");
  // Only the first kSearchedTopics entries are checked, since each filter passes over the whole
  // index. An entry's Topic must index Topics, and a keyword that is blank after trimming is not
  // searched.
  for (size_t i = 0; i < std::min(index.size(), kSearchedTopics); ++i) {
    const HelpIndexEntry& entry = index[i];
    if (entry.Topic < 0 || static_cast<size_t>(entry.Topic) >= document.Topics.size())
      Broken("an index entry leads to a topic");
    if (!TrimBlanks(entry.Keyword).empty() &&
        !Holds(FilterHelpIndex(index, entry.Keyword), static_cast<int>(i)))
      Broken("an index entry is found by its own keyword", ToUtf8(entry.Keyword));
  }
  for (size_t i = 0; i < std::min(document.Topics.size(), kSearchedTopics); ++i) {
    const std::u16string& title = document.Topics[i].Title;
    // The search runs even for a title that folds to nothing, but only a title that folds to
    // something must find its own topic.
    const std::vector<int> found = SearchHelpTopics(document, title);
    if (FoldForSearch(title).empty()) continue;
    if (!Holds(found, static_cast<int>(i)))
      Broken("a topic is found by its own title", ToUtf8(title));
  }
}

}  // namespace tavrin::fuzz
