// The topics finder: the keyword index in Japanese order, its filter, and the
// full-text search.

#include "help/help_index.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "help/help_document.h"

namespace tavrin {
namespace {

// Three topics: 0 is the contents, 1 the error list, 2 a topic with a half-width kana title. The
// error list names タイマ twice, and its body holds bold markup.
HelpDocument Document() {
  HelpDocument document;
  HelpParseError error;
  EXPECT_TRUE(
      ParseHelpDocument(u"%tavrin-help 1\n"
                        u"# 目次 {#contents}\n"
                        u"@index タイマ; エラー 205; エラー 9; いちご\n"
                        u"# エラー一覧 {#errors}\n"
                        u"@index エラー 1; エラー 101; エラー 10; タイマ; タイマ\n"
                        u"「エラーはありません。」と**表示**されます。\n"
                        u"# ｼﾐｭﾚｰｼｮﾝ {#sim}\n"
                        u"Ctrl+S でチェックし、ﾀｲﾏ の経過値を見ます。\n",
                        document, error))
      << ToUtf8(error.Reason);
  return document;
}

// Folding turns half-width kana full-width and joins their voicing marks, makes hiragana katakana,
// makes full-width letters and digits ASCII lowercase, and drops every blank, full-width ones
// included.
TEST(HelpIndexTest, FoldingIgnoresWidthCaseKanaAndBlanks) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"ｴﾗｰ", u"エラー"},           {u"えらー", u"エラー"},      {u"ＡＢＣ１２", u"abc12"},
      {u"Ctrl + S", u"ctrl+s"},      {u"ﾌﾟﾛｸﾞﾗﾑ", u"プログラム"}, {u"Ｉ／Ｏ番号", u"i/o番号"},
      {u"　全角 空白", u"全角空白"},
  };
  for (const auto& [given, folded] : cases)
    EXPECT_EQ(FoldForSearch(given), folded) << ToUtf8(given);
}

// Each topic's title is a keyword too, which is why エラー一覧, ｼﾐｭﾚｰｼｮﾝ and 目次 appear. The error
// list's two タイマ make one entry.
TEST(HelpIndexTest, KeywordsInJapaneseOrderOncePerTopic) {
  const HelpDocument document = Document();
  std::vector<std::u16string> labels;
  std::vector<int> topics;
  for (const HelpIndexEntry& entry : BuildHelpIndex(document)) {
    labels.push_back(entry.Label);
    topics.push_back(entry.Topic);
  }
  // Kana by sound whatever their script or width, numbers by value; a keyword of
  // two topics names each topic's title.
  EXPECT_EQ(labels,
            (std::vector<std::u16string>{u"いちご", u"エラー 1", u"エラー 9", u"エラー 10",
                                         u"エラー 101", u"エラー 205", u"エラー一覧", u"ｼﾐｭﾚｰｼｮﾝ",
                                         u"タイマ（目次）", u"タイマ（エラー一覧）", u"目次"}));
  // Topic indexes run parallel to the labels above; the two タイマ entries point to topics 0 and 1.
  EXPECT_EQ(topics, (std::vector<int>{0, 1, 0, 1, 1, 0, 1, 2, 0, 1, 0}));
}

// FilterHelpIndex returns positions into |index|. Keyword is the bare text, while Label adds the
// topic title when topics share it.
TEST(HelpIndexTest, FilterMatchesAnyPartOfAKeyword) {
  const std::vector<HelpIndexEntry> index = BuildHelpIndex(Document());
  auto keywords = [&index](std::u16string_view filter) {
    std::vector<std::u16string> found;
    for (int position : FilterHelpIndex(index, filter))
      found.push_back(index[static_cast<size_t>(position)].Keyword);
    return found;
  };
  EXPECT_EQ(keywords(u"205"), (std::vector<std::u16string>{u"エラー 205"}));
  // The filter folds to "エラー1", which lies inside "エラー10" and "エラー101" but not "エラー9" or "エラー205".
  EXPECT_EQ(keywords(u"ｴﾗｰ1"),
            (std::vector<std::u16string>{u"エラー 1", u"エラー 10", u"エラー 101"}));
  EXPECT_EQ(keywords(u"たいま"), (std::vector<std::u16string>{u"タイマ", u"タイマ"}));
  EXPECT_EQ(keywords(u"該当なし"), std::vector<std::u16string>{});
  // An empty or blank filter keeps every entry, where an empty search below finds nothing.
  EXPECT_EQ(FilterHelpIndex(index, u"").size(), index.size());
  EXPECT_EQ(FilterHelpIndex(index, u" ").size(), index.size());
}

// Only title and body text are searched: topic 0 names エラー in its @index line yet is not found for
// ｴﾗｰ.
TEST(HelpIndexTest, SearchFindsTopicsHoldingEveryWord) {
  const HelpDocument document = Document();
  const std::pair<std::u16string, std::vector<int>> cases[] = {
      {u"エラーはありません", {1}},  // a phrase of the body, markup left out
      {u"表示されます", {1}},        // "**表示**されます" in the file
      {u"ctrl+s たいま", {2}},       // every word, folded
      {u"ｴﾗｰ", {1}},                 // the title counts
      {u"ctrl+s エラー", {}},        // no topic holds both
      {u"", {}},
      {u"   ", {}},
  };
  for (const auto& [query, topics] : cases)
    EXPECT_EQ(SearchHelpTopics(document, query), topics) << ToUtf8(query);
}

}  // namespace
}  // namespace tavrin
