// The names the file dialogs give back: the chosen filter's extension added to a
// typed name without one, and the comment file named after the program.

#include "base/save_name.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

namespace tavrin {
namespace {

// Description and pattern alternate between the '|' signs, so index 0 picks the program-file pair
// and index 1 picks the all-files pair.
constexpr char16_t kProgramFilter[] = u"ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)|*.lad|すべてのﾌｧｲﾙ(*.*)|*.*";

// The cases show the rules: only a plain "*.ext" first pattern of the chosen pair adds its
// extension. A name that already has an extension in any case, a leading-dot name, an empty file
// name, a wildcard pattern or an index outside the pairs is left as typed.
TEST(SaveNameTest, ChosenFilterExtensionIsAddedToANameWithoutOne) {
  struct Case {
    std::u16string filter;
    int chosen;
    std::u16string typed;
    std::u16string expected;
  };
  const Case cases[] = {
      {kProgramFilter, 0, u"/home/u/selfhold", u"/home/u/selfhold.lad"},
      {kProgramFilter, 0, u"/home/u/selfhold.lad", u"/home/u/selfhold.lad"},
      {kProgramFilter, 0, u"/home/u/selfhold.LAD", u"/home/u/selfhold.LAD"},
      {kProgramFilter, 0, u"/home/u/notes.txt", u"/home/u/notes.txt"},  // the user's choice
      {kProgramFilter, 0, u"/home/u/v1.2/motor", u"/home/u/v1.2/motor.lad"},
      {kProgramFilter, 0, u"C:\\work\\motor", u"C:\\work\\motor.lad"},
      {kProgramFilter, 0, u"/home/u/.hidden", u"/home/u/.hidden"},
      {kProgramFilter, 0, u"/home/u/", u"/home/u/"},  // no file name: nothing to complete
      {kProgramFilter, 1, u"/home/u/selfhold", u"/home/u/selfhold"},  // all files
      {kProgramFilter, 2, u"/home/u/selfhold", u"/home/u/selfhold"},  // no such pair
      {kProgramFilter, -1, u"/home/u/selfhold", u"/home/u/selfhold"},
      {u"条件ﾌｧｲﾙ(*.cdt)|*.cdt|すべてのﾌｧｲﾙ(*.*)|*.*", 0, u"/t/z80", u"/t/z80.cdt"},
      {u"CSV形式(*.csv)|*.csv|すべてのﾌｧｲﾙ(*.*)|*.*", 0, u"/t/motor", u"/t/motor.csv"},
      {u"ｱｾﾝﾌﾞﾘ言語ﾌｧｲﾙ(*.asm)|*.asm|すべてのﾌｧｲﾙ(*.*)|*.*", 0, u"/t/out", u"/t/out.asm"},
      {u"C言語ﾌｧｲﾙ(*.c)|*.c|すべてのﾌｧｲﾙ(*.*)|*.*", 0, u"/t/out", u"/t/out.c"},
      {u"命令語ﾌｧｲﾙ(*.il)|*.il|すべてのﾌｧｲﾙ(*.*)|*.*", 0, u"/t/out", u"/t/out.il"},
      {u"ｱｾﾝﾌﾞﾘ(*.asm;*.s)|*.asm;*.s", 0, u"/t/out", u"/t/out.asm"},  // the first pattern
      {u"何でも(*)|*", 0, u"/t/out", u"/t/out"},
      {u"ﾜｲﾙﾄﾞｶｰﾄﾞ(*.l?d)|*.l?d", 0, u"/t/out", u"/t/out"},
      {u"壊れた|", 0, u"/t/out", u"/t/out"},
  };
  // Comparing as UTF-8 prints readable text on failure, and the streamed filter, index and name
  // show which case failed.
  for (const Case& c : cases)
    EXPECT_EQ(ToUtf8(SaveNameWithExtension(c.filter, c.chosen, c.typed)), ToUtf8(c.expected))
        << ToUtf8(c.filter) << " / " << c.chosen << " / " << ToUtf8(c.typed);
}

TEST(SaveNameTest, SplitFilterKeepsPairsWithAPattern) {
  // Split at '|', this text makes four pairs. ("B", " ") is dropped for its blank pattern and
  // "odd" for having none, which leaves two.
  const std::vector<FilterPair> pairs = SplitFilter(u"A(*.a)|*.a|B| |C(*.c)|*.c|odd");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].Description, u"A(*.a)");
  EXPECT_EQ(pairs[0].Pattern, u"*.a");
  EXPECT_EQ(pairs[1].Description, u"C(*.c)");
  EXPECT_TRUE(SplitFilter(u"").empty());
}

// Only the last dot of the file name counts, so dots in folders are ignored. A leading dot, as in
// ".lad", belongs to the name, and ".csv" is appended.
TEST(SaveNameTest, ReplaceExtensionNamesAFileAfterAnother) {
  struct Case {
    std::u16string path;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"/home/u/motor.lad", u"/home/u/motor.csv"},
      {u"未定義.lad", u"未定義.csv"},
      {u"/home/u/motor", u"/home/u/motor.csv"},
      {u"/home/u/motor.v2.lad", u"/home/u/motor.v2.csv"},
      {u"/home/u.v1/motor", u"/home/u.v1/motor.csv"},
      {u"C:\\a.b\\motor.lad", u"C:\\a.b\\motor.csv"},
      {u"/home/u/.lad", u"/home/u/.lad.csv"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToUtf8(ReplaceExtension(c.path, u"csv")), ToUtf8(c.expected));
}

// Only the file name is quoted, without its folder, and CRLF splits the two lines.
TEST(SaveNameTest, OverwriteQuestionNamesTheFile) {
  EXPECT_EQ(OverwriteQuestion(u"/home/u/selfhold.lad"),
            u"'selfhold.lad' は既に存在します。\r\n上書きしますか？");
}

TEST(FileNameOf, SplitsAtEitherSeparator) {
  const struct {
    std::u16string_view input;
    std::u16string_view expected;
  } cases[] = {
      {u"motor.lad", u"motor.lad"},
      {u"C:\\work\\motor.lad", u"motor.lad"},
      {u"/home/user/motor.lad", u"motor.lad"},
      {u"a\\b/c.lad", u"c.lad"},
      {u"dir/", u""},
  };
  // The last separator of either kind ends the folder, so "dir/" gives an empty name.
  for (const auto& c : cases) EXPECT_EQ(FileNameOf(c.input), c.expected);
}

}  // namespace
}  // namespace tavrin
