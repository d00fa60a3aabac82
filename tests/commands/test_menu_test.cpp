/*
 * Exercises the test menu commands. TestSave renders an edit buffer and ladder program as
 * fixed-width lines, writes them to test.txt in a folder, and asks a FakeDesktop to open the file;
 * failures go to a ScriptedUserPort. TestSaveLines returns the same lines without writing.
 * PrepareTestComments builds a separate list of generated comments, and the program's table
 * changes only when StoreCommentList stores that list.
 */
#include "commands/test_menu.h"

#include <gtest/gtest.h>

#include <set>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "model/edit_buffer.h"
#include "model/ladder_program.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::FakeDesktop;
using testing::ReadBytes;
using testing::TempDir;

TEST(TestMenu, SaveOfAnEmptyBufferWritesFourLinesAndOpensThem) {
  TempDir dir;
  const std::u16string folder = dir.file("");
  const std::u16string path = folder + u"/test.txt";
  // The older file is longer, so the byte check below fails unless TestSave replaces it entirely
  // rather than writing over its start.
  testing::WriteBytes(path, "an older test file, longer than the new one" + std::string(500, 'x'));
  FakeDesktop desktop;
  desktop.handlesEverything = true;
  ScriptedUserPort port;
  EXPECT_EQ(TestSave(EditBuffer{}, LadderProgram(), folder, desktop, port), path);
  // An empty buffer still gives one row of four 96-column CRLF lines; the second right-aligns row
  // number 0 in five columns, so 5 + 91 blanks = 96.
  const std::string blank(96, ' ');
  EXPECT_EQ(ReadBytes(path),
            blank + "\r\n    0" + std::string(91, ' ') + "\r\n" + blank + "\r\n" + blank + "\r\n");
  // One open request is made, for the written path and without focus; a successful save shows no
  // message.
  EXPECT_EQ(desktop.attempts, std::vector<std::u16string>{u"open " + path + u" (no focus)"});
  EXPECT_TRUE(port.log.empty());
}

TEST(TestMenu, SaveRendersTheBufferFromRowZero) {
  EditBuffer buffer;
  buffer.At(0, 0) = {u'A', u'U', u'D', u'N', u'R', u"M000"};
  buffer.At(1, 0) = {u'S', u'U', u'D', u'N', u'N', u""};
  // Each row renders as four lines, so two rows give eight, and lines[1] and lines[5] are the
  // second line of rows 0 and 1, each led by its row number.
  const std::vector<std::u16string> lines = TestSaveLines(buffer, LadderProgram());
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1].substr(0, 18), u"    0+----| |-----");
  EXPECT_EQ(lines[5].substr(0, 6), u"    1+");
}

TEST(TestMenu, SaveReportsAFailedWriteAndAMissingEditor) {
  TempDir dir;
  FakeDesktop desktop;
  desktop.handlesEverything = true;
  ScriptedUserPort port;
  const std::u16string missing = dir.file("no/such/folder");
  // A folder that does not exist makes the write fail: the result is empty, one warning names the
  // full test.txt path, and nothing is opened.
  EXPECT_EQ(TestSave(EditBuffer{}, LadderProgram(), missing, desktop, port), u"");
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, std::u16string(kMsgTestFileWriteFailed) + missing + u"/test.txt");
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
  EXPECT_TRUE(desktop.attempts.empty());

  // If the desktop cannot open the file, the save still succeeds and returns the path, and the
  // user is told once with that path appended.
  desktop.handlesEverything = false;
  ScriptedUserPort told;
  const std::u16string written =
      TestSave(EditBuffer{}, LadderProgram(), dir.file(""), desktop, told);
  EXPECT_FALSE(written.empty());
  ASSERT_EQ(told.log.size(), 1u);
  EXPECT_EQ(told.log[0].text, std::u16string(kMsgNoTextEditor) + written);
}

TEST(TestMenu, InternalVariables) {
  ScriptedUserPort port;
  ShowInternalVariables(port, false, 0, 0, 0);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(
      port.log[0].text,
      u"現在の内部変数\r\nプログラム変更フラグ：False\r\nラダー図の未使用エリアの先頭：0\r\n"
      u"クリップボードの未使用エリアの先頭：0\r\nアセンブリ言語プログラムの未使用エリアの先頭：0");
  EXPECT_EQ(port.log[0].icon, Icon::Information);
  // The flag prints as True or False and the numbers as unpadded decimals, with lines joined by
  // CRLF and none at the end.
  EXPECT_EQ(InternalVariablesText(true, 511, 7, 32767),
            u"現在の内部変数\r\nプログラム変更フラグ：True\r\nラダー図の未使用エリアの先頭：511\r\n"
            u"クリップボードの未使用エリアの先頭：7\r\nアセンブリ言語プログラムの未使用エリアの先頭"
            u"：32767");
}

TEST(TestMenu, CommentsArePreparedForTheWindowNotTheTable) {
  LadderProgram program;
  program.Comments[0] = {u"M001", u"ﾓｰﾀ1       "};
  program.CommentCount = 1;
  std::optional<CommentList> prepared;
  // Preparing marks the program modified but fills only the separate list.
  PrepareTestComments(program, prepared);
  EXPECT_TRUE(program.Modified);
  EXPECT_EQ(program.CommentCount, 1);  // until the window closes
  EXPECT_EQ(FindCmnt(program, u"M001"), u"ﾓｰﾀ1       ");
  ASSERT_TRUE(prepared);
  ASSERT_EQ(prepared->Count(), 2432);
  std::set<std::u16string> keys;
  for (int i = 0; i < prepared->Count(); ++i) {
    const CommentEntry& item = prepared->Item(i);
    // Each generated text is a three-character prefix plus the four-character key, so 3 + 4 = 7
    // characters.
    EXPECT_EQ(item.Text, u"ｺﾚﾊ" + item.Key);
    EXPECT_EQ(item.Text.size(), 7u);
    keys.insert(item.Key);
    if (i > 0) {
      // Strictly rising item texts show that the list is sorted and holds no repeated key.
      EXPECT_LT(prepared->ItemText(i - 1), prepared->ItemText(i));
    }
  }
  EXPECT_EQ(keys.size(), 2432u);
  for (const char16_t* key : {u"M000", u"M7FF", u"S07F", u"T000", u"C07F"})
    EXPECT_TRUE(keys.count(key)) << ToUtf8(key);
  EXPECT_FALSE(keys.count(u"M800"));
  EXPECT_FALSE(keys.count(u"S080"));

  // What the window stores when it closes.
  ASSERT_TRUE(StoreCommentList(*prepared, program));
  EXPECT_EQ(program.CommentCount, 2432);
  EXPECT_EQ(FindCmnt(program, u"M000"), u"ｺﾚﾊM000");
  EXPECT_EQ(FindCmnt(program, u"M001"), u"ｺﾚﾊM001");
}

}  // namespace
}  // namespace tavrin
