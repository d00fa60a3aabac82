// tavrin-cli xref: the example's cross-reference in each format, and its refusals.

#include <gtest/gtest.h>

#include "cli_harness.h"

namespace tavrin::testing {
namespace {

TEST(XrefCommandTest, TheAlarmPanelAsATable) {
  const CliRun run = RunCli({"xref", ExamplePath("alarm_panel.lad")});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out,
            "I/O   ｺﾒﾝﾄ      状態      使用箇所(行:使い方)\n"
            "C000  ｹｲﾎｳｶｲｽｳ            5:ｶｳﾝﾀｺｲﾙ 6:[CLR] 8:Ａ接点\n"
            "M000  ﾄﾞｱ       読出のみ  0:Ａ接点\n"
            "M001  ｶﾈﾂ       読出のみ  1:Ａ接点 3:Ａ接点\n"
            "M002  ｶｸﾆﾝ      読出のみ  2:Ａ接点 4:Ｂ接点\n"
            "M003  ﾘｾｯﾄ      読出のみ  6:Ａ接点\n"
            "M020  ｹｲﾎｳﾗﾝﾌﾟ  二重ｺｲﾙ   0:ｺｲﾙ 1:[SET] 2:[RES]\n"
            "M021  ﾌﾞｻﾞｰ               4:ｺｲﾙ 5:Ａ接点\n"
            "M022  ﾃﾝｹﾝﾗﾝﾌﾟ            8:ｺｲﾙ\n"
            "S011            読出のみ  8:Ａ接点\n"
            "S01E            読出のみ  7:Ａ接点\n"
            "T000  ｶﾈﾂｼﾞｶﾝ             3:ﾀｲﾏｺｲﾙ 4:Ａ接点\n");
}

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
       "ファイルが壊れているか、プログラムファイルではありません。\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.ExitCode, 2) << c.err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, c.err);
  }
}

}  // namespace
}  // namespace tavrin::testing
