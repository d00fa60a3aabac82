// Comment export and import: the comment file written from the window's list, and
// the pairs of a comment file read back into it, with every failure message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "base/text_file.h"
#include "comments/comment_commands.h"
#include "comments/comment_export.h"
#include "comments/comment_import.h"
#include "comments/comment_list.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// These are compared exactly against what the scripted port logs for each dialog; kReadError is
// the message that ends every unreadable or malformed import.
const std::u16string kExportTitle = u"Tavrin [ I/Oｺﾒﾝﾄをﾌｧｲﾙへ書込(ｴｸｽﾎﾟｰﾄ) ]";
const std::u16string kImportTitle = u"Tavrin [ I/Oｺﾒﾝﾄをﾌｧｲﾙから追加読込(ｲﾝﾎﾟｰﾄ) ]";
const std::u16string kFilter = u"CSV形式(*.csv)|*.csv|すべてのﾌｧｲﾙ(*.*)|*.*";
const std::u16string kReadError =
    u"ファイルがこわれているか、コメントファイルでないため、インポートを打ち切ります。";

// Item texts read as KEY-comment and are turned into UTF-8 so that a failing comparison prints
// readable strings; Utf8 below does the same for message lists.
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

// Builds the expected file bytes in code page 932; if encoding fails, the test fails here rather
// than at a later byte comparison.
std::string Cp932(std::u16string_view text) {
  std::string bytes;
  EXPECT_TRUE(EncodeCp932(text, bytes));
  return bytes;
}

// Remembers the name the save dialog proposes, which the scripted port drops.
class NamingPort : public ScriptedUserPort {
 public:
  // Records the proposed name, then defers to the scripted port so the queued path is still what
  // the dialog returns.
  std::u16string chooseSavePath(const std::u16string& title, const std::u16string& filter,
                                const std::u16string& initialName) override {
    proposed.push_back(initialName);
    return ScriptedUserPort::chooseSavePath(title, filter, initialName);
  }
  // One entry per save dialog, in the order the dialogs were opened.
  std::vector<std::u16string> proposed;
};

// Each test gets a fresh folder, port and empty list, so queued paths and logs never carry over
// between tests.
class ExportTest : public ::testing::Test {
 protected:
  TempDir dir;
  NamingPort port;
  CommentList list;
};

TEST_F(ExportTest, WritesTrimmedPairsInListOrder) {
  // The comment carries trailing blanks and the next key and comment carry blanks on both sides,
  // so the file check shows that both fields are trimmed.
  list.Append({u"M001", u"abc         "});
  list.Append({u" T1 ", u"  two words "});
  // Adds the eight special S items, which the file shows after the user's two pairs, so the file
  // follows list order.
  AddSpecialComments(list);
  const std::u16string path = dir.file("out.csv");
  // The queued path is the answer the save dialog gives.
  port.texts.push_back(path);

  // The program path only shapes the proposed file name; the written file is the one chosen in the
  // dialog.
  EXPECT_TRUE(ExportComments(list, u"/home/user/motor.lad", port));

  // A successful export logs only the save dialog, with no message afterwards.
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].kind, ScriptedUserPort::Kind::SaveDialog);
  EXPECT_EQ(ToUtf8(port.log[0].text), ToUtf8(kExportTitle));
  EXPECT_EQ(ToUtf8(port.log[0].detail), ToUtf8(kFilter));
  // The proposed name keeps the program's folder and base name and swaps .lad for .csv.
  EXPECT_EQ(port.proposed, std::vector<std::u16string>{u"/home/user/motor.csv"});
  // One key,comment line per item, CRLF after each, blanks trimmed from both fields, all encoded
  // in code page 932.
  EXPECT_EQ(ReadBytes(path), Cp932(u"M001,abc\r\n"
                                   u"T1,two words\r\n"
                                   u"S000,ﾀｲﾏｷｼﾞｭﾝCLK\r\n"
                                   u"S010,1ｽｷｬﾝﾊﾝﾃﾝ\r\n"
                                   u"S011,10ｽｷｬﾝﾊﾝﾃﾝ\r\n"
                                   u"S012,100ｽｷｬﾝﾊﾝﾃﾝ\r\n"
                                   u"S013,1000ｽｷｬﾝﾊﾝﾃﾝ\r\n"
                                   u"S014,10E4ｽｷｬﾝﾊﾝﾃﾝ\r\n"
                                   u"S01E,ｳﾝﾃﾝ1ｽｷｬﾝON\r\n"
                                   u"S01F,ｼﾞｮｳｼﾞON\r\n"));
  // Half-width katakana take one byte each in the file.
  EXPECT_NE(ReadBytes(path).find("S01F,\xBC\xDE\xAE\xB3\xBC\xDEON\r\n"), std::string::npos);
  EXPECT_TRUE(port.messages().empty());
}

// An empty list still counts as a successful export and leaves the chosen file at zero bytes
// rather than keeping its old line.
TEST_F(ExportTest, EmptyListTruncatesToLengthZero) {
  const std::u16string path = dir.file("old.csv");
  WriteBytes(path, "M001,old\r\n");
  port.texts.push_back(path);
  EXPECT_TRUE(ExportComments(list, u"未定義.lad", port));
  EXPECT_EQ(port.proposed, std::vector<std::u16string>{u"未定義.csv"});
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_TRUE(port.messages().empty());
}

TEST_F(ExportTest, CancelledWritesNothing) {
  list.Append({u"M001", u"abc"});
  // With no path queued the save dialog ends cancelled: the export returns false and the dialog is
  // the only exchange.
  EXPECT_FALSE(ExportComments(list, u"未定義.lad", port));
  EXPECT_EQ(port.log.size(), 1u);
}

TEST_F(ExportTest, UnwritablePathReportsAndKeepsOldFile) {
  list.Append({u"M001", u"abc"});
  // One case names a path under a missing folder and the other a path that is itself a folder;
  // both must fail with the same single save-error message.
  const struct {
    const char* name;
    std::u16string path;
  } cases[] = {
      {"MissingFolder", dir.file("no/such/folder/out.csv")},
      {"Folder", dir.file("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NamingPort casePort;
    casePort.texts.push_back(c.path);
    EXPECT_FALSE(ExportComments(list, u"未定義.lad", casePort));
    EXPECT_EQ(Utf8(casePort.messages()), Utf8({u"コメント保存中に異常が発生しました。"}));
  }
}

// Export then import through the same file gives back an equal list: comments trimmed on export
// are padded again on import, and out-of-range M800 survives both ways.
TEST(ExportImportTest, RoundTripGivesSameList) {
  TempDir dir;
  CommentList list;
  list.Append({u"C07F", u"counter     "});
  list.Append({u"M001", u"abc         "});
  list.Append({u"M800", u"out of range"});
  AddSpecialComments(list);
  ScriptedUserPort port;
  const std::u16string path = dir.file("round.csv");
  // The same path is queued twice, first for the save dialog and then for the open dialog.
  port.texts = {path, path};
  ASSERT_TRUE(ExportComments(list, u"未定義.lad", port));

  CommentList back;
  bool modified = false;
  // The import returns how many pairs it took, here one for every item exported.
  EXPECT_EQ(ImportComments(back, modified, port), list.Count());
  EXPECT_EQ(Items(back), Items(list));
  EXPECT_TRUE(modified);
  EXPECT_TRUE(port.messages().empty());
  // Two exchanges, the save dialog and then the open dialog, and no message from either side.
  ASSERT_EQ(port.log.size(), 2u);
  EXPECT_EQ(port.log[1].kind, ScriptedUserPort::Kind::OpenDialog);
  EXPECT_EQ(ToUtf8(port.log[1].text), ToUtf8(kImportTitle));
  EXPECT_EQ(ToUtf8(port.log[1].detail), ToUtf8(kFilter));
}

// Describes one import into the two-item list set up in the test below; the answers are consumed
// in order by any questions the import asks.
struct ImportCase {
  const char* name;
  int taken;          // pairs taken in
  std::string bytes;  // the file as it lies on disk
  std::vector<Answer> answers;
  std::vector<std::u16string> items;     // the list afterwards
  std::vector<std::u16string> messages;  // every message and question, in order
};

class ImportTest : public ::testing::TestWithParam<ImportCase> {};

// Given a list holding M00F and S000, then the file's pairs go in at their places.
TEST_P(ImportTest, ListAndMessages) {
  const ImportCase& c = GetParam();
  TempDir dir;
  const std::u16string path = dir.file("in.csv");
  WriteBytes(path, c.bytes);
  ScriptedUserPort port;
  port.answers.assign(c.answers.begin(), c.answers.end());
  CommentList list;
  list.Append({u"M00F", u"before      "});
  list.Append({u"S000", u"clock       "});
  bool modified = false;

  // Reads the file directly with no dialog and returns the number of pairs placed in the list.
  const int taken = ImportCommentFile(path, list, modified, port);

  EXPECT_EQ(Items(list), Utf8(c.items));
  EXPECT_EQ(Utf8(port.messages()), Utf8(c.messages));
  EXPECT_EQ(taken, c.taken);
  // The modified flag is set exactly when at least one pair was taken.
  EXPECT_EQ(modified, c.taken > 0);
}

// Item texts of the two entries already in the list, with comments padded to 12 columns ("before"
// plus six blanks).
const std::u16string kM00F = u"M00F-before      ";
const std::u16string kS000 = u"S000-clock       ";

// Numbers are normalised to a letter and three upper-case hex digits (m1 becomes M001, S0 becomes
// S000). A new key goes in front of the first item that sorts after it (M001 before M00F, M800
// between M00F and S000, S01F at the end), and a repeated key replaces its item in place. A
// failing line stops the import with one message, keeping the pairs taken before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportTest,
    ::testing::Values(
        ImportCase{"LowerCaseNumberNoQuestion",
                   1,
                   "m1,abc\r\n",
                   {},
                   {u"M001-abc         ", kM00F, kS000},
                   {}},
        ImportCase{"NoFinalLineEnd", 1, "M1,abc", {}, {u"M001-abc         ", kM00F, kS000}, {}},
        ImportCase{"TrailingEmptyLines",
                   1,
                   "M1,abc\r\n\r\n  \r\n",
                   {},
                   {u"M001-abc         ", kM00F, kS000},
                   {}},
        ImportCase{"LoneLineFeeds",
                   2,
                   "M1,a\nM2,b\n",
                   {},
                   {u"M001-a           ", u"M002-b           ", kM00F, kS000},
                   {}},
        ImportCase{"SpecialTextPaddedAgain",
                   1,
                   "S01F,\xBC\xDE\xAE\xB3\xBC\xDEON\r\n",
                   {},
                   {kM00F, kS000, u"S01F-ｼﾞｮｳｼﾞON    "},
                   {}},
        ImportCase{"HalfWidthKatakanaInCp932",
                   1,
                   "M1,\xB1\xB2\xB3\r\n",
                   {},
                   {u"M001-ｱｲｳ         ", kM00F, kS000},
                   {}},
        ImportCase{"ReplacesSameNumber", 1, "S0,new\r\n", {}, {kM00F, u"S000-new         "}, {}},
        ImportCase{
            "OutOfRangeImported", 1, "M800,far\r\n", {}, {kM00F, u"M800-far         ", kS000}, {}},
        ImportCase{"LeadingBlanksSkipped",
                   1,
                   "  M1,   abc  \r\n",
                   {},
                   {u"M001-abc         ", kM00F, kS000},
                   {}},
        ImportCase{"QuotedFieldsHoldCommas",
                   2,
                   "\"M1\",\"a,b\"\r\n\"M2\" , \"c\"\r\n",
                   {},
                   {u"M001-a,b         ", u"M002-c           ", kM00F, kS000},
                   {}},
        ImportCase{"EmptyCommentsSkipped",
                   1,
                   "M1,\r\nM2,  \r\nM3,\"\"\r\nXX,\r\nM4,d\r\n",
                   {},
                   {u"M004-d           ", kM00F, kS000},
                   {}},
        ImportCase{"LongCommentAnsweredYes",
                   1,
                   "M1,abcdefghijklmno\r\n",
                   {Answer::Yes},
                   {u"M001-abcdefghijkl", kM00F, kS000},
                   {u"'abcdefghijkl'としてもよいですか。"}},
        ImportCase{"LongCommentAnsweredNo",
                   1,
                   "M1,ok\r\nM2,abcdefghijklmno\r\nM3,never\r\n",
                   {Answer::No},
                   {u"M001-ok          ", kM00F, kS000},
                   {u"'abcdefghijkl'としてもよいですか。",
                    u"Ｉ／Ｏ番号 M002 のコメントが規定外であるため、インポートを打ち切ります。"}},
        ImportCase{"KanjiComment",
                   1,
                   "M1,ok\r\nM2,\x8A\xBF\x8E\x9A\r\n",
                   {},
                   {u"M001-ok          ", kM00F, kS000},
                   {u"全角文字は入力できません。",
                    u"Ｉ／Ｏ番号 M002 のコメントが規定外であるため、インポートを打ち切ります。"}},
        ImportCase{"CommaInCommentSplitsPairs",
                   1,
                   "M1,a,b\r\nM2,c\r\n",
                   {},
                   {u"M001-a           ", kM00F, kS000},
                   {u"規定外のＩ／Ｏ番号 b があるため、インポートを打ち切ります。"}},
        ImportCase{"BadIoNumberStops",
                   1,
                   "M1,a\r\n  X1  ,b\r\nM3,c\r\n",
                   {},
                   {u"M001-a           ", kM00F, kS000},
                   {u"規定外のＩ／Ｏ番号 X1 があるため、インポートを打ち切ります。"}},
        ImportCase{"FinalNumberWithoutComment",
                   1,
                   "M1,a\r\nM2\r\n",
                   {},
                   {u"M001-a           ", kM00F, kS000},
                   {kReadError}},
        ImportCase{"UnclosedQuote",
                   1,
                   "M1,a\r\nM2,\"b\r\nM3,c\"\r\n",
                   {},
                   {u"M001-a           ", kM00F, kS000},
                   {kReadError}},
        ImportCase{"TextAfterClosingQuote", 0, "M1,\"a\"b\r\n", {}, {kM00F, kS000}, {kReadError}},
        ImportCase{"TrailingCommaOpensField",
                   1,
                   "M1,a,\r\n",
                   {},
                   {u"M001-a           ", kM00F, kS000},
                   {kReadError}},
        ImportCase{"EmptyFile", 0, "", {}, {kM00F, kS000}, {u"コメントデータがありません。"}}),
    [](const ::testing::TestParamInfo<ImportCase>& testInfo) { return testInfo.param.name; });

TEST(ImportLimitTest, ReadsAtMost2432Pairs) {
  // Pairs M000 to M9C3: the 2433rd pair and everything after it are never read,
  // so the bad pair after them stays unseen.
  std::string bytes;
  // Five bytes are needed, "M", three hex digits and the terminator, and every i below 2500
  // (0x9C4) prints as three digits.
  char key[8];
  // 2500 pairs, more than the import will read.
  for (int i = 0; i < 2500; ++i) {
    std::snprintf(key, sizeof key, "M%03X", i);
    bytes += std::string(key) + ",c\r\n";
  }
  // A bad line placed after every valid pair, so any error message would show that reading went
  // past the limit.
  bytes += "BAD,c\r\n";
  const struct {
    const char* name;
    std::string prefix;
    int taken;
    const char* last;
  } cases[] = {
      {"AllTaken", "", 2432, "M97F-c           "},
      {"SkippedPairCounts", "M000,\r\n", 2431, "M97E-c           "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::u16string path = dir.file("many.csv");
    WriteBytes(path, c.prefix + bytes);
    ScriptedUserPort port;
    CommentList list;
    bool modified = false;
    EXPECT_EQ(ImportCommentFile(path, list, modified, port), c.taken);
    EXPECT_EQ(list.Count(), c.taken);
    // The last item shows exactly where reading stopped.
    EXPECT_EQ(ToUtf8(list.ItemText(list.Count() - 1)), c.last);
    // No message: reaching the limit is silent and the bad line is never read.
    EXPECT_TRUE(port.messages().empty());
  }
}

TEST(ImportFailureTest, UnreadableFileOrCancel) {
  TempDir dir;
  const struct {
    const char* name;
    std::u16string path;
    std::vector<std::u16string> messages;
  } cases[] = {
      {"Missing", dir.file("missing.csv"), {kReadError}},
      {"Folder", dir.file(""), {kReadError}},
      {"Cancelled", u"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUserPort port;
    port.texts.push_back(c.path);
    CommentList list;
    list.Append({u"M001", u"kept"});
    bool modified = false;
    // In every case nothing is taken, the existing item is left as it was, and the modified flag
    // stays clear.
    EXPECT_EQ(ImportComments(list, modified, port), 0);
    EXPECT_EQ(Utf8(port.messages()), Utf8(c.messages));
    EXPECT_EQ(Items(list), std::vector<std::string>{"M001-kept"});
    EXPECT_FALSE(modified);
  }
}

}  // namespace
}  // namespace tavrin
