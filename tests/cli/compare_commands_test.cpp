// tavrin-cli diff, show and renumber run as programs: the report, JSON and exit
// codes of both comparisons, the listing git reads through a textconv driver in a
// real repository, and renumbering there and back to the same bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "cli_harness.h"
#include "compare/circuit_picture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

using Row = std::vector<std::u16string>;

// One row of seven cells: two contacts in the first columns, lines through the next four, and the
// coil text last, as DrawProgram takes them.
Row Line(std::u16string a, std::u16string b, std::u16string coil) {
  return {std::move(a), std::move(b), u"-", u"-", u"-", u"-", std::move(coil)};
}
// The closing circuit a complete program needs; no_end.lad leaves it out so the ladder check fails
// with error 205.
const Row kEnd = Line(u"-", u"-", u"[END]");

class DiffCommandTest : public ::testing::Test {
 protected:
  // Each test gets its own folder. same.lad is drawn exactly like a.lad, so the structural diff of
  // the pair must find nothing.
  void SetUp() override {
    // M010 needs M000 and M001; the inverted copy needs M000 and not M001.
    Save("a.lad", {Line(u"A M000", u"A M001", u"M010"), kEnd});
    Save("same.lad", {Line(u"A M000", u"A M001", u"M010"), kEnd});
    Save("inverted.lad", {Line(u"A M000", u"B M001", u"M010"), kEnd});
    Save("no_end.lad", {Line(u"A M000", u"A M001", u"M010")});
    // In case 始動, M000 is held on from scan 7 while M001 stays 0. a.lad then keeps M010 at 0 but
    // inverted.lad turns it on, so the first difference is at scan 7. In case 待機, only M001 is set
    // and M000 stays 0, so neither program turns M010 on.
    WriteBytes(dir.file("starts.ltest"),
               "scans 20\ncase 始動\n  at 7 hold M000 = 1\ncase 待機\n  at 2 set M001 = 1\n");
  }
  void Save(const std::string& name, const std::vector<Row>& circuits) {
    ASSERT_TRUE(SaveProgram(DrawProgram(circuits), dir.file(name)));
  }
  // Paths are compared as UTF-8, since the expected messages are built from these same strings.
  std::string Path(const std::string& name) const { return ToUtf8(dir.file(name)); }

  TempDir dir;
};

// Identical drawings give exit 0 with both paths echoed. One contact turned from A to B gives exit
// 1 and a report of one changed circuit with one differing cell.
TEST_F(DiffCommandTest, TheStructuralReportAndItsExitCodes) {
  const CliRun equal = RunCli({"diff", Path("a.lad"), Path("same.lad")});
  EXPECT_EQ(equal.ExitCode, 0);
  EXPECT_EQ(equal.Out,
            "A: " + Path("a.lad") + "\nB: " + Path("same.lad") + "\n違いはありません。\n");
  EXPECT_EQ(equal.Err, "");

  const CliRun differ = RunCli({"diff", Path("a.lad"), Path("inverted.lad")});
  EXPECT_EQ(differ.ExitCode, 1);
  // Row 0 column 1 is the second cell, where M001's A contact (| |) became a B contact (|/|). The
  // - and + lines are the two pictures of that circuit.
  EXPECT_NE(differ.Out.find("回路変更  A 行 0 → B 行 0  ｾﾙ 1\n  違うｾﾙ: 行 0 列 1\n"
                            "-      |\n-     0+----| |----------| |---"),
            std::string::npos)
      << differ.Out;
  EXPECT_NE(differ.Out.find("\n+     0+----| |----------|/|---"), std::string::npos);
  EXPECT_NE(differ.Out.find("\n違い 1 件: 回路 1、I/Oｺﾒﾝﾄ 0、ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ 0\n"), std::string::npos);

  // The JSON form carries the same single change with zero-based row and column, and keeps exit
  // code 1.
  const CliRun json = RunCli({"diff", "--format", "json", Path("a.lad"), Path("inverted.lad")});
  EXPECT_EQ(json.ExitCode, 1);
  EXPECT_EQ(json.Out,
            "{\"equal\": false,\n"
            "\"circuits\": [\n"
            "{\"change\": \"changed\", \"a\": {\"first\": 0, \"rows\": 1}, \"b\": {\"first\": 0, "
            "\"rows\": 1}, \"cells\": [{\"row\": 0, \"column\": 1}]}\n"
            "],\n"
            "\"comments\": [],\n"
            "\"program_comment_changed\": false}\n");
}

TEST_F(DiffCommandTest, TheBehaviouralComparisonFindsTheInvertedContact) {
  // With test cases, each case runs on both programs and the first scan where a device differs is
  // printed. The --vcd file holds both traces, each under its own scope.
  const CliRun cases = RunCli({"diff", "--behaviour", Path("a.lad"), Path("inverted.lad"),
                               "--tests", Path("starts.ltest"), "--vcd", Path("both.vcd")});
  EXPECT_EQ(cases.ExitCode, 1);
  EXPECT_EQ(cases.Out, "ｹｰｽ 始動: ｽｷｬﾝ 7 で M010 が違います (A: 0、B: 1)\n");
  EXPECT_EQ(cases.Err, "");
  const std::string vcd = ReadBytes(dir.file("both.vcd"));
  EXPECT_NE(vcd.find("$scope module a $end\n$var wire 1 ! M010 $end\n"), std::string::npos);
  // #7 is the time marker of scan 7, where the two traces part.
  EXPECT_NE(vcd.find("\n#7\n"), std::string::npos);

  // Random inputs with a fixed seed: 10000 scans of two identical programs find no difference, so
  // the exit is 0 and the difference is null.
  const CliRun random = RunCli({"diff", "--behaviour", Path("a.lad"), Path("same.lad"), "--scans",
                                "10000", "--seed", "9", "--format", "json"});
  EXPECT_EQ(random.ExitCode, 0);
  EXPECT_EQ(random.Out,
            "{\"equal\": true, \"runs\": 1, \"scans\": 10000,\n"
            "\"devices\": [\"M010\"],\n"
            "\"inputs\": [\"M000\", \"M001\"],\n"
            "\"difference\": null}\n");
  // Without --tests or --seed, the random search must still reach the inverted contact, and the
  // report then begins with the scan where it did.
  const CliRun differ = RunCli({"diff", "--behaviour", Path("a.lad"), Path("inverted.lad")});
  EXPECT_EQ(differ.ExitCode, 1);
  EXPECT_EQ(differ.Out.rfind("ｽｷｬﾝ ", 0), 0u) << differ.Out;
}

// given the same two programs in either order, then the JSON difference gives
// each side the value of the program named in that place.
TEST_F(DiffCommandTest, TheBehaviouralJsonKeepsEachProgramOnItsSide) {
  // valueA and valueB are M010 at scan 7 in the programs named first and second. Swapping the
  // files must swap them.
  const struct {
    const char *a, *b;
    int valueA, valueB;
  } cases[] = {{"a.lad", "inverted.lad", 0, 1}, {"inverted.lad", "a.lad", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    const CliRun run = RunCli({"diff", "--behaviour", Path(c.a), Path(c.b), "--tests",
                               Path("starts.ltest"), "--format", "json"});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_NE(run.Out.find("\"difference\": {\"case\": \"始動\", \"scan\": 7, "
                           "\"device\": \"M010\", \"a\": " +
                           std::to_string(c.valueA) + ", \"b\": " + std::to_string(c.valueB) + "}"),
              std::string::npos)
        << run.Out;
    // The text report must agree with the JSON on which side holds which value.
    const CliRun text =
        RunCli({"diff", "--behaviour", Path(c.a), Path(c.b), "--tests", Path("starts.ltest")});
    EXPECT_EQ(text.Out, "ｹｰｽ 始動: ｽｷｬﾝ 7 で M010 が違います (A: " + std::to_string(c.valueA) +
                            "、B: " + std::to_string(c.valueB) + ")\n");
  }
}

// Usage errors end with the --help hint, while missing or failing program files print only the
// reason. Every case exits 2 with nothing on standard output. A missing file is reported whichever
// side names it.
TEST_F(DiffCommandTest, BadInputExits2) {
  const std::string hint = "Try 'tavrin-cli --help'.\n";
  const struct {
    std::vector<std::string> args;
    std::string out, err;
  } cases[] = {
      {{"diff", Path("a.lad")}, "", "tavrin-cli: diff needs two program files\n" + hint},
      {{"diff", Path("a.lad"), Path("a.lad"), "--format", "csv"},
       "",
       "tavrin-cli: diff: --format takes text or json\n" + hint},
      {{"diff", Path("a.lad"), Path("a.lad"), "--scans", "5"},
       "",
       "tavrin-cli: diff: --scans needs --behaviour\n" + hint},
      {{"diff", "--behaviour", Path("a.lad"), Path("a.lad"), "--scans", "0"},
       "",
       "tavrin-cli: diff: --scans takes a number from 1 to 1000000\n" + hint},
      {{"diff", "--behaviour", Path("a.lad"), Path("a.lad"), "--tests", Path("starts.ltest"),
        "--seed", "3"},
       "",
       "tavrin-cli: diff: --tests runs the cases' inputs; --scans and --seed are for random "
       "inputs\n" +
           hint},
      {{"diff", Path("a.lad"), Path("missing.lad")},
       "",
       "tavrin-cli: " + Path("missing.lad") + ": ファイルがありません。\n"},
      {{"diff", Path("missing.lad"), Path("a.lad")},
       "",
       "tavrin-cli: " + Path("missing.lad") + ": ファイルがありません。\n"},
      {{"diff", "--behaviour", Path("a.lad"), Path("gone.lad")},
       "",
       "tavrin-cli: " + Path("gone.lad") + ": ファイルがありません。\n"},
      {{"diff", "--behaviour", Path("a.lad"), Path("no_end.lad")},
       "",
       "tavrin-cli: " + Path("no_end.lad") +
           ": the ladder check fails, so it cannot run:\nエラー  205\n\n"
           "・［ＥＮＤ］がないか、正しい位置にありません。\n行番号 0\n"},
      {{"show"}, "", "tavrin-cli: show needs one program file\n" + hint},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.ExitCode, 2) << c.err;
    EXPECT_EQ(run.Out, c.out);
    EXPECT_EQ(run.Err, c.err);
  }
}

// Each circuit is its rung line, with devices written under their contacts and coil, between bare
// rail lines and followed by a blank line. The empty comment sections close the listing.
TEST_F(DiffCommandTest, ShowPrintsTheListing) {
  const CliRun run = RunCli({"show", Path("a.lad")});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out,
            "[回路]\n"
            "     |\n"
            "    0+----| |----------| |" +
                std::string(62, '-') +
                "( )\n"
                "     |M000         M001" +
                std::string(61, ' ') +
                "M010\n"
                "     |\n"
                "\n"
                "     |\n"
                "    0+" +
                std::string(82, '-') +
                "( )\n"
                "     |" +
                std::string(78, ' ') +
                "[END]\n"
                "     |\n"
                "\n"
                "[I/Oｺﾒﾝﾄ]\n"
                "\n"
                "[ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ]\n");
}

// A git repository in a temporary folder with the shipped attributes line and the
// documented driver: its diff of a .lad file is the listing's, and a circuit
// inserted at the top shows as that circuit's lines alone.
TEST_F(DiffCommandTest, GitDiffReadsProgramsThroughShow) {
  // A probe run decides whether git is there at all; RunProgram gives -1 when it cannot be
  // started.
  const CliRun probe = RunProgram("git", {"--version"});
  if (probe.ExitCode != 0) GTEST_SKIP() << "git is not installed";
  TempDir repo;
  const std::string root = repo.path().string();
  // An empty global config and no system config keep the user's own git settings out of the test.
  WriteBytes(repo.file("gitconfig"), "");
  ScopedEnv global("GIT_CONFIG_GLOBAL", root + "/gitconfig");
  ScopedEnv system("GIT_CONFIG_NOSYSTEM", "1");
  // Each call runs in work with a fixed identity and cat as pager, so commit needs no setup and
  // the output is read whole.
  auto git = [&root](std::vector<std::string> args) {
    args.insert(args.begin(), {"-C", root + "/work", "-c", "user.name=t", "-c",
                               "user.email=t@example.org", "-c", "core.pager=cat"});
    return RunProgram("git", args);
  };
  std::filesystem::create_directory(repo.path() / "work");
  ASSERT_EQ(git({"init", "-q"}).ExitCode, 0);
  // The driver runs the built tool's show --textconv, quoted so a path with spaces survives the
  // command line git hands to the shell.
  ASSERT_EQ(git({"config", "diff.tavrin.textconv",
                 std::string("'") + TAVRIN_CLI_PATH + "' show --textconv"})
                .ExitCode,
            0);
  // The source tree's .gitattributes supplies the attribute that sends motor.lad through the
  // driver configured above.
  WriteBytes(repo.file("work/.gitattributes"),
             ReadBytes(FromUtf8(std::string(TAVRIN_SOURCE_DIR) + "/.gitattributes")));

  LadderProgram program = DrawProgram({Line(u"A M000", u"-", u"M010"), kEnd});
  // The comment is padded with spaces; the expected lines below show it with none after it.
  program.Comments[0] = {u"M000", u"ｽﾀｰﾄ        "};
  program.CommentCount = 1;
  ASSERT_TRUE(SaveProgram(program, repo.file("work/motor.lad")));
  ASSERT_EQ(git({"add", "."}).ExitCode, 0);
  ASSERT_EQ(git({"commit", "-q", "-m", "first"}).ExitCode, 0);

  // The changed program is a new M001→M011 circuit followed by every row of the first program
  // moved down one, so the old circuit and [END] stay as they were below it.
  LadderProgram changed = DrawProgram({Line(u"A M001", u"-", u"M011")});
  for (int row = 0; row < program.RowCount; ++row)
    changed.Cells[static_cast<size_t>(row + 1)] = program.Cells[static_cast<size_t>(row)];
  // RowCount is set by hand, since the copied rows lie past the one row DrawProgram counted.
  changed.RowCount = static_cast<int16_t>(program.RowCount + 1);
  changed.Comments[0] = {u"M000", u"ｽﾀｰﾄﾎﾞﾀﾝ    "};
  changed.CommentCount = 1;
  ASSERT_TRUE(SaveProgram(changed, repo.file("work/motor.lad")));

  // Exit 0 even with changes, since git diff without --exit-code reports success.
  const CliRun diff = git({"diff", "--no-color", "motor.lad"});
  ASSERT_EQ(diff.ExitCode, 0) << diff.Err;
  std::vector<std::string> changes;
  size_t start = 0;
  // Keeps only added and removed lines and drops the +++ and --- headers; rfind with position 0 is
  // nonzero when the line does not start with that prefix.
  while (start < diff.Out.size()) {
    size_t end = diff.Out.find('\n', start);
    if (end == std::string::npos) end = diff.Out.size();
    const std::string line = diff.Out.substr(start, end - start);
    if ((line[0] == '+' || line[0] == '-') && line.rfind("+++", 0) && line.rfind("---", 0))
      changes.push_back(line);
    start = end + 1;
  }
  std::vector<std::string> expected;
  // CircuitPicture draws the inserted circuit as show does. Its lines and its blank separator must
  // be the only additions besides the comment change.
  for (const std::u16string& line : CircuitPicture(changed, {0, 1}, 0))
    expected.push_back("+" + ToUtf8(line));
  expected.push_back("+");
  // The comment shows under its contact in the picture and in the table.
  expected.push_back("-     |ｽﾀｰﾄ");
  expected.push_back("+     |ｽﾀｰﾄﾎﾞﾀﾝ");
  expected.push_back("-M000 ｽﾀｰﾄ");
  expected.push_back("+M000 ｽﾀｰﾄﾎﾞﾀﾝ");
  EXPECT_EQ(changes, expected) << diff.Out;

  // A damaged version in the history is one line, and git goes on past it.
  ASSERT_EQ(git({"commit", "-q", "-a", "-m", "second"}).ExitCode, 0);
  // Not a program, so show --textconv prints a one-line reason for this version instead of
  // failing.
  WriteBytes(repo.file("work/motor.lad"), "#TYPE=LAD0\r\nhello\r\n");
  ASSERT_EQ(git({"commit", "-q", "-a", "-m", "damaged"}).ExitCode, 0);
  ASSERT_TRUE(SaveProgram(program, repo.file("work/motor.lad")));
  ASSERT_EQ(git({"commit", "-q", "-a", "-m", "mended"}).ExitCode, 0);
  // The log must still reach the first commit's patch past the damaged version in the history.
  const CliRun log = git({"log", "-p", "--no-color", "--format=%s", "motor.lad"});
  ASSERT_EQ(log.ExitCode, 0) << log.Err;
  EXPECT_NE(log.Out.find("+[読み込めないﾌﾟﾛｸﾞﾗﾑ] ファイルが壊れているか"), std::string::npos)
      << log.Out;
  EXPECT_NE(log.Out.find("\nfirst\n"), std::string::npos) << log.Out;
}

// given a file that reads and files that do not, then show --textconv prints the
// listing or one line with the reason and always exits 0; plain show exits 2.
TEST_F(DiffCommandTest, ShowForTextconvNeverFails) {
  // A file that starts like a program file but cannot be read as one.
  WriteBytes(dir.file("damaged.lad"), "#TYPE=LAD0\r\nhello\r\n");
  const CliRun listing = RunCli({"show", Path("a.lad")});
  const struct {
    std::string file;
    std::string out;
  } cases[] = {
      {Path("a.lad"), listing.Out},
      {Path("damaged.lad"),
       "[読み込めないﾌﾟﾛｸﾞﾗﾑ] ファイルが壊れているか、プログラムファイルではありません。\n"},
      {Path("gone.lad"),
       "[読み込めないﾌﾟﾛｸﾞﾗﾑ] tavrin-cli: " + Path("gone.lad") + ": ファイルがありません。\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const CliRun run = RunCli({"show", "--textconv", c.file});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, c.out);
    EXPECT_EQ(run.Err, "");
    // Without --textconv, only the readable file gives exit 0.
    EXPECT_EQ(RunCli({"show", c.file}).ExitCode, c.file == Path("a.lad") ? 0 : 2);
  }
}

// The renumbering runs on the same drawn programs.
using RenumberCliTest = DiffCommandTest;

// Moving M000-M00F to M700 and back must restore every example byte for byte, while the first move
// alone must change the file.
TEST_F(RenumberCliTest, ThereAndBackGivesTheSameBytes) {
  for (const char* example :
       {"motor_start_stop.lad", "alarm_panel.lad", "counting_station.lad", "traffic_light.lad"}) {
    SCOPED_TRACE(example);
    const std::string original = ExamplePath(example);
    const CliRun there = RunCli({"renumber", original, "M000-M00F", "M700", "-o", Path("r.lad")});
    ASSERT_EQ(there.ExitCode, 0) << there.Err;
    EXPECT_NE(ReadBytes(dir.file("r.lad")), ReadBytes(FromUtf8(original)));
    const CliRun back =
        RunCli({"renumber", Path("r.lad"), "M700-M70F", "M000", "-o", Path("b.lad")});
    ASSERT_EQ(back.ExitCode, 0) << back.Err;
    EXPECT_EQ(ReadBytes(dir.file("b.lad")), ReadBytes(FromUtf8(original)));
  }
  // Each moved device is listed with where it was found, then the counts of changed cells and
  // comments: two cells here, since M000 and M001 each appear once.
  const CliRun run = RunCli({"renumber", Path("a.lad"), "M000-M001", "M100", "-o", Path("r.lad")});
  EXPECT_EQ(run.Out,
            "M000 → M100  0:Ａ接点\nM001 → M101  0:Ａ接点\n"
            "ﾃﾞﾊﾞｲｽを置換しました。（ｾﾙ 2、ｺﾒﾝﾄ 0）\n");
}

// Every refusal exits 2, prints nothing on standard output and leaves out.lad uncreated, whether
// the problem is a collision, a range overflow, a change of device kind or a missing argument.
TEST_F(RenumberCliTest, CollisionsAndBadNumbersAreRefusedAndNothingWritten) {
  const std::string out = Path("out.lad");
  const std::string hint = "Try 'tavrin-cli --help'.\n";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"renumber", Path("a.lad"), "M000", "M010", "-o", out},
       "置換先の次のﾃﾞﾊﾞｲｽはすでに使われているか、ｺﾒﾝﾄがあります: M010\n"
       "tavrin-cli: renumber: nothing written; --merge joins them\n"},
      {{"renumber", Path("a.lad"), "M000-M001", "M7FF", "-o", out},
       "置換先 M7FF-M800 はﾃﾞﾊﾞｲｽの範囲 (M000-M7FF) を超えています。\n"},
      {{"renumber", Path("a.lad"), "M000", "T000", "-o", out},
       "置換先は置換元と同じ種類のﾃﾞﾊﾞｲｽにしてください。\n"},
      {{"renumber", Path("a.lad"), "M000", "M100"},
       "tavrin-cli: renumber needs -o OUT.lad\n" + hint},
      {{"renumber", Path("a.lad"), "M000", "-o", out},
       "tavrin-cli: renumber needs a program file, FROM[-TO] and NEWFROM\n" + hint},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.ExitCode, 2) << c.err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, c.err);
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  // The collision refused in the first case succeeds with --merge, and the listing then shows M010
  // where M000 stood, beside M001.
  const CliRun merged = RunCli({"renumber", Path("a.lad"), "M000", "M010", "--merge", "-o", out});
  EXPECT_EQ(merged.ExitCode, 0) << merged.Err;
  const CliRun show = RunCli({"show", out});
  EXPECT_NE(show.Out.find("|M010         M001"), std::string::npos) << show.Out;
}

}  // namespace
}  // namespace tavrin::testing
