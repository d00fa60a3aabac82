// The layout of the tool's JSON: every document is JSON the strict reader takes,
// with the same values, and lines break only where the document's breaks say.

#include "cli/json_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strict_json.h"

namespace tavrin::cli {
namespace {

TEST(JsonLayout, BreaksOnlyWhereTheDocumentSays) {
  const Json rows = Json::array({Json{{"row", 0}, {"on", true}}, Json{{"row", 1}, {"on", false}}});
  const struct {
    Json value;
    std::vector<JsonBreak> breaks;
    std::string text;
  } cases[] = {
      {rows, {}, "[{\"row\": 0, \"on\": true}, {\"row\": 1, \"on\": false}]\n"},
      {rows, {{""}}, "[\n{\"row\": 0, \"on\": true},\n{\"row\": 1, \"on\": false}\n]\n"},
      {Json::array(), {{""}}, "[]\n"},
      // Given an object broken after its first member and a member array indented,
      // then the other arrays stay on their lines.
      {Json{{"circuits", rows}, {"empty", Json::array()}, {"list", {1, 2}}},
       {{""}, {"/circuits", 1, "  "}},
       "{\"circuits\": [\n  {\"row\": 0, \"on\": true},\n  {\"row\": 1, \"on\": false}\n],\n"
       "\"empty\": [],\n\"list\": [1, 2]}\n"},
      {Json{{"equal", true}, {"runs", 1}, {"scans", 10}, {"devices", {"M010"}}, {"d", nullptr}},
       {{"", 3}},
       "{\"equal\": true, \"runs\": 1, \"scans\": 10,\n\"devices\": [\"M010\"],\n\"d\": null}\n"},
      // A path names one value: the nested array of the same name is not broken.
      {Json{{"a", Json{{"a", {1, 2}}}}}, {{"/a/b"}}, "{\"a\": {\"a\": [1, 2]}}\n"},
      {Json{{"a", Json::array({Json{{"a", {1, 2}}}})}},
       {{"/a"}},
       "{\"a\": [\n{\"a\": [1, 2]}\n]}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = JsonText(c.value, c.breaks);
    EXPECT_EQ(text, c.text);
    fuzz::JsonValue read;
    std::string why;
    EXPECT_TRUE(fuzz::ParseStrictJson(text, read, why)) << why;
  }
}

// Given text with every kind of character a comment may hold, then each control
// character is written as \u00XX (as the tool always wrote them), quotes and
// backslashes are escaped, other text is kept, and a faulty byte becomes U+FFFD.
TEST(JsonLayout, StringsEscapeEveryControlCharacter) {
  const struct {
    std::string utf8;
    std::string json;
  } cases[] = {
      {"M000", "\"M000\""},
      {"ﾗﾝﾌﾟ 表示", "\"ﾗﾝﾌﾟ 表示\""},
      {"a\"b\\c/d", "\"a\\\"b\\\\c/d\""},
      {std::string("\x00\x01\x07\x1b\x1f", 5), "\"\\u0000\\u0001\\u0007\\u001b\\u001f\""},
      {"\b\t\n\f\r", "\"\\u0008\\u0009\\u000a\\u000c\\u000d\""},
      {"\\n", "\"\\\\n\""},
      {"\x7f", "\"\x7f\""},
      {"a\xFF"
       "b",
       "\"a\xEF\xBF\xBD"
       "b\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(JsonQuoted(c.utf8), c.json);
    const std::string text = JsonText(Json{{c.utf8, c.utf8}});
    EXPECT_EQ(text, "{" + c.json + ": " + c.json + "}\n");
    fuzz::JsonValue read;
    std::string why;
    ASSERT_TRUE(fuzz::ParseStrictJson(text, read, why)) << why;
    if (c.utf8.find('\xFF') == std::string::npos) {
      ASSERT_EQ(read.MemberNames, std::vector<std::string>{c.utf8});
      EXPECT_EQ(read.Items[0].Text, c.utf8);
    }
  }
}

}  // namespace
}  // namespace tavrin::cli
