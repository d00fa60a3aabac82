// The I/O comment window's commands on its list: Add, Change, Delete, Clear all,
// the special-memory comments, and the table filled and rebuilt around them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "base/text_file.h"
#include "comments/comment_commands.h"
#include "comments/comment_list.h"
#include "comments/comment_texts.h"
#include "comments/scripted_comment_dialog.h"

namespace tavrin {
namespace {

using Typed = ScriptedCommentDialog::Typed;

// The special-relay items as the window lists them.
const std::vector<std::u16string> kSpecialItems = {
    u"S000-ﾀｲﾏｷｼﾞｭﾝCLK ", u"S010-1ｽｷｬﾝﾊﾝﾃﾝ   ", u"S011-10ｽｷｬﾝﾊﾝﾃﾝ  ", u"S012-100ｽｷｬﾝﾊﾝﾃﾝ ",
    u"S013-1000ｽｷｬﾝﾊﾝﾃﾝ", u"S014-10E4ｽｷｬﾝﾊﾝﾃﾝ", u"S01E-ｳﾝﾃﾝ1ｽｷｬﾝON ", u"S01F-ｼﾞｮｳｼﾞON    ",
};

// Item texts as KEY-comment in UTF-8 so that failures print readably; Utf8 below does the same for
// message lists.
std::vector<std::string> Items(const CommentList& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(ToUtf8(list.ItemText(i)));
  return items;
}

std::vector<std::string> Utf8(const std::vector<std::u16string>& texts) {
  std::vector<std::string> out;
  for (const std::u16string& t : texts) out.push_back(ToUtf8(t));
  return out;
}

// Appends in the given order without sorting or padding, so tests can build unsorted tables and
// unpadded comments.
CommentList ListOf(const std::vector<CommentEntry>& entries) {
  CommentList list;
  for (const CommentEntry& e : entries) list.Append(e);
  return list;
}

// The dialog is built on the same port, so messages raised by the dialog and by the command land
// in one log.
class CommentWindowTest : public ::testing::Test {
 protected:
  ScriptedUserPort port;
  ScriptedCommentDialog dialog{port};
  CommentList list;
  bool modified = false;
};

// Each entry in typed is one OK press with that text, and nullopt is a cancel; answers are
// consumed by questions in order.
struct AddCase {
  const char* name;
  std::vector<CommentEntry> before;
  std::vector<std::optional<Typed>> typed;
  std::vector<Answer> answers;
  std::vector<std::u16string> after;
  std::vector<std::u16string> messages;
  bool modified;
};

class AddCommentTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddCommentTest, ListMessagesAndModified) {
  const AddCase& c = GetParam();
  ScriptedUserPort port;
  port.answers.assign(c.answers.begin(), c.answers.end());
  ScriptedCommentDialog dialog(port);
  dialog.attempts.assign(c.typed.begin(), c.typed.end());
  CommentList list = ListOf(c.before);
  bool modified = false;

  // Add opens the dialog once; a refused OK keeps it open and takes the next queued attempt.
  AddComment(list, modified, dialog, port);

  EXPECT_EQ(Items(list), Utf8(c.after));
  EXPECT_EQ(Utf8(port.messages()), Utf8(c.messages));
  EXPECT_EQ(modified, c.modified);
  ASSERT_EQ(dialog.openings.size(), 1u);
  // The dialog opens empty, with the I/O box unlocked.
  EXPECT_EQ(dialog.openings[0].Io, u"");
  EXPECT_EQ(dialog.openings[0].Comment, u"");
  EXPECT_FALSE(dialog.openings[0].IoLocked);
}

// The I/O number is trimmed and normalised (" M1 " becomes M001), and out-of-range M800 is still
// accepted. A malformed number, a blank comment or a repeated key is refused with its message. The
// modified flag is set only when an item is added. Added comments are padded to 12 columns, while
// items built by ListOf keep their text as given.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddCommentTest,
    ::testing::Values(
        AddCase{"PlainComment", {}, {Typed{u"m1", u"abc"}}, {}, {u"M001-abc         "}, {}, true},
        AddCase{"FullWidthAnsweredYes",
                {},
                {Typed{u" M1 ", u"ＡＢＣ"}},
                {Answer::Yes},
                {u"M001-ABC         "},
                {u"'ABC'としてもよいですか。"},
                true},
        AddCase{"FullWidthAnsweredNoThenCancel",
                {},
                {Typed{u"M1", u"ＡＢＣ"}, std::nullopt},
                {Answer::No},
                {},
                {u"'ABC'としてもよいですか。"},
                false},
        AddCase{"FifteenCharacters",
                {},
                {Typed{u"M1", u"abcdefghijklmno"}},
                {Answer::Yes},
                {u"M001-abcdefghijkl"},
                {u"'abcdefghijkl'としてもよいですか。"},
                true},
        // The dialog stays open after a refusal; the corrected text is then taken.
        AddCase{"KanjiRefusedThenCorrected",
                {},
                {Typed{u"M1", u"漢字"}, Typed{u"M1", u"kanji"}},
                {},
                {u"M001-kanji       "},
                {u"全角文字は入力できません。"},
                true},
        AddCase{"BadIoNumber",
                {},
                {Typed{u"X1", u"abc"}, Typed{u"", u"abc"}, Typed{u"M 1", u"abc"}, std::nullopt},
                {},
                {},
                {u"Ｉ／Ｏ番号に誤りがあります。", u"Ｉ／Ｏ番号に誤りがあります。",
                 u"Ｉ／Ｏ番号に誤りがあります。"},
                false},
        AddCase{"EmptyComment",
                {},
                {Typed{u"M1", u"   "}, std::nullopt},
                {},
                {},
                {u"コメントに誤りがあります。"},
                false},
        AddCase{"OutOfRangeButInForm",
                {},
                {Typed{u"m800", u"x"}},
                {},
                {u"M800-x           "},
                {},
                true},
        AddCase{"DuplicateKeyRefused",
                {{u"M001", u"old         "}},
                {Typed{u"m1", u"new"}},
                {},
                {u"M001-old         "},
                {u"コメントはすでに登録されています。"},
                false},
        AddCase{"Cancelled", {}, {std::nullopt}, {}, {}, {}, false},
        AddCase{"SortedPlace",
                {{u"C000", u"c"}, {u"M002", u"m2"}, {u"T000", u"t"}},
                {Typed{u"M1", u"m1"}},
                {},
                {u"C000-c", u"M001-m1          ", u"M002-m2", u"T000-t"},
                {},
                true},
        // A table from a file may be out of order: the new item goes in front of the
        // first item that sorts after it.
        AddCase{"UnsortedTable",
                {{u"T000", u"t"}, {u"C000", u"c"}},
                {Typed{u"M1", u"m"}},
                {},
                {u"M001-m           ", u"T000-t", u"C000-c"},
                {},
                true}),
    [](const ::testing::TestParamInfo<AddCase>& testInfo) { return testInfo.param.name; });

TEST_F(CommentWindowTest, ChangeKeepsTheLockedKey) {
  list = ListOf({{u"M001", u"abc         "}, {u"M002", u"def         "}});
  dialog.attempts.push_back(Typed{u"T7F", u"xyz"});  // the locked box ignores typing

  // The typed key is ignored in favour of the selected item's; the call returns 0 here, and -1
  // when cancelled, as shown below.
  EXPECT_EQ(ChangeComment(list, 0, modified, dialog, port), 0);

  ASSERT_EQ(dialog.openings.size(), 1u);
  EXPECT_EQ(dialog.openings[0].Io, u"M001");
  EXPECT_EQ(dialog.openings[0].Comment, u"abc         ");
  EXPECT_TRUE(dialog.openings[0].IoLocked);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"M001-xyz         ", "M002-def         "}));
  EXPECT_TRUE(modified);
  EXPECT_TRUE(port.messages().empty());
}

// given a comment read from a file that keeps bytes standing for no character, then
// the list and the Change dialog show them as marks; the double-byte code's mark is
// full-width, so OK refuses it until it is typed over, as for a kanji.
TEST_F(CommentWindowTest, KeptBytesShowAsMarksAndAreTypedOver) {
  // The decoded text keeps two spots with no character, which the list shows as 〓 and ?.
  const std::u16string kept = DecodeCp932(
      "AB\x85\xE2"
      "CD\xA0"
      "EFGHI");
  list = ListOf({{u"M001", kept}});
  EXPECT_EQ(Items(list), (std::vector<std::string>{"M001-AB〓CD?EFGHI"}));
  // The first OK resubmits the full-width mark and is refused; the second replaces it with ".."
  // and is stored.
  dialog.attempts.push_back(Typed{u"", u"AB〓CD?EFGHI"});
  dialog.attempts.push_back(Typed{u"", u"AB..CD?EFGHI"});

  EXPECT_EQ(ChangeComment(list, 0, modified, dialog, port), 0);

  ASSERT_EQ(dialog.openings.size(), 1u);
  EXPECT_EQ(dialog.openings[0].Comment, u"AB〓CD?EFGHI");
  EXPECT_EQ(port.messages(), (std::vector<std::u16string>{kMsgFullWidthRefused}));
  // "AB..CD?EFGHI" is already 12 characters, so no padding is added.
  EXPECT_EQ(Items(list), (std::vector<std::string>{"M001-AB..CD?EFGHI"}));
}

TEST_F(CommentWindowTest, ChangeCancelledLeavesItem) {
  list = ListOf({{u"M001", u"abc         "}});
  dialog.attempts.push_back(std::nullopt);
  EXPECT_EQ(ChangeComment(list, 0, modified, dialog, port), -1);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"M001-abc         "}));
  EXPECT_FALSE(modified);
}

TEST_F(CommentWindowTest, DeleteRemovesSelected) {
  list = ListOf({{u"M001", u"a"}, {u"M002", u"b"}});
  // Deletes by index, here the second item, without asking first.
  EXPECT_TRUE(DeleteComment(list, 1, modified, port));
  EXPECT_EQ(Items(list), (std::vector<std::string>{"M001-a"}));
  EXPECT_TRUE(modified);
  EXPECT_TRUE(port.messages().empty());
}

TEST_F(CommentWindowTest, ClearAllAfterOkEmptiesAndCloseGivesZero) {
  LadderProgram program;
  program.Comments[0] = {u"M001", u"a"};
  program.Comments[1] = {u"M002", u"b"};
  program.CommentCount = 2;
  // The list is loaded from the table's two entries.
  FillCommentList(program, list);

  // No answer is queued, and clearing goes ahead after the OK/Cancel warning.
  EXPECT_TRUE(ClearAllComments(list, modified, port));
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(ToUtf8(port.log[0].text), ToUtf8(u"全コメントを消去します。"));
  EXPECT_EQ(port.log[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(modified);

  // Closing stores the now-empty list, leaving the table count at 0.
  EXPECT_TRUE(CloseCommentWindow(list, program, port));
  EXPECT_EQ(program.CommentCount, 0);
}

TEST_F(CommentWindowTest, ClearAllCancelledKeepsList) {
  list = ListOf({{u"M001", u"a"}});
  // Cancel leaves the list and the modified flag unchanged.
  port.answers.push_back(Answer::Cancel);
  EXPECT_FALSE(ClearAllComments(list, modified, port));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FALSE(modified);
}

// Given an empty list or no selection, each command only says why.
TEST_F(CommentWindowTest, RefusalsOnEmptyListOrNoSelection) {
  const std::u16string none = u"コメントはありません。";
  const struct {
    const char* name;
    std::vector<CommentEntry> entries;
    int selected;
    int command;  // 0 Change, 1 Delete, 2 Clear all
    std::u16string message;
  } cases[] = {
      {"ChangeEmpty", {}, -1, 0, none},
      {"DeleteEmpty", {}, -1, 1, none},
      {"ClearEmpty", {}, -1, 2, none},
      {"ChangeNoSelection", {{u"M001", u"a"}}, -1, 0, u"変更対象を選択してください。"},
      {"DeleteNoSelection", {{u"M001", u"a"}}, -1, 1, u"削除対象を選択してください。"},
      {"DeleteSelectionPastEnd", {{u"M001", u"a"}}, 1, 1, u"削除対象を選択してください。"},
  };
  // Each case gets its own port, dialog and list, so one case's log cannot satisfy another's
  // check.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUserPort casePort;
    ScriptedCommentDialog caseDialog(casePort);
    CommentList caseList = ListOf(c.entries);
    bool caseModified = false;
    if (c.command == 0) ChangeComment(caseList, c.selected, caseModified, caseDialog, casePort);
    if (c.command == 1) DeleteComment(caseList, c.selected, caseModified, casePort);
    if (c.command == 2) ClearAllComments(caseList, caseModified, casePort);
    EXPECT_EQ(Utf8(casePort.messages()), Utf8({c.message}));
    // Each refusal is a warning, shown before any dialog opens; a selection past the end counts as
    // no selection.
    EXPECT_EQ(casePort.log[0].icon, Icon::Warning);
    EXPECT_EQ(caseList.Count(), static_cast<int>(c.entries.size()));
    EXPECT_FALSE(caseModified);
    EXPECT_TRUE(caseDialog.openings.empty());
  }
}

TEST_F(CommentWindowTest, SpecialCommentsReplaceEveryS) {
  list = ListOf(
      {{u"C001", u"c"}, {u"M001", u"m"}, {u"S005", u"user"}, {u"S01F", u"mine"}, {u"T001", u"t"}});
  // Every existing S item, including the user's S005 and S01F, is removed, and the fixed eight are
  // inserted between the M and T items.
  AddSpecialComments(list);
  std::vector<std::u16string> expected = {u"C001-c", u"M001-m"};
  expected.insert(expected.end(), kSpecialItems.begin(), kSpecialItems.end());
  expected.push_back(u"T001-t");
  EXPECT_EQ(Items(list), Utf8(expected));

  // A second run drops the eight it added earlier and inserts them again, so the list is
  // unchanged.
  AddSpecialComments(list);  // a second run gives the same eight S items
  EXPECT_EQ(Items(list), Utf8(expected));
  // Adding the special comments leaves the modified flag untouched.
  EXPECT_FALSE(modified);
}

TEST(CommentTableTest, FillKeepsTableOrderAndStoreRebuildsIt) {
  LadderProgram program;
  program.Comments[0] = {u"T000", u"t"};
  program.Comments[1] = {u"M1", u""};  // a short key from a damaged file
  program.Comments[2] = {u"C000", u"c           "};
  program.Comments[3] = {u"ZZZZ", u"beyond the count"};
  program.CommentCount = 3;

  CommentList list;
  list.Append({u"X000", u"stale"});
  // Fill replaces the list's contents with only the first CommentCount slots, in table order; the
  // stale X000 item is gone and slot 3 is ignored.
  FillCommentList(program, list);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"T000-t", "M1-", "C000-c           "}));

  LadderProgram stored;
  // Storing writes the items back unchanged, including the short key and the empty comment, and
  // sets the count to 3.
  ASSERT_TRUE(StoreCommentList(list, stored));
  EXPECT_EQ(stored.CommentCount, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stored.Comments[i], program.Comments[i]) << i;
}

TEST(CommentTableTest, DamagedCountFillsNothingOutsideTable) {
  LadderProgram program;
  CommentList list;
  program.CommentCount = -5;
  // A negative count fills nothing, and a count above the table size is limited to kCommentSlots.
  FillCommentList(program, list);
  EXPECT_TRUE(list.Empty());
  program.CommentCount = 32767;
  FillCommentList(program, list);
  EXPECT_EQ(list.Count(), kCommentSlots);
}

// Given more items than the table's 2433 slots, then closing is refused with a
// message, the table keeps its entries, and the window stays open.
TEST(CommentTableTest, CloseRefusesListLongerThanTable) {
  LadderProgram program;
  program.Comments[0] = {u"M001", u"kept"};
  program.CommentCount = 1;
  CommentList list;
  // Running i from 0 through kCommentSlots gives one item more than the table holds.
  for (int i = 0; i <= kCommentSlots; ++i) {
    const std::u16string hex = u"0123456789ABCDEF";
    // The key is "M" plus i's low twelve bits in hex; for example, i = 2432 = 0x980 gives M980.
    list.Append({std::u16string{u'M', hex[(i >> 8) & 15], hex[(i >> 4) & 15], hex[i & 15]}, u"x"});
  }
  ScriptedUserPort port;
  // Refused: the table keeps its one entry and the list is not stored.
  EXPECT_FALSE(CloseCommentWindow(list, program, port));
  EXPECT_EQ(Utf8(port.messages()), Utf8({u"コメントの数が2433を超えているため、保存できません。"
                                         u"コメントを削除してから閉じてください。"}));
  EXPECT_EQ(program.CommentCount, 1);
  EXPECT_EQ(program.Comments[0], (CommentEntry{u"M001", u"kept"}));

  list.RemoveAt(list.Count() - 1);  // exactly 2433 fit
  EXPECT_TRUE(CloseCommentWindow(list, program, port));
  EXPECT_EQ(program.CommentCount, kCommentSlots);
  // The last stored key comes from i = 2432, which is M980.
  EXPECT_EQ(program.Comments[kCommentSlots - 1].Key, u"M980");
}

}  // namespace
}  // namespace tavrin
