// tavrin-cli xref: the example's cross-reference in each format, and its refusals.

#include <gtest/gtest.h>

#include "base/text.h"
#include "cli_harness.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

// The table pads each column to its widest entry. Rows are ordered by device letter and then by
// number. Places are written as row:use. M020, written by a coil, [SET] and [RES], is marked
// 二重ｺｲﾙ. C000, which has a counter coil and a [CLR], carries no mark. Devices that are only read
// are marked 読出のみ, and S010, S011 and S01E have no comment, so that column is blank.
TEST(XrefCommandTest, TheAlarmPanelAsATable) {
  const CliRun run = RunCli({"xref", ExamplePath("alarm_panel.lad")});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out,
            "I/O   ｺﾒﾝﾄ      状態      使用箇所(行:使い方)\n"
            "C000  ｹｲﾎｳｶｲｽｳ            6:ｶｳﾝﾀｺｲﾙ 7:[CLR] 9:Ａ接点\n"
            "M000  ﾄﾞｱ       読出のみ  1:Ａ接点\n"
            "M001  ｶﾈﾂ       読出のみ  2:Ａ接点 4:Ａ接点\n"
            "M002  ｶｸﾆﾝ      読出のみ  3:Ａ接点 5:Ｂ接点\n"
            "M003  ﾘｾｯﾄ      読出のみ  7:Ａ接点\n"
            "M020  ｹｲﾎｳﾗﾝﾌﾟ  二重ｺｲﾙ   1:ｺｲﾙ 2:[SET] 3:[RES]\n"
            "M021  ﾌﾞｻﾞｰ               5:ｺｲﾙ 6:Ａ接点\n"
            "M022  ﾃﾝｹﾝﾗﾝﾌﾟ            9:ｺｲﾙ\n"
            "S000  ｸﾛｯｸ                0:ｺｲﾙ\n"
            "S010            読出のみ  0:Ａ接点\n"
            "S011            読出のみ  9:Ａ接点\n"
            "S01E            読出のみ  8:Ａ接点\n"
            "T000  ｶﾈﾂｼﾞｶﾝ             4:ﾀｲﾏｺｲﾙ 5:Ａ接点\n");
}

// CSV writes one line per place and repeats the device's io, comment and mark on each line. Row
// and column start at zero. JSON writes one object per device, with boolean flags in place of the
// mark and uses named contact_a, contact_b and coil.
TEST(XrefCommandTest, CsvHasOneLinePerPlaceAndJsonOneObjectPerDevice) {
  const CliRun csv = RunCli({"xref", ExamplePath("motor_start_stop.lad"), "--format", "csv"});
  EXPECT_EQ(csv.ExitCode, 0);
  EXPECT_EQ(csv.Out,
            "io,comment,mark,row,column,use\n"
            "M000,ｽﾀｰﾄ,読出のみ,0,0,Ａ接点\n"
            "M001,ｽﾄｯﾌﾟ,読出のみ,0,1,Ｂ接点\n"
            "M010,ﾓｰﾀ,,0,6,ｺｲﾙ\n"
            "M010,ﾓｰﾀ,,1,0,Ａ接点\n"
            "M010,ﾓｰﾀ,,2,0,Ａ接点\n"
            "M010,ﾓｰﾀ,,3,0,Ｂ接点\n"
            "M020,ｳﾝﾃﾝﾗﾝﾌﾟ,,2,6,ｺｲﾙ\n"
            "M021,ﾃｲｼﾗﾝﾌﾟ,,3,6,ｺｲﾙ\n");
  // The format is also accepted as a single --format=json argument placed before the file.
  const CliRun json = RunCli({"xref", "--format=json", ExamplePath("motor_start_stop.lad")});
  EXPECT_EQ(json.ExitCode, 0);
  EXPECT_EQ(
      json.Out,
      "[\n"
      "{\"io\": \"M000\", \"comment\": \"ｽﾀｰﾄ\", \"double_coil\": false, \"read_only\": true, "
      "\"places\": [{\"row\": 0, \"column\": 0, \"use\": \"contact_a\"}]},\n"
      "{\"io\": \"M001\", \"comment\": \"ｽﾄｯﾌﾟ\", \"double_coil\": false, \"read_only\": "
      "true, \"places\": [{\"row\": 0, \"column\": 1, \"use\": \"contact_b\"}]},\n"
      "{\"io\": \"M010\", \"comment\": \"ﾓｰﾀ\", \"double_coil\": false, \"read_only\": false, "
      "\"places\": [{\"row\": 0, \"column\": 6, \"use\": \"coil\"}, {\"row\": 1, \"column\": "
      "0, \"use\": \"contact_a\"}, {\"row\": 2, \"column\": 0, \"use\": \"contact_a\"}, "
      "{\"row\": 3, \"column\": 0, \"use\": \"contact_b\"}]},\n"
      "{\"io\": \"M020\", \"comment\": \"ｳﾝﾃﾝﾗﾝﾌﾟ\", \"double_coil\": false, \"read_only\": "
      "false, \"places\": [{\"row\": 2, \"column\": 6, \"use\": \"coil\"}]},\n"
      "{\"io\": \"M021\", \"comment\": \"ﾃｲｼﾗﾝﾌﾟ\", \"double_coil\": false, \"read_only\": "
      "false, \"places\": [{\"row\": 3, \"column\": 6, \"use\": \"coil\"}]}\n"
      "]\n");
}

// Every refusal exits 2 with nothing on standard output. Argument errors end with the help hint,
// while the missing file gets only its own message.
TEST(XrefCommandTest, Refusals) {
  const std::string hint = "Try 'tavrin-cli --help'.\n";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"xref"}, "tavrin-cli: xref needs one program file\n" + hint},
      {{"xref", ExamplePath("alarm_panel.lad"), "--format", "xml"},
       "tavrin-cli: xref: --format takes table, csv or json\n" + hint},
      {{"xref", ExamplePath("alarm_panel.lad"), "--lang", "c"},
       "tavrin-cli: xref: unknown option --lang\n" + hint},
      {{"xref", ExamplePath("no_such_file.lad")},
       "tavrin-cli: " + ExamplePath("no_such_file.lad") + ": ファイルがありません。\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    // Streaming the expected text identifies which case failed.
    EXPECT_EQ(run.ExitCode, 2) << c.err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, c.err);
  }
}

// Given comments on devices no cell uses, then every format lists them, marked
// 未使用, among the others in the order of their I/O numbers.
TEST(XrefCommandTest, CommentedDevicesWithoutAUseAreListedAsUnused) {
  TempDir dir;
  LadderProgram program = DrawProgram({{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M010"}});
  // The comment texts carry trailing blanks, and every format shows them trimmed, as in ﾗﾝﾌﾟ
  // below.
  program.Comments[0] = {u"M010", u"ﾗﾝﾌﾟ        "};
  program.Comments[1] = {u"M005", u"ﾖﾋﾞ         "};
  program.Comments[2] = {u"C001", u"ｶｳﾝﾀ        "};
  // The count covers the three entries filled above.
  program.CommentCount = 3;
  const std::string path = ToUtf8(dir.file("unused.lad"));
  ASSERT_TRUE(SaveProgram(program, dir.file("unused.lad")));

  const CliRun table = RunCli({"xref", path});
  EXPECT_EQ(table.ExitCode, 0);
  // C001 sorts before M000, and M005 sits between M000 and M010 by number. An unused device has no
  // places. M000 appears without a comment because it has no comment entry.
  EXPECT_EQ(table.Out,
            "I/O   ｺﾒﾝﾄ  状態      使用箇所(行:使い方)\n"
            "C001  ｶｳﾝﾀ  未使用\n"
            "M000        読出のみ  0:Ａ接点\n"
            "M005  ﾖﾋﾞ   未使用\n"
            "M010  ﾗﾝﾌﾟ            0:ｺｲﾙ\n");
  const CliRun csv = RunCli({"xref", path, "--format", "csv"});
  // In CSV an unused device still gets one line, with row, column and use left empty.
  EXPECT_EQ(csv.Out,
            "io,comment,mark,row,column,use\n"
            "C001,ｶｳﾝﾀ,未使用,,,\n"
            "M000,,読出のみ,0,0,Ａ接点\n"
            "M005,ﾖﾋﾞ,未使用,,,\n"
            "M010,ﾗﾝﾌﾟ,,0,6,ｺｲﾙ\n");
  const CliRun json = RunCli({"xref", path, "--format", "json"});
  // Only an unused device carries "unused": true and an empty places array.
  EXPECT_NE(json.Out.find("{\"io\": \"M005\", \"comment\": \"ﾖﾋﾞ\", \"double_coil\": false, "
                          "\"read_only\": false, \"unused\": true, \"places\": []},\n"),
            std::string::npos)
      << json.Out;
  // Used devices leave the "unused" key out rather than writing false.
  EXPECT_EQ(json.Out.find("\"unused\": false"), std::string::npos);
}

// given a comment or an I/O text holding control characters (a file edited by
// hand), then the table shows them as blanks, as the screen and the printout do, so
// nothing reaches the terminal as a control sequence; CSV and JSON keep the text
// with their escaping.
TEST(XrefCommandTest, ControlCharactersPrintAsBlanksInTheTable) {
  TempDir dir;
  LadderProgram program = DrawProgram({{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M001"},
                                       {u"A M002", u"-", u"-", u"-", u"-", u"-", u"[END]"}});
  // The cell at row 1, column 0 gets an I/O text made of an escape sequence. That text becomes a
  // device name in the table.
  program.Cells[1][0].IoText = u"\x1B[2J";
  program.Comments[0] = {u"M000", u"\x1B]0;x\x07ﾗﾝﾌﾟ\nA"};
  program.CommentCount = 1;
  const std::string path = ToUtf8(dir.file("controls.lad"));
  ASSERT_TRUE(SaveProgram(program, dir.file("controls.lad")));

  const CliRun table = RunCli({"xref", path});
  EXPECT_EQ(table.ExitCode, 0);
  // Each control character becomes one blank. In "\x1B]0;x\x07ﾗﾝﾌﾟ\nA", the ESC, BEL and line feed
  // turn the text into " ]0;x ﾗﾝﾌﾟ A". The escape I/O text shows as " [2J".
  EXPECT_EQ(table.Out,
            "I/O   ｺﾒﾝﾄ          状態      使用箇所(行:使い方)\n"
            " [2J                読出のみ  1:Ａ接点\n"
            "M000   ]0;x ﾗﾝﾌﾟ A  読出のみ  0:Ａ接点\n"
            "M001                          0:ｺｲﾙ\n");
  const CliRun csv = RunCli({"xref", path, "--format", "csv"});
  // CSV keeps the raw control bytes and puts the field in quotes, because it contains a line feed.
  EXPECT_NE(csv.Out.find("M000,\"\x1B]0;x\x07ﾗﾝﾌﾟ\nA\",読出のみ,0,0,Ａ接点\n"), std::string::npos)
      << csv.Out;
  const CliRun json = RunCli({"xref", path, "--format", "json"});
  EXPECT_NE(json.Out.find("\"comment\": \"\\u001b]0;x\\u0007ﾗﾝﾌﾟ\\u000aA\""), std::string::npos)
      << json.Out;
}

}  // namespace
}  // namespace tavrin::testing
