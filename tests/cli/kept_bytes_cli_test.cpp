// A program file whose I/O comments hold bytes that stand for no character of code
// page 932: tavrin-cli checks it, converts it with blanks in their place, and lists
// them in the cross-reference as replacement marks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kept_bytes.h"
#include "base/text.h"
#include "base/text_file.h"
#include "cli_harness.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

TEST(KeptBytesCli, ChecksConvertsWithBlanksAndShowsMarks) {
  TempDir dir;
  // 12 bytes each: an unassigned double-byte code and a byte that begins no
  // character in the first, a lead byte without its trail byte in the second.
  const std::string firstBytes =
      "AB\x85\xE2"
      "CD\xA0"
      "EFGHI";
  const std::string secondBytes = "\x81 MOTOR     ";
  LadderProgram kept = DrawProgram({{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M010"},
                                    {u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}});
  kept.Comments[0] = {u"M000", DecodeCp932(firstBytes)};
  kept.Comments[1] = {u"M010", DecodeCp932(secondBytes)};
  kept.CommentCount = 2;
  LadderProgram blanked = kept;
  for (int i = 0; i < 2; ++i) blanked.Comments[i].Text = BlankKeptBytes(kept.Comments[i].Text);
  ASSERT_EQ(blanked.Comments[0].Text, u"AB  CD EFGHI");
  const std::string keptPath = ToUtf8(dir.file("kept.lad"));
  const std::string blankedPath = ToUtf8(dir.file("blanked.lad"));
  ASSERT_TRUE(SaveProgram(kept, dir.file("kept.lad")));
  ASSERT_TRUE(SaveProgram(blanked, dir.file("blanked.lad")));
  const std::string saved = ReadBytes(dir.file("kept.lad"));
  EXPECT_NE(saved.find("M000" + firstBytes + "\r\n"), std::string::npos);
  EXPECT_NE(saved.find("M010" + secondBytes + "\r\n"), std::string::npos);

  EXPECT_EQ(RunCli({"check", keptPath}).ExitCode, 0);
  for (const std::string lang : {"z80", "c", "il"}) {
    SCOPED_TRACE(lang);
    const CliRun keptRun = RunCli({"convert", keptPath, "--lang", lang, "-o", keptPath + ".out"});
    EXPECT_EQ(keptRun.ExitCode, 0) << keptRun.Err;
    EXPECT_EQ(keptRun.Out, "変換しました。\n");
    ASSERT_EQ(RunCli({"convert", blankedPath, "--lang", lang, "-o", blankedPath + ".out"}).ExitCode,
              0);
    // Blanks as many as the bytes: the picture's columns stay where they were.
    const std::string output = ReadBytes(FromUtf8(keptPath + ".out"));
    EXPECT_EQ(output, ReadBytes(FromUtf8(blankedPath + ".out")));
    EXPECT_NE(output.find("AB  CD EFGHI"), std::string::npos);
  }

  const CliRun xref = RunCli({"xref", keptPath, "--format", "csv"});
  EXPECT_EQ(xref.ExitCode, 0);
  EXPECT_NE(xref.Out.find("M000,AB〓CD?EFGHI,"), std::string::npos) << xref.Out;
  EXPECT_NE(xref.Out.find("M010,? MOTOR,"), std::string::npos) << xref.Out;
}

}  // namespace
}  // namespace tavrin::testing
