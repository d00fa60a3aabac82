// tavrin-cli run as a program: exit codes, standard output and error, and the
// files it writes, for each command on good, faulty and damaged inputs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cli_harness.h"
#include "codegen/conditions_file.h"
#include "codegen/conversion_conditions.h"
#include "codegen/conversion_run.h"
#include "model/program_file.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

// Damage and wrong-type messages are printed alone, with no "tavrin-cli:" prefix or path, unlike
// the messages for a missing file or a folder.
const std::string kDamaged = "ファイルが壊れているか、プログラムファイルではありません。\n";

// One circuit row of seven cells: the contact in the first, five plain wires, and the coil in the
// last.
std::vector<std::u16string> Line(std::u16string contact, std::u16string coil) {
  return {std::move(contact), u"-", u"-", u"-", u"-", u"-", std::move(coil)};
}
// The closing row, with [END] in the coil cell; no_end.lad leaves it out, which check reports as
// error 205 on row 1.
const std::vector<std::u16string> kEnd = {u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"};

// Program files drawn for the tests, in a fresh folder.
class CliTest : public ::testing::Test {
 protected:
  // Each program serves a case below: bad_contact.lad holds the contact number X01, reported as
  // error 112 on row 1; no_end.lad has no closing row; empty.lad has no circuits, error 200 on row
  // 0. In relay.lad, M002 clears the counter C000, which has 3 in its coil cell.
  void SetUp() override {
    // S010 drives the timer clock S000; the timer's input is always on.
    Save("timer.lad", {Line(u"A S010", u"S000"), Line(u"A S01F", u"T000 5"), kEnd});
    Save("relay.lad", {Line(u"A M000", u"M010"), Line(u"A M002", u"[CLR] C000"),
                       Line(u"A M001", u"C000 3"), kEnd});
    Save("bad_contact.lad", {Line(u"A M000", u"M010"), Line(u"A X01", u"M011"), kEnd});
    Save("no_end.lad", {Line(u"A M000", u"M010"), Line(u"A M001", u"M011")});
    Save("empty.lad", {});
  }
  // Draws the rows with DrawProgram and writes them into the test folder; a failed save fails the
  // test.
  void Save(const std::string& name, const std::vector<std::vector<std::u16string>>& circuits) {
    ASSERT_TRUE(SaveProgram(DrawProgram(circuits), dir.file(name)));
  }
  // UTF-8 path of a file in the test folder, the form the RunCli arguments take.
  std::string Path(const std::string& name) const { return ToUtf8(dir.file(name)); }

  TempDir dir;
};

// Compares the exit code and both streams exactly, so an extra line on either stream fails the
// case.
void ExpectRun(const CliRun& run, int exitCode, const std::string& out, const std::string& err) {
  EXPECT_EQ(run.ExitCode, exitCode);
  EXPECT_EQ(run.Out, out);
  EXPECT_EQ(run.Err, err);
}

TEST_F(CliTest, BadArgumentsSayWhyAndExit2) {
  const std::string hint = "Try 'tavrin-cli --help'.\n";
  // Every case expects exit 2, nothing on standard output, and the tool's message followed by the
  // hint line. Some messages are the parser's own words behind the command name; others come from
  // a command's check of a value, such as --scans -1, which the parser takes as a value and
  // simulate then refuses.
  const struct {
    std::vector<std::string> args;
    // For --force, M0 is written back as M000 in the value message, a zero-padded elapsed value
    // such as 007 is refused like 65536, and a scan must be 1 or more and no later than --scans;
    // an empty item in a --watch list is also refused.
    std::string err;
  } cases[] = {
      {{}, "tavrin-cli: no command given\n"},
      {{"frobnicate"}, "tavrin-cli: unknown command 'frobnicate'\n"},
      {{"check"}, "tavrin-cli: check needs one program file\n"},
      {{"check", "a.lad", "b.lad"}, "tavrin-cli: check needs one program file\n"},
      {{"check", "a.lad", "--fast"}, "tavrin-cli: check: unknown option --fast\n"},
      {{"expand", "a.lad", "--picture", "maybe"},
       "tavrin-cli: expand: --picture takes on or off\n"},
      {{"expand", "a.lad", "--conditions"},
       "tavrin-cli: expand: option --conditions needs a value\n"},
      {{"convert", "a.lad"}, "tavrin-cli: convert needs -o OUT\n"},
      {{"convert", "a.lad", "-o", "x", "--lang", "pascal"},
       "tavrin-cli: convert: --lang takes z80, c or il\n"},
      {{"convert", "a.lad", "-o", "x", "-o", "y"}, "tavrin-cli: convert: option -o given twice\n"},
      {{"simulate", "a.lad"}, "tavrin-cli: simulate needs --scans N (a number from 0)\n"},
      {{"simulate", "a.lad", "--scans", "-1"},
       "tavrin-cli: simulate needs --scans N (a number from 0)\n"},
      {{"simulate", "a.lad", "--scans", "5", "--every", "0"},
       "tavrin-cli: simulate: --every takes a number from 1\n"},
      {{"simulate", "a.lad", "--scans", "5", "--format", "xml"},
       "tavrin-cli: simulate: --format takes table, csv or json\n"},
      // A force takes the number and value that the forcing dialogs take, and is
      // refused with their message.
      {{"simulate", "a.lad", "--scans", "5", "--force", "S000=1@1"},
       "tavrin-cli: --force S000=1@1: Ｉ／Ｏ番号の書式に誤りがあります。\n"},
      {{"simulate", "a.lad", "--scans", "5", "--force", "M800=1@1"},
       "tavrin-cli: --force M800=1@1: Ｉ／Ｏ番号の書式に誤りがあります。\n"},
      {{"simulate", "a.lad", "--scans", "5", "--force", "M0=2@1"},
       "tavrin-cli: --force: the value of M000 must be 0 or 1 in 'M0=2@1'\n"},
      {{"simulate", "a.lad", "--scans", "5", "--force", "T0=65536@1"},
       "tavrin-cli: --force T0=65536@1: 経過値の書式に誤りがあります。\n"},
      {{"simulate", "a.lad", "--scans", "5", "--force", "T000=007@1"},
       "tavrin-cli: --force T000=007@1: 経過値の書式に誤りがあります。\n"},
      {{"simulate", "a.lad", "--scans", "5", "--force", "M0=1@0"},
       "tavrin-cli: --force: the scan must be a number from 1 in 'M0=1@0'\n"},
      {{"simulate", "a.lad", "--scans", "5", "--force", "M0=1"},
       "tavrin-cli: --force takes DEV=VALUE@SCAN, not 'M0=1'\n"},
      {{"simulate", "a.lad", "--scans", "5", "--force", "M0=1@6"},
       "tavrin-cli: --force: scan 6 of 'M0=1@6' lies beyond --scans 5\n"},
      {{"simulate", "a.lad", "--scans", "5", "--watch", "M0,,M1"},
       "tavrin-cli: --watch: '' is not an I/O number in range\n"},
      {{"simulate", "a.lad", "--scans", "5", "--engine", "jit"},
       "tavrin-cli: simulate: --engine takes native or interp\n"},
      {{"verify", "a.lad", "--engine", "fast"},
       "tavrin-cli: verify: --engine takes native or interp\n"},
      {{"verify", "a.lad", "--seed", "x"},
       "tavrin-cli: verify: --seed takes a number from 0 to 4294967295\n"},
      {{"conditions", "-o", "x.cdt"}, "tavrin-cli: conditions needs --defaults and -o F.cdt\n"},
      {{"--version", "extra"}, "tavrin-cli: --version takes no arguments\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // The hint is appended here, so the table holds only the first line of each message.
    ExpectRun(RunCli(c.args), 2, "", c.err + hint);
  }
}

// The version line is compared whole; help is checked only for its first line and for the exit
// codes it must list, including 3 for a verify in which the machines disagree.
TEST_F(CliTest, VersionAndHelp) {
  ExpectRun(RunCli({"--version"}), 0, "Version 1.5.0\n", "");
  const CliRun help = RunCli({"--help"});
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_EQ(help.Out.rfind("Usage: tavrin-cli COMMAND [ARGUMENTS]\n", 0), 0u);
  EXPECT_NE(help.Out.find("Exit codes:\n  0  success\n  1  the ladder program has an error"),
            std::string::npos);
  EXPECT_NE(help.Out.find("  3  verify: the machines disagree"), std::string::npos);
}

// Given COMMAND --help (or -h) anywhere before "--", then the command's own usage
// from the table, whatever else the line holds; after "--" it is an argument.
// given "-" (standard output by the usual convention) for an output, then every
// command refuses it before doing anything, and no file called "-" appears.
TEST_F(CliTest, NoOutputIsAFileCalledDash) {
  // An existing program, so the only thing refused is the "-" output.
  const std::string program = Path("timer.lad");
  const struct {
    std::vector<std::string> args;
    std::string option;
  } cases[] = {
      {{"convert", program, "-o", "-"}, "-o"},
      {{"print", program, "-o", "-"}, "-o"},
      {{"renumber", program, "-o", "-"}, "-o"},
      {{"simulate", program, "--vcd", "-"}, "--vcd"},
      {{"test", program, "--junit", "-"}, "--junit"},
      {{"test", program, "--vcd", "-"}, "--vcd"},
      {{"prove", program, "--cex", "-"}, "--cex"},
      {{"diff", "--behaviour", program, program, "--vcd", "-"}, "--vcd"},
  };
  // Each message is the parser's refusal behind the command's prefix; the file check looks in the
  // working directory, where a written "-" would appear.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.option);
    ExpectRun(RunCli(c.args), 2, "",
              "tavrin-cli: " + c.args[0] + ": option " + c.option +
                  " cannot write to standard output (-); ./- names a file called -\n"
                  "Try 'tavrin-cli --help'.\n");
    EXPECT_FALSE(std::filesystem::exists("-"));
  }
}

TEST_F(CliTest, EachCommandPrintsItsOwnHelp) {
  // The help for check is compared whole: usage line, blank line, description.
  ExpectRun(RunCli({"check", "--help"}), 0,
            "Usage: tavrin-cli check FILE.lad\n\n"
            "  The ladder check: prints \"エラーはありません。\", or the error text and the\n"
            "  row the window would mark (\"行番号 N\").\n",
            "");
  // -h after a file name and before a --format value that diff does not accept still gives help,
  // with exit 0 and nothing on standard error; diff prints two usages, the second for --behaviour.
  const CliRun diff = RunCli({"diff", "a.lad", "-h", "--format", "xml"});
  EXPECT_EQ(diff.ExitCode, 0);
  EXPECT_EQ(diff.Err, "");
  EXPECT_EQ(diff.Out.rfind("Usage: tavrin-cli diff A.lad B.lad [--format text|json]\n\n"
                           "  Compares two programs circuit by circuit",
                           0),
            0u)
      << diff.Out;
  EXPECT_NE(diff.Out.find(".\n\nUsage: tavrin-cli diff --behaviour A.lad B.lad [--tests TESTFILE]"
                          " [--scans N] [--seed S]\n"
                          "                           [--vcd OUT.vcd]"),
            std::string::npos)
      << diff.Out;
  // After "--", "--help" is a file name, so show reports it missing with exit 2 and without the
  // hint line that argument errors carry.
  ExpectRun(RunCli({"show", "--", "--help"}), 2, "",
            "tavrin-cli: --help: ファイルがありません。\n");

  const std::string help = RunCli({"--help"}).Out;
  for (const char* name : {"check", "expand", "convert", "simulate", "verify", "conditions",
                           "print", "xref", "test", "prove", "diff", "show", "renumber"}) {
    SCOPED_TRACE(name);
    const CliRun run = RunCli({name, "--help"});
    EXPECT_EQ(run.ExitCode, 0);
    const std::string prefix = std::string("Usage: tavrin-cli ") + name + " ";
    ASSERT_EQ(run.Out.rfind(prefix, 0), 0u) << run.Out;
    // The synopsis the command prints is the one --help lists.
    const std::string synopsis = run.Out.substr(prefix.size(), run.Out.find('\n') - prefix.size());
    EXPECT_NE(help.find(std::string("\n  ") + name + " " + synopsis + "\n"), std::string::npos);
  }
}

TEST_F(CliTest, CheckReportsAsTheWindowDoes) {
  // Ladder errors exit 1 and go to standard output as the code, a blank line, the message and the
  // row, while standard error stays empty; the four examples must pass.
  const struct {
    std::string file;
    int exitCode;
    std::string out;
  } cases[] = {
      {ExamplePath("motor_start_stop.lad"), 0, "エラーはありません。\n"},
      {ExamplePath("traffic_light.lad"), 0, "エラーはありません。\n"},
      {ExamplePath("counting_station.lad"), 0, "エラーはありません。\n"},
      {ExamplePath("master_control.lad"), 0, "エラーはありません。\n"},
      {Path("timer.lad"), 0, "エラーはありません。\n"},
      {Path("bad_contact.lad"), 1,
       "エラー  112\n\n・接点のＩ／Ｏ番号に誤りがあります。\n行番号 1\n"},
      {Path("no_end.lad"), 1,
       "エラー  205\n\n・［ＥＮＤ］がないか、正しい位置にありません。\n行番号 1\n"},
      {Path("empty.lad"), 1, "エラー  200\n\n・ラダー図がありません。\n行番号 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ExpectRun(RunCli({"check", c.file}), c.exitCode, c.out, "");
  }
}

TEST_F(CliTest, UnreadableProgramFilesExit2WithTheSystemsMessage) {
  const std::string timer = ReadBytes(dir.file("timer.lad"));
  std::string badSum = timer;
  // Replacing "#SUM=" with "#SUM=9" puts a 9 before the stored sum, so #SUM=123 becomes #SUM=9123
  // and the sum no longer matches, while the rest of the file is unchanged.
  badSum.replace(badSum.find("#SUM="), 5, "#SUM=9");
  WriteBytes(dir.file("bad_sum.lad"), badSum);
  // A #SIZE of 513 rows is refused with the row-range message rather than the damage message;
  // no_size.lad has no #SIZE line at all.
  WriteBytes(dir.file("rows.lad"), "#TYPE=LAD0\r\n#SIZE=513\r\n");
  WriteBytes(dir.file("no_size.lad"), "#TYPE=LAD0\r\nhello\r\n");
  // The length is given because the bytes include a NUL, where a plain C string would end.
  WriteBytes(dir.file("binary.lad"), std::string("\x00\xFF\x81\r\n", 5));
  const struct {
    std::string file;
    std::string err;
  } cases[] = {
      {Path("missing.lad"), "tavrin-cli: " + Path("missing.lad") + ": ファイルがありません。\n"},
      {Path("bad_sum.lad"), kDamaged},
      {Path("binary.lad"), kDamaged},
      {Path("no_size.lad"), kDamaged},
      {dir.path().string(), "tavrin-cli: " + dir.path().string() + ": not a regular file\n"},
      {Path("rows.lad"), "回路行数が規定の範囲を超えているため読み込みできません。\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Each file is refused the same way by every command tried, with exit 2 and the message on
    // standard error only.
    for (const char* command : {"check", "expand"})
      ExpectRun(RunCli({command, c.file}), 2, "", c.err);
    ExpectRun(RunCli({"convert", c.file, "-o", Path("out.asm")}), 2, "", c.err);
    ExpectRun(RunCli({"simulate", c.file, "--scans", "1"}), 2, "", c.err);
  }
  // No convert above may leave content in out.asm, even though -o named it each time.
  EXPECT_EQ(ReadBytes(dir.file("out.asm")), "");
}

TEST_F(CliTest, ExpandPrintsTheList) {
  // Each circuit gets a heading with its row number, followed by its instructions; the timer coil
  // "T000 5" becomes OUTT T000 5, and the closing row becomes END.
  const std::string headings =
      "\n**** Line 0 ***\nLD S010\nOUT S000\n"
      "\n**** Line 1 ***\nLD S01F\nOUTT T000 5\n"
      "\n**** Line 2 ***\nEND\n";
  ExpectRun(RunCli({"expand", Path("timer.lad"), "--picture", "off"}), 0, headings, "");

  // The picture comes from the conditions file unless --picture says otherwise.
  ConversionConditions noPicture;
  // OptLad "0" turns the picture off in the file, so the output matches --picture off until
  // --picture on overrides it.
  noPicture.OptLad = u"0";
  ASSERT_TRUE(SaveConditionsFile(dir.file("plain.cdt"), noPicture));
  ExpectRun(RunCli({"expand", Path("timer.lad"), "--conditions", Path("plain.cdt")}), 0, headings,
            "");
  const CliRun pictured =
      RunCli({"expand", Path("timer.lad"), "--conditions", Path("plain.cdt"), "--picture", "on"});
  EXPECT_EQ(pictured.ExitCode, 0);
  // With the picture on, the output starts with picture lines, and a picture line follows the
  // instructions of circuit 1.
  EXPECT_EQ(pictured.Out.rfind("*     |", 0), 0u);
  EXPECT_NE(pictured.Out.find("\nLD S01F\nOUTT T000 5\n*"), std::string::npos);

  ExpectRun(RunCli({"expand", Path("no_end.lad")}), 1,
            "エラー  205\n\n・［ＥＮＤ］がないか、正しい位置にありません。\n行番号 1\n", "");
  // A conditions file holding only its type line counts as damaged: exit 2 and a two-line message
  // on standard error.
  WriteBytes(dir.file("broken.cdt"), "#TYPE=CDT0\r\n");
  ExpectRun(RunCli({"expand", Path("timer.lad"), "--conditions", Path("broken.cdt")}), 2, "",
            "ファイルが壊れているか、変換条件ファイルではありません。\n"
            "（変換条件をリセットしました。必要に応じて、再設定または再読込してください。）\n");
}

// The file the window's conversion run writes for |program| under |conditions|.
std::string WindowConversion(const std::string& programPath, ConversionConditions conditions,
                             const std::u16string& outPath) {
  LadderProgram program;
  ScriptedUserPort port;
  EXPECT_TRUE(ReadProgramFile(program, FromUtf8(programPath), port));
  // |outPath| is queued as the scripted port's text before the run, and the bytes at |outPath| are
  // returned, so the run must write there for the comparison to hold.
  port.texts.push_back(outPath);
  ConversionRunState state;
  EXPECT_EQ(ConvertLadderProgram(program, conditions, state, port, {}), RunOutcome::kWritten);
  return ReadBytes(outPath);
}

TEST_F(CliTest, ConvertWritesWhatTheWindowWrites) {
  const struct {
    std::string lang;
    const char16_t* mpu;
  } languages[] = {{"z80", kMpuZ80}, {"c", kMpuC}, {"il", kMpuIL}};
  // Four examples are run in three languages; each pair compares the CLI file with the window's
  // byte for byte, and |expected| must be non-empty so that two empty results cannot match.
  for (const std::string example : {"motor_start_stop.lad", "traffic_light.lad",
                                    "counting_station.lad", "master_control.lad"}) {
    for (const auto& language : languages) {
      SCOPED_TRACE(example + " " + language.lang);
      const std::u16string out = dir.file("cli.out");
      ExpectRun(
          RunCli({"convert", ExamplePath(example), "--lang", language.lang, "-o", ToUtf8(out)}), 0,
          "変換しました。\n", "");
      ConversionConditions conditions;
      // The window run gets only the Mpu that --lang names; all other conditions stay at their
      // defaults.
      conditions.Mpu = language.mpu;
      const std::string expected =
          WindowConversion(ExamplePath(example), conditions, dir.file("window.out"));
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(ReadBytes(out), expected);
    }
  }
  // Without --lang the conditions file chooses, as in the window.
  ConversionConditions cConditions;
  cConditions.Mpu = kMpuC;
  // c.cdt sets C and no picture; the CLI reads these from the file, while the window run gets the
  // same object.
  cConditions.OptLad = u"0";
  ASSERT_TRUE(SaveConditionsFile(dir.file("c.cdt"), cConditions));
  ExpectRun(
      RunCli({"convert", Path("timer.lad"), "--conditions", Path("c.cdt"), "-o", Path("timer.c")}),
      0, "変換しました。\n", "");
  EXPECT_EQ(ReadBytes(dir.file("timer.c")),
            WindowConversion(Path("timer.lad"), cConditions, dir.file("window.c")));
}

TEST_F(CliTest, ConvertFailuresWriteNothing) {
  ConversionConditions unknown;
  // An Mpu the conversion does not know ends in the fatal error 0 on row 0, with exit 1.
  unknown.Mpu = u"Z80";
  ASSERT_TRUE(SaveConditionsFile(dir.file("unknown.cdt"), unknown));
  ExpectRun(RunCli({"convert", Path("timer.lad"), "--conditions", Path("unknown.cdt"), "-o",
                    Path("a.out")}),
            1, "エラー  0\n\n・致命的なエラーが発生しました。\n行番号 0\n", "");
  ExpectRun(RunCli({"convert", Path("bad_contact.lad"), "-o", Path("a.out")}), 1,
            "エラー  112\n\n・接点のＩ／Ｏ番号に誤りがあります。\n行番号 1\n", "");
  // Neither failed convert may have written a.out.
  EXPECT_EQ(ReadBytes(dir.file("a.out")), "");
  // A missing output folder is a save failure: exit 2 with the message on standard error, not a
  // ladder error.
  ExpectRun(RunCli({"convert", Path("timer.lad"), "-o", Path("no/such/folder/a.asm")}), 2, "",
            "変換結果の保存中に異常が発生しました。\n");
}

TEST_F(CliTest, DefaultConditionsFile) {
  ExpectRun(RunCli({"conditions", "--defaults", "-o", Path("d.cdt")}), 0,
            "現在の変換条件を保存しました。\n", "");
  // The defaults file must equal, byte for byte, what SaveConditionsFile writes for
  // default-constructed conditions, and its checksum line is compared exactly as well.
  ASSERT_TRUE(SaveConditionsFile(dir.file("core.cdt"), ConversionConditions()));
  EXPECT_EQ(ReadBytes(dir.file("d.cdt")), ReadBytes(dir.file("core.cdt")));
  EXPECT_NE(ReadBytes(dir.file("d.cdt")).find("#SUM=3259\r\n"), std::string::npos);
  // A missing folder fails the save with exit 2, and the second line of the message is part of the
  // expectation.
  ExpectRun(RunCli({"conditions", "--defaults", "-o", Path("no/such/d.cdt")}), 2, "",
            "現在の変換条件保存中に異常が発生しました。\n"
            "（ファイルは作成されていません。）\n");
}

// Given S010 driving the timer clock S000 and the timer's input always on, then its
// elapsed value rises from scan 3 and its contact comes on in scan 7.
TEST_F(CliTest, SimulateTimerDrivenByS010) {
  // The CSV gives T000 two columns, its contact and its elapsed value; the elapsed value is 1 at
  // scan 3 and 5 at scan 7, when the contact comes on, 5 being the number in the timer's coil
  // cell.
  ExpectRun(
      RunCli({"simulate", Path("timer.lad"), "--scans", "8", "--watch", "T000", "--format", "csv"}),
      0,
      "scan,T000,T000.elapsed\n"
      "1,0,0\n2,0,0\n3,0,1\n4,0,2\n5,0,3\n6,0,4\n7,1,5\n8,1,6\n",
      "");
}

TEST_F(CliTest, SimulateFormatsAndDefaultWatch) {
  // Without --watch every coil of the program is watched.
  ExpectRun(RunCli({"simulate", Path("timer.lad"), "--scans", "8", "--every", "4"}), 0,
            "scan S000 T000 T000.elapsed\n"
            "   4    1    0            2\n"
            "   8    1    1            6\n",
            "");
  // Watch names are normalised, "s1e" printing as S01E and "T0" as T000, in the order given; JSON
  // holds one object per printed scan.
  ExpectRun(RunCli({"simulate", Path("timer.lad"), "--scans", "4", "--every", "2", "--watch",
                    "s1e,T0", "--format", "json"}),
            0,
            "[\n"
            "{\"scan\": 2, \"S01E\": 0, \"T000\": 0, \"T000.elapsed\": 0},\n"
            "{\"scan\": 4, \"S01E\": 0, \"T000\": 0, \"T000.elapsed\": 2}\n"
            "]\n",
            "");
  // Zero scans is allowed and gives an empty JSON array.
  ExpectRun(RunCli({"simulate", Path("timer.lad"), "--scans", "0", "--format", "json"}), 0, "[]\n",
            "");
  // A program with a ladder error gets exit 1 and the same report as check, with no scan rows.
  ExpectRun(RunCli({"simulate", Path("no_end.lad"), "--scans", "3"}), 1,
            "エラー  205\n\n・［ＥＮＤ］がないか、正しい位置にありません。\n行番号 1\n", "");
}

// Given forces before scans 2, 3, 5 and 6, then each is in place when its scan
// begins: the contact M000 drives M010, the counter counts the rising edge of M001,
// and forced elapsed values replace the counter's and timer's counts.
TEST_F(CliTest, SimulateAppliesForcesBeforeTheirScan) {
  // At scan 2, M000 forced on turns M010 on in the same scan; M001 rising at scan 3 takes C000's
  // elapsed value to 1, and M001 staying on at scan 4 adds nothing. At scan 6 the forced 7 is past
  // the 3 in the counter's coil cell, so the contact C000 is on; M002, which clears the counter,
  // is never forced.
  ExpectRun(RunCli({"simulate", Path("relay.lad"), "--scans", "7", "--format", "csv", "--watch",
                    "M0,M10,M1,C0", "--force", "M000=1@2", "--force", "M001=1@3", "--force",
                    "M000=0@5", "--force", "C000=7@6", "--force", "M001=0@6"}),
            0,
            "scan,M000,M010,M001,C000,C000.elapsed\n"
            "1,0,0,0,0,0\n"
            "2,1,1,0,0,0\n"
            "3,1,1,1,0,1\n"
            "4,1,1,1,0,1\n"
            "5,0,0,1,0,1\n"
            "6,0,0,0,1,7\n"
            "7,0,0,0,1,7\n",
            "");
}

}  // namespace
}  // namespace tavrin::testing
