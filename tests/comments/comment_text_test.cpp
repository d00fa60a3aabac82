// CheckCommentText and CharWidth: the stored form of typed comments, with the
// question and the full-width refusal they show.

#include "comments/comment_text.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "base/text_file.h"
#include "base/width_forms.h"

namespace tavrin {
namespace {

using Kind = ScriptedUserPort::Kind;

// One call with a 12-column width: what is typed, the answers to any question, and the exchanges
// expected in order.
struct CheckCase {
  const char* name;
  std::u16string typed;
  std::deque<Answer> answers;
  std::u16string stored;                  // "" when refused
  std::vector<std::u16string> exchanges;  // every message and question, in order
  bool asked = false;                     // the one exchange is the Yes/No question
};

class CheckCommentTextTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckCommentTextTest, StoredFormAndExchanges) {
  const CheckCase& c = GetParam();
  ScriptedUserPort port;
  port.answers = c.answers;
  // The result is padded with blanks to the width, or empty when the text is refused.
  EXPECT_EQ(ToUtf8(CheckCommentText(c.typed, 12, port)), ToUtf8(c.stored));
  ASSERT_EQ(port.messages().size(), c.exchanges.size());
  for (size_t i = 0; i < c.exchanges.size(); ++i)
    EXPECT_EQ(ToUtf8(port.messages()[i]), ToUtf8(c.exchanges[i]));
  // The last exchange shows which path was taken: the question uses Yes/No with a question icon,
  // and a refusal uses OK with a warning icon.
  if (!c.exchanges.empty()) {
    const ScriptedUserPort::Exchange& e = port.log.back();
    EXPECT_EQ(e.kind, Kind::Message);
    EXPECT_EQ(e.buttons, c.asked ? Buttons::YesNo : Buttons::Ok);
    EXPECT_EQ(e.icon, c.asked ? Icon::Question : Icon::Warning);
  }
}

// Half-width text, trimmed of plain blanks, is stored without asking. Any other change (converting
// to half-width, cutting to 12, dropping an ideographic space) asks once, showing the trimmed
// result; No refuses. Characters with no half-width form are refused with a warning. For example,
// "abcdefghijk mn" is cut to the 12 characters "abcdefghijk ", and the question shows
// "abcdefghijk" without the blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCommentTextTest,
    ::testing::Values(
        CheckCase{"HalfWidthPadded", u"abc", {}, u"abc         ", {}},
        CheckCase{"BlanksAroundAreNoChange", u"  abc  ", {}, u"abc         ", {}},
        CheckCase{"ExactlyTwelve", u"abcdefghijkl", {}, u"abcdefghijkl", {}},
        CheckCase{"HalfWidthKatakana", u"ｱｲｳﾞ", {}, u"ｱｲｳﾞ        ", {}},
        // The semi-voiced mark is the last character of the half-width set.
        CheckCase{"HalfWidthSemiVoicedMarks", u"ﾎﾟﾝﾌﾟ", {}, u"ﾎﾟﾝﾌﾟ       ", {}},
        CheckCase{"HalfWidthFullStop", u"｡ｱ", {}, u"｡ｱ          ", {}},
        CheckCase{"FullWidthLettersYes",
                  u"ＡＢＣ",
                  {Answer::Yes},
                  u"ABC         ",
                  {u"'ABC'としてもよいですか。"},
                  true},
        CheckCase{"FullWidthLettersNo",
                  u"ＡＢＣ",
                  {Answer::No},
                  u"",
                  {u"'ABC'としてもよいですか。"},
                  true},
        CheckCase{"HiraganaWithVoicingMarks",
                  u"がっこう",
                  {Answer::Yes},
                  u"ｶﾞｯｺｳ       ",
                  {u"'ｶﾞｯｺｳ'としてもよいですか。"},
                  true},
        CheckCase{"IdeographicSpaceTrimmed",
                  u"　abc",
                  {Answer::Yes},
                  u"abc         ",
                  {u"'abc'としてもよいですか。"},
                  true},
        CheckCase{"FifteenCharactersCut",
                  u"abcdefghijklmno",
                  {Answer::Yes},
                  u"abcdefghijkl",
                  {u"'abcdefghijkl'としてもよいですか。"},
                  true},
        CheckCase{"CutAtBlankShowsTrimmedText",
                  u"abcdefghijk mn",
                  {Answer::Yes},
                  u"abcdefghijk ",
                  {u"'abcdefghijk'としてもよいですか。"},
                  true},
        CheckCase{"KanjiRefused", u"abc漢字", {}, u"", {u"全角文字は入力できません。"}},
        CheckCase{"AccentedLetterRefused", u"café", {}, u"", {u"全角文字は入力できません。"}},
        CheckCase{"TabRefused", u"a\tb", {}, u"", {u"全角文字は入力できません。"}},
        // Half-width forms that code page 932 has no byte for would make every
        // later save of the program fail.
        CheckCase{"CircleRefused", u"○", {}, u"", {u"全角文字は入力できません。"}},
        // The yen sign becomes the one code page 932 holds as byte 5C (U+005C once decoded).
        CheckCase{"FullWidthYenSign",
                  u"￥100",
                  {Answer::Yes},
                  u"\\100        ",
                  {u"'\\100'としてもよいですか。"},
                  true},
        CheckCase{"HalfWidthYenSign",
                  u"\u00A5100",
                  {Answer::Yes},
                  u"\\100        ",
                  {u"'\\100'としてもよいですか。"},
                  true},
        CheckCase{"ByteFiveCAsTyped", u"\\100", {}, u"\\100        ", {}}),
    [](const ::testing::TestParamInfo<CheckCase>& testInfo) { return testInfo.param.name; });

TEST(YenSignTest, StoredAsByteFiveCAndReadBackUnchanged) {
  ScriptedUserPort port;
  // The full-width yen sign becomes a backslash, the character code page 932 stores as byte 5C.
  const std::u16string price = CheckCommentText(u"ﾀﾝｶ￥", 12, port);
  ASSERT_EQ(price, u"ﾀﾝｶ\\        ");
  std::string bytes;
  ASSERT_TRUE(EncodeCp932(price, bytes));
  // The backslash is the fourth stored byte, 5C, followed by the eight blanks of padding.
  EXPECT_EQ(bytes, "\xC0\xDD\xB6\x5C        ");
  // Decoding gives back the stored text unchanged, so the comment survives a save and reload.
  EXPECT_EQ(DecodeCp932(bytes), price);
}

TEST(CharWidthTest, FirstCharacterDecides) {
  const struct {
    std::u16string text;
    int width;
  } cases[] = {
      {u"", 0},    {u"a", 1},  {u" ", 1},  {u"~", 1},   {u"ｱ", 1}, {u"ﾞ", 1},
      {u"a漢", 1}, {u"Ａ", 2}, {u"ア", 2}, {u"漢a", 2}, {u"é", 2}, {u"\U0001F600", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(CharWidth(c.text), c.width) << ToUtf8(c.text);
}

TEST(HalfWidthFormTest, HiraganaKatakanaAndFullWidthForms) {
  // Full-width letters and digits, hiragana, katakana and the ideographic space all map to
  // half-width; the voiced が becomes the two characters ｶﾞ, so the result can be longer than the
  // input.
  EXPECT_EQ(ToUtf8(HalfWidthForm(u"ａｂｃ１２３ひらがなカタカナ　")), ToUtf8(u"abc123ﾋﾗｶﾞﾅｶﾀｶﾅ "));
}

}  // namespace
}  // namespace tavrin
