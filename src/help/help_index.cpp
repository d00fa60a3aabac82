/*
 * Builds the keyword index of a help document and runs both of its searches. FoldForSearch is the
 * one normal form that both filtering and full-text search compare in. BuildHelpIndex makes an
 * entry for each distinct title or keyword per topic and sorts the entries with a Japanese
 * collator. It labels keywords that are shared between topics with the topic's title.
 * FilterHelpIndex matches folded keywords as substrings. SearchHelpTopics requires every folded
 * query word to appear in a topic's folded plain text.
 */
#include "help/help_index.h"

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "help/help_document.h"
#include "help/help_render.h"

namespace tavrin {
namespace {

// Wraps the view's buffer as a read-only UnicodeString without copying it, so |text| must outlive
// the result.
icu::UnicodeString Alias(std::u16string_view text) {
  return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

// The ideographic space U+3000 counts as a blank, along with the ASCII space and tab.
bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\u3000'; }

// Splits at runs of blanks. Leading, trailing or repeated blanks produce no empty words.
std::vector<std::u16string> Words(std::u16string_view text) {
  std::vector<std::u16string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace

std::u16string FoldForSearch(std::u16string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
  std::u16string folded;
  if (U_SUCCESS(status)) {
    icu::UnicodeString result = fold->normalize(Alias(text), status);
    if (U_SUCCESS(status)) folded.assign(result.getBuffer(), result.getBuffer() + result.length());
  }
  // If the normalizer is unavailable or fails, the text is still stripped of blanks and its kana
  // mapped, just not normalized.
  if (U_FAILURE(status)) folded = text;
  std::u16string out;
  out.reserve(folded.size());
  for (char16_t ch : folded) {
    if (IsBlank(ch)) continue;
    // Hiragana and katakana of one sound match each other.
    if (ch >= u'\u3041' && ch <= u'\u3096') ch = static_cast<char16_t>(ch + 0x60);
    out += ch;
  }
  return out;
}

std::vector<HelpIndexEntry> BuildHelpIndex(const HelpDocument& document) {
  std::vector<HelpIndexEntry> entries;
  // A set of (text, topic) pairs. A title that repeats as a keyword of the same topic gives one
  // entry, but the same keyword under two topics gives two.
  std::set<std::pair<std::u16string, int>> seen;
  for (size_t t = 0; t < document.Topics.size(); ++t) {
    const HelpTopic& topic = document.Topics[t];
    const int index = static_cast<int>(t);
    if (seen.emplace(topic.Title, index).second) entries.push_back({topic.Title, {}, index});
    for (const std::u16string& keyword : topic.Keywords)
      if (seen.emplace(keyword, index).second) entries.push_back({keyword, {}, index});
  }

  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu::Locale::getJapanese(), status));
  if (U_SUCCESS(status)) collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
  // Without a collator, the comparator falls back to plain code-unit order.
  if (U_FAILURE(status)) collator.reset();
  std::stable_sort(entries.begin(), entries.end(),
                   [&collator](const HelpIndexEntry& a, const HelpIndexEntry& b) {
                     if (collator) {
                       UErrorCode cmpStatus = U_ZERO_ERROR;
                       const UCollationResult order =
                           collator->compare(Alias(a.Keyword), Alias(b.Keyword), cmpStatus);
                       // A failed or equal comparison falls through to code-unit order and then to
                       // the topic index, so the order is total and repeatable.
                       if (U_SUCCESS(cmpStatus) && order != UCOL_EQUAL) return order == UCOL_LESS;
                     }
                     if (a.Keyword != b.Keyword) return a.Keyword < b.Keyword;
                     return a.Topic < b.Topic;
                   });

  std::map<std::u16string, int> topicsOf;
  // The (text, topic) pairs are unique, so this count is the number of topics a keyword leads to.
  // A count above one adds the title to the label.
  for (const HelpIndexEntry& entry : entries) ++topicsOf[entry.Keyword];
  for (HelpIndexEntry& entry : entries) {
    entry.Label = entry.Keyword;
    if (topicsOf[entry.Keyword] > 1)
      entry.Label += u"（" + document.Topics[static_cast<size_t>(entry.Topic)].Title + u"）";
  }
  return entries;
}

std::vector<int> FilterHelpIndex(const std::vector<HelpIndexEntry>& index,
                                 std::u16string_view filter) {
  // A filter of only blanks folds to empty and matches every entry.
  const std::u16string folded = FoldForSearch(filter);
  std::vector<int> found;
  for (size_t i = 0; i < index.size(); ++i)
    if (folded.empty() || FoldForSearch(index[i].Keyword).find(folded) != std::u16string::npos)
      found.push_back(static_cast<int>(i));
  return found;
}

std::vector<int> SearchHelpTopics(const HelpDocument& document, std::u16string_view query) {
  std::vector<std::u16string> words;
  for (const std::u16string& word : Words(query))
    if (std::u16string folded = FoldForSearch(word); !folded.empty()) words.push_back(folded);
  std::vector<int> found;
  if (words.empty()) return found;
  for (size_t t = 0; t < document.Topics.size(); ++t) {
    // HelpPlainText starts with the title, so title words match too. Each topic is rendered and
    // folded again on every search.
    const std::u16string text = FoldForSearch(HelpPlainText(document.Topics[t]));
    if (std::all_of(words.begin(), words.end(), [&text](const std::u16string& word) {
          return text.find(word) != std::u16string::npos;
        }))
      found.push_back(static_cast<int>(t));
  }
  return found;
}

}  // namespace tavrin
