// The program comment window's working copy and its store-on-close rule.

#include "comments/program_comment.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/kept_bytes.h"
#include "base/text.h"
#include "base/text_file.h"
#include "model/ladder_program.h"

namespace tavrin {
namespace {

class ProgramCommentTest : public ::testing::Test {
 protected:
  void SetUp() override { program.ProgramComment = u"title\r\n"; }
  LadderProgram program;
  ProgramCommentWindow window;
};

TEST_F(ProgramCommentTest, OpenAndCloseWithoutTypingChangesNothing) {
  OpenProgramCommentWindow(window, program);
  EXPECT_TRUE(window.Open);
  EXPECT_FALSE(window.Editable);
  EXPECT_EQ(ToUtf8(ProgramCommentCaption(window)), ToUtf8(u" [ ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ ] 読出ﾓｰﾄﾞ"));
  EXPECT_EQ(window.Text, u"title\r\n");

  EXPECT_FALSE(CloseProgramCommentWindow(window, program));
  EXPECT_FALSE(window.Open);
  EXPECT_FALSE(program.Modified);
  EXPECT_EQ(program.ProgramComment, u"title\r\n");
}

TEST_F(ProgramCommentTest, EditedTextIsStoredOnClose) {
  OpenProgramCommentWindow(window, program);
  EnterProgramCommentEditMode(window);
  EXPECT_TRUE(window.Editable);
  EXPECT_EQ(ToUtf8(ProgramCommentCaption(window)), ToUtf8(u" [ ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ ] 編集ﾓｰﾄﾞ"));
  window.Text = u"title\r\nnotes";

  EXPECT_TRUE(CloseProgramCommentWindow(window, program));
  EXPECT_EQ(program.ProgramComment, u"title\r\nnotes");
  EXPECT_TRUE(program.Modified);
  // A second close (the window is gone) changes nothing.
  program.Modified = false;
  EXPECT_FALSE(CloseProgramCommentWindow(window, program));
  EXPECT_FALSE(program.Modified);
}

TEST_F(ProgramCommentTest, ReopeningPutsBackStoredTextAndKeepsState) {
  OpenProgramCommentWindow(window, program);
  EnterProgramCommentEditMode(window);
  window.Text = u"unsaved edits";
  OpenProgramCommentWindow(window, program);
  EXPECT_EQ(window.Text, u"title\r\n");
  EXPECT_TRUE(window.Editable);
  EXPECT_EQ(ToUtf8(ProgramCommentCaption(window)), ToUtf8(u" [ ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ ] 編集ﾓｰﾄﾞ"));
  EXPECT_FALSE(CloseProgramCommentWindow(window, program));
  EXPECT_FALSE(program.Modified);

  OpenProgramCommentWindow(window, program);  // a new window opens read-only again
  EXPECT_FALSE(window.Editable);
}

TEST_F(ProgramCommentTest, EditModeNeedsAnOpenWindow) {
  EnterProgramCommentEditMode(window);
  EXPECT_FALSE(window.Editable);
}

TEST(ProgramCommentBoxTextTest, AnUntouchedBoxLeavesTheCommentAsItWas) {
  // given a comment written elsewhere, shown in the box and closed without typing,
  // then nothing changes, whatever line ends it holds; typing stores CR LF lines.
  struct Case {
    std::u16string comment;
    std::u16string typed;  // the box's text at closing; empty: untouched
    std::u16string stored;
  };
  const Case cases[] = {
      {u"a\nb", u"", u"a\nb"},
      {u"a\rb\r\n", u"", u"a\rb\r\n"},
      {u"a\r\n\nb\n", u"", u"a\r\n\nb\n"},
      {u"", u"", u""},
      {u"a\nb", u"a\nbc", u"a\r\nbc"},
      {u"a\r\nb", u"a\nb\n", u"a\r\nb\r\n"},
  };
  for (const Case& c : cases) {
    LadderProgram program;
    program.ProgramComment = c.comment;
    ProgramCommentWindow window;
    OpenProgramCommentWindow(window, program);
    window.ShownBoxText = ProgramCommentToBoxText(window.Text);  // as the window fills its box
    TakeBoxText(window, c.typed.empty() ? window.ShownBoxText : c.typed);
    CloseProgramCommentWindow(window, program);
    EXPECT_EQ(ToUtf8(program.ProgramComment), ToUtf8(c.stored)) << ToUtf8(c.comment);
    EXPECT_EQ(program.Modified, c.stored != c.comment) << ToUtf8(c.comment);
  }
}

// given a comment keeping bytes that stand for no character, shown as marks in the
// box, then the bytes stay wherever the user left the text alone; a mark typed over
// or removed goes, and a lone lead byte that text is typed after becomes its mark.
TEST(ProgramCommentBoxTextTest, KeptBytesStayWhereTheTextIsUntouched) {
  const char16_t pair = KeptPairChar(0x85, 0xE2);
  const char16_t lead = KeptByteChar(0x81);
  struct Case {
    std::u16string comment;
    std::u16string typed;  // empty: untouched
    std::u16string stored;
  };
  const Case cases[] = {
      {u"a" + std::u16string{pair} + u"b\r\n", u"", u"a" + std::u16string{pair} + u"b\r\n"},
      {u"a" + std::u16string{pair} + u"b\r\n", u"a〓bc\n", u"a" + std::u16string{pair} + u"bc\r\n"},
      {u"a" + std::u16string{pair} + u"b\r\n", u"X〓b\n", u"X" + std::u16string{pair} + u"b\r\n"},
      {u"a" + std::u16string{pair} + u"b\r\n", u"ab\n", u"ab\r\n"},
      {u"a" + std::u16string{pair} + u"b" + std::u16string{pair}, u"a〓xb〓",
       u"a" + std::u16string{pair} + u"xb" + std::u16string{pair}},
      {u"x" + std::u16string{lead} + u" y", u"x?A y", u"x?A y"},
      {u"x" + std::u16string{lead} + u" y", u"x? yz", u"x" + std::u16string{lead} + u" yz"},
  };
  for (const Case& c : cases) {
    LadderProgram program;
    program.ProgramComment = c.comment;
    ProgramCommentWindow window;
    OpenProgramCommentWindow(window, program);
    window.ShownBoxText = ProgramCommentToBoxText(window.Text);
    EXPECT_EQ(std::count(window.ShownBoxText.begin(), window.ShownBoxText.end(), pair), 0);
    TakeBoxText(window, c.typed.empty() ? window.ShownBoxText : c.typed);
    CloseProgramCommentWindow(window, program);
    EXPECT_EQ(program.ProgramComment, c.stored)
        << ToUtf8(ShowKeptBytes(c.comment)) << " / " << ToUtf8(c.typed);
    std::string bytes;
    EXPECT_TRUE(EncodeCp932(program.ProgramComment, bytes));
  }
}

TEST(ProgramCommentBoxTextTest, LineEndsBetweenCommentAndBox) {
  // A comment read from a file ends in CR LF: the box shows an empty last line.
  EXPECT_EQ(ProgramCommentToBoxText(u"a\r\nb\r\n"), u"a\nb\n");
  EXPECT_EQ(ProgramCommentToBoxText(u"a\rb"), u"a\nb");
  EXPECT_EQ(BoxTextToProgramComment(u"a\nb\n"), u"a\r\nb\r\n");
  EXPECT_EQ(BoxTextToProgramComment(ProgramCommentToBoxText(u"x\r\n\r\ny")), u"x\r\n\r\ny");
}

}  // namespace
}  // namespace tavrin
