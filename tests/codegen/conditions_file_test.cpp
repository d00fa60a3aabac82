/*
 * Tests saving conversion conditions to a checksummed cp932 file and loading them back.
 * DefaultFileBytes gives the exact bytes the defaults must produce. The tests compare saved files
 * against it, feed damaged copies of it to the loader, or write it as an old file that a failed
 * save must leave untouched. Loads start from Changed() so that a load which kept the earlier
 * values would show. The Reporting variants are checked through a ScriptedUserPort, whose log
 * records each message and its icon in call order.
 */
#include "codegen/conditions_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/scripted_user_port.h"
#include "base/text_file.h"
#include "codegen/conversion_conditions.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The defaults as the file holds them: cp932, CR LF, the sum of lines 1 to 12.
std::string DefaultFileBytes() {
  std::string bytes;
  // An encoding failure is reported by the EXPECT without stopping the calling test.
  EXPECT_TRUE(EncodeCp932(
      u"#TYPE=CDT0\r\nZ80ｱｾﾝﾌﾞﾘ言語\r\n0000H\r\nL_\r\n10\r\n1\r\nEQU\r\n:\r\n;\r\nなし\r\n\r\n"
      u"#END\r\n#SUM=3259\r\n",
      bytes));
  return bytes;
}

ConversionConditions Changed() {
  ConversionConditions c;
  c.Mpu = u"C言語";
  c.Work = u"8000H";
  c.RsvLbl = u"なし";
  c.LblFld = u"16";
  c.OptLad = u"0";
  c.Equ = u"equ";
  c.Lbl = u"なし";
  c.Cmnt1 = u"/*";
  c.Cmnt2 = u"*/";
  c.Memo = u"";
  return c;
}

TEST(ConditionsFileTest, DefaultsAreWrittenWithChecksum3259) {
  TempDir dir;
  const auto path = dir.file("default.cdt");
  ASSERT_TRUE(SaveConditionsFile(path, ConversionConditions()));
  // The comparison is byte for byte, so field order, CR LF endings and the sum line must all
  // match.
  EXPECT_EQ(ReadBytes(path), DefaultFileBytes());
}

TEST(ConditionsFileTest, RoundTripKeepsEveryTextAsStored) {
  TempDir dir;
  const auto path = dir.file("changed.cdt");
  ASSERT_TRUE(SaveConditionsFile(path, Changed()));
  ConversionConditions read;
  ASSERT_TRUE(LoadConditionsFile(path, read));
  EXPECT_EQ(read, Changed());
  // The word is kept as stored rather than read as empty, and an empty Memo comes back as an empty
  // text.
  EXPECT_EQ(read.RsvLbl, u"なし");
  EXPECT_EQ(read.Memo, u"");
}

TEST(ConditionsFileTest, DefaultFileLoadsAndLinesAfterTheSumAreIgnored) {
  TempDir dir;
  const auto path = dir.file("default.cdt");
  // Bytes appended after the sum line show that reading stops at the sum.
  WriteBytes(path, DefaultFileBytes() + "garbage\r\n");
  ConversionConditions read = Changed();
  EXPECT_TRUE(LoadConditionsFile(path, read));
  EXPECT_EQ(read, ConversionConditions());
}

// Given a damaged file, then the conditions held before are lost: the defaults stand.
TEST(ConditionsFileTest, DamagedFilesEndInTheDefaults) {
  const std::string good = DefaultFileBytes();
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string bytes = good;
    // `from` must occur in good; otherwise find gives npos and replace throws.
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  std::string eleven;  // type line and ten fields, then the file ends
  // Counting newlines stops the copy right after the eleventh CR LF, which cuts off the end line
  // and the sum line.
  for (int i = 0, lines = 0; lines < 11; ++i) {
    eleven += good[i];
    if (good[i] == '\n') ++lines;
  }
  // Each case must fail for one reason only. Changing '0' to '1' in 0000H raises the byte sum by
  // one while 3259 stays. In the ladder case, '1' becomes '3', which raises the sum by two, and
  // the sum is set to 3261 to match, so only the out-of-range flag is left to reject. Its second
  // replace uses offsets found in good, which still hold because the first swap keeps the length.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"eleven lines", eleven},
      {"sum one more", replaced("#SUM=3259", "#SUM=3260")},
      {"sum one less", replaced("#SUM=3259", "#SUM=3258")},
      {"field changed, sum not", replaced("0000H", "0001H")},
      {"wrong type line", replaced("CDT0", "CDT1")},
      {"no end line", replaced("#END", "#EN")},
      {"no sum line", good.substr(0, good.find("#SUM="))},
      {"sum without digits", replaced("#SUM=3259", "#SUM=")},
      {"empty file", ""},
      {"ladder flag 3",
       replaced("\r\n1\r\nEQU", "\r\n3\r\nEQU").replace(good.find("3259"), 4, "3261")},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const auto path = dir.file("bad.cdt");
    WriteBytes(path, c.bytes);
    // Starting from non-default values shows that a failed load resets to the defaults rather than
    // keeping what was there.
    ConversionConditions read = Changed();
    EXPECT_FALSE(LoadConditionsFile(path, read)) << c.what;
    EXPECT_EQ(read, ConversionConditions()) << c.what;
  }
}

TEST(ConditionsFileTest, MissingFileIsRejectedWithTheWarning) {
  TempDir dir;
  ScriptedUserPort port;
  ConversionConditions read = Changed();
  // A file that does not exist fails the load, resets the conditions and gives exactly one
  // warning.
  EXPECT_FALSE(LoadConditionsReporting(dir.file("none.cdt"), read, port));
  EXPECT_EQ(read, ConversionConditions());
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text,
            u"ファイルが壊れているか、変換条件ファイルではありません。\r\n"
            u"（変換条件をリセットしました。必要に応じて、再設定または再読込してください。）");
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
}

TEST(ConditionsFileTest, ReportingShowsSuccessTexts) {
  TempDir dir;
  ScriptedUserPort port;
  const auto path = dir.file("ok.cdt");
  // Save and load share one port, so the log holds the save message first and then the load
  // message.
  ASSERT_TRUE(SaveConditionsReporting(path, Changed(), port));
  ConversionConditions read;
  ASSERT_TRUE(LoadConditionsReporting(path, read, port));
  EXPECT_EQ(read, Changed());
  EXPECT_EQ(port.messages(), (std::vector<std::u16string>{u"現在の変換条件を保存しました。",
                                                          u"変換条件ファイルを読み込みました。"}));
  EXPECT_EQ(port.log[0].icon, Icon::Information);
  EXPECT_EQ(port.log[1].icon, Icon::Information);
}

TEST(ConditionsFileTest, UnwritableFileGivesTheWarningAndKeepsTheOldFile) {
  TempDir dir;
  ScriptedUserPort port;
  EXPECT_FALSE(SaveConditionsReporting(dir.file("no/such/folder/x.cdt"), Changed(), port));
  // A failed save does not create the missing parent folders.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "no"));

  // A memo that code page 932 cannot hold is not written with a substitute.
  const auto path = dir.file("old.cdt");
  WriteBytes(path, DefaultFileBytes());
  ConversionConditions emoji = Changed();
  emoji.Memo = u"\U0001F600";
  // An emoji has no cp932 encoding, so the save fails and the file already there keeps its bytes.
  EXPECT_FALSE(SaveConditionsReporting(path, emoji, port));
  EXPECT_EQ(ReadBytes(path), DefaultFileBytes());
  // A single entry in the folder means no temporary or partial file is left beside old.cdt.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  // The first line is the usual one; the second says truthfully what is left.
  EXPECT_EQ(port.messages(),
            (std::vector<std::u16string>{
                u"現在の変換条件保存中に異常が発生しました。\r\n（ファイルは作成されていません。）",
                u"現在の変換条件保存中に異常が発生しました。\r\n"
                u"（保存先にあったファイルは、元のまま残っています。）"}));
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
  EXPECT_EQ(port.log[1].icon, Icon::Warning);
}

}  // namespace
}  // namespace tavrin
