// Finding and reading tavrin.hlp, and the messages for a file that is missing,
// unreadable or damaged.

#include "help/help_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/text.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// The smallest file that loads: the header line, the contents topic, and one body line.
constexpr char kGoodFile[] = "%tavrin-help 1\n# 目次 {#contents}\n本文\n";

TEST(HelpFileTest, LooksBesideTheExecutableThenInTheDataFolder) {
  // The second place is share/tavrin under the folder that holds the given one: "/opt/tavrin/bin"
  // gives "/opt/tavrin/share", and ".../src/ui" gives ".../src/share". Non-ASCII folder names pass
  // through unchanged.
  EXPECT_EQ(HelpFileCandidates(u"/opt/tavrin/bin"),
            (std::vector<std::u16string>{u"/opt/tavrin/bin/tavrin.hlp",
                                         u"/opt/tavrin/share/tavrin/tavrin.hlp"}));
  EXPECT_EQ(HelpFileCandidates(u"/home/利用者/ビルド/src/ui"),
            (std::vector<std::u16string>{u"/home/利用者/ビルド/src/ui/tavrin.hlp",
                                         u"/home/利用者/ビルド/src/share/tavrin/tavrin.hlp"}));
}

// Candidates are tried in order; a missing one is skipped without an error.
TEST(HelpFileTest, TheFirstPlaceThatHoldsTheFileIsRead) {
  TempDir dir;
  const std::u16string beside = dir.file("ヘルプ.hlp");
  const std::u16string installed = dir.file("installed.hlp");
  WriteBytes(installed, kGoodFile);

  HelpLoadResult result = LoadHelpFile({beside, installed});
  EXPECT_EQ(result.Status, HelpLoadStatus::Ok);
  EXPECT_EQ(result.Path, installed);
  ASSERT_EQ(result.Document.Topics.size(), 1u);
  EXPECT_EQ(result.Document.Topics[0].Title, u"目次");
  // A message is only for failures: an Ok load gives the empty string.
  EXPECT_EQ(HelpLoadMessage(result), u"");

  // Once the first candidate exists it wins, though the second is still there.
  WriteBytes(beside, "%tavrin-help 1\n# 横 {#contents}\n");
  result = LoadHelpFile({beside, installed});
  EXPECT_EQ(result.Path, beside);
  EXPECT_EQ(result.Document.Topics[0].Title, u"横");
}

// Missing lists every candidate looked at, one per CRLF-separated line, in the order given.
TEST(HelpFileTest, MissingFileNamesEveryPlaceLookedAt) {
  TempDir dir;
  const HelpLoadResult result = LoadHelpFile({dir.file("a/tavrin.hlp"), dir.file("b/tavrin.hlp")});
  EXPECT_EQ(result.Status, HelpLoadStatus::Missing);
  EXPECT_EQ(HelpLoadMessage(result),
            u"ヘルプファイル tavrin.hlp が見つかりません。\r\n次の場所を探しました。\r\n" +
                dir.file("a/tavrin.hlp") + u"\r\n" + dir.file("b/tavrin.hlp"));
}

// A directory at a candidate path is Unreadable, with a detail that says it is no file, rather
// than Missing.
TEST(HelpFileTest, AFolderOrAnUnreadableFileIsRefused) {
  TempDir dir;
  const std::u16string folder = dir.file("tavrin.hlp");
  std::filesystem::create_directory(dir.path() / "tavrin.hlp");
  HelpLoadResult result = LoadHelpFile({folder, dir.file("other.hlp")});
  EXPECT_EQ(result.Status, HelpLoadStatus::Unreadable);
  EXPECT_EQ(HelpLoadMessage(result),
            u"ヘルプファイルを読み込めません。\r\n" + folder + u"\r\n（ファイルではありません）");

  if (geteuid() == 0) GTEST_SKIP() << "root reads files without read permission";
  const std::u16string locked = dir.file("locked.hlp");
  WriteBytes(locked, kGoodFile);
  // With no permission bits the open fails for any user but root, which the skip above rules out.
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  result = LoadHelpFile({locked});
  EXPECT_EQ(result.Status, HelpLoadStatus::Unreadable);
  EXPECT_EQ(HelpLoadMessage(result),
            u"ヘルプファイルを読み込めません。\r\n" + locked +
                u"\r\n（読み込む権限がないか、読み込み中に異常が発生しました）");
}

// Malformed always comes back with no topics. The detail starts with "N行目：" when the fault has a
// line. A fault of the whole file, such as a missing contents topic, gives the reason alone.
TEST(HelpFileTest, DamagedFileNamesTheLineAndTheFault) {
  TempDir dir;
  const std::u16string path = dir.file("tavrin.hlp");
  struct Case {
    std::string bytes;
    std::u16string detail;
  };
  const Case cases[] = {
      // A file in code page 932 is not UTF-8: the line of its first such byte.
      {"%tavrin-help 1\n# \x96\xda\x8e\x9f {#contents}\n",
       u"2行目：UTF-8 の文字として読めないバイトがあります"},
      {"%tavrin-help 1\n# ok {#contents}\n\xed\xa0\x80\n",
       u"3行目：UTF-8 の文字として読めないバイトがあります"},
      {"%tavrin-help 1\n# ok {#contents}\n\xc0\xaf\n",
       u"3行目：UTF-8 の文字として読めないバイトがあります"},
      {"%tavrin-help 1\n# ok {#contents}\n\xe3\x81",
       u"3行目：UTF-8 の文字として読めないバイトがあります"},
      {"#TYPE=LAD0\r\n", u"1行目：先頭の行が「%tavrin-help 1」ではありません"},
      {"%tavrin-help 1\n# 別 {#other}\n", u"目次のトピック {#contents} がありません"},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    const HelpLoadResult result = LoadHelpFile({path});
    EXPECT_EQ(result.Status, HelpLoadStatus::Malformed);
    EXPECT_TRUE(result.Document.Topics.empty());
    EXPECT_EQ(HelpLoadMessage(result),
              u"ファイルが壊れているか、ヘルプファイルではありません。\r\n" + path + u"\r\n（" +
                  c.detail + u"）")
        << c.bytes;
  }
}

// 5u << 20 is 5 MiB of line ends, over the 4MB limit. The size alone makes it Unreadable, not
// Malformed, though every line would parse.
TEST(HelpFileTest, AFileFarLargerThanAnyHelpFileIsNotRead) {
  TempDir dir;
  const std::u16string path = dir.file("tavrin.hlp");
  WriteBytes(path, kGoodFile + std::string(5u << 20, '\n'));
  const HelpLoadResult result = LoadHelpFile({path});
  EXPECT_EQ(result.Status, HelpLoadStatus::Unreadable);
  EXPECT_EQ(result.Error.Reason, u"ヘルプファイルとしては大きすぎます（4MB まで）");
}

}  // namespace
}  // namespace tavrin
