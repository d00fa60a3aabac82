// Reading test files: what a good file holds, and where and why a bad one is refused.

#include "cases/test_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

// One file uses every statement form and checks how it is read. "m0" becomes M000, "T1" becomes
// T001 and the full-width "Ｍ１" becomes M001. Keywords such as "AT 3 HOLD" are read in any case,
// and the "#" after the case name ends the name.
TEST(TestFileTest, AFileHoldsItsCasesInputsRulesAndExpectations) {
  TestFile file;
  TestFileError error;
  ASSERT_TRUE(
      ParseTestFile(u"# comment\n"
                    u"scans 20\n"
                    u"case 始動 # a comment after the name\n"
                    u"  at 1 set m0 = 1\n"
                    u"  at 2 set T1 = 300\n"
                    u"  AT 3 HOLD Ｍ１ = 1\n"
                    u"  at 9 release M001\n"
                    u"  at 10 release all\n"
                    u"  when M010 & !M001 then M003 = 1 after 5\n"
                    u"  expect M010 at 1\n"
                    u"  expect M010 = 0 from 2 to 20\n"
                    u"  expect always elapsed(T001) <= 300\n"
                    u"  expect never M020 and M021\n"
                    u"  expect M001 -> within 2 not M010\n"
                    u"case 二つ目\n"
                    u"  scans 5\n",
                    file, error))
      << ToUtf8(error.Message) << " at " << error.Line << ":" << error.Column;
  // The first case takes the file-wide "scans 20". The second case's own "scans 5" applies only to
  // that case.
  ASSERT_EQ(file.Cases.size(), 2u);
  const TestCase& first = file.Cases[0];
  EXPECT_EQ(first.Name, u"始動");
  EXPECT_EQ(first.Line, 3);
  EXPECT_EQ(first.Scans, 20);
  // The five inputs are set M000, set T001, hold M001, release M001 and release all, in source
  // order, so index 3 is the one release of a single relay.
  ASSERT_EQ(first.Inputs.size(), 5u);
  EXPECT_EQ(first.Inputs[0].Device, u"M000");
  EXPECT_EQ(first.Inputs[1].Device, u"T001");
  EXPECT_EQ(first.Inputs[1].Value, 300);
  EXPECT_EQ(first.Inputs[2].What, TestInput::Kind::Hold);
  EXPECT_EQ(first.Inputs[2].Device, u"M001");
  EXPECT_EQ(first.Inputs[3].What, TestInput::Kind::Release);
  EXPECT_EQ(first.Inputs[4].What, TestInput::Kind::ReleaseAll);
  ASSERT_EQ(first.Rules.size(), 1u);
  EXPECT_EQ(first.Rules[0].After, 5);
  EXPECT_EQ(first.Rules[0].Device, u"M003");
  // The rule's condition text is not the source verbatim: "!M001" comes back as "! M001".
  EXPECT_EQ(first.Rules[0].When.Text(), u"M010 & ! M001");
  // Each expect line gives one Expectation in order. Index 1 is the from/to range and index 4 is
  // the "->" form with its "within" count.
  ASSERT_EQ(first.Expectations.size(), 5u);
  EXPECT_EQ(first.Expectations[1].What, Expectation::Kind::Range);
  EXPECT_EQ(first.Expectations[1].To, 20);
  EXPECT_EQ(first.Expectations[4].What, Expectation::Kind::Within);
  EXPECT_EQ(first.Expectations[4].Scans, 2);
  // Text keeps the statement as written, without the leading indentation.
  EXPECT_EQ(first.Expectations[4].Text, u"expect M001 -> within 2 not M010");
  EXPECT_EQ(file.Cases[1].Scans, 5);
}

// Each text below fails at exactly one point. Line and column are 1-based. A column counts
// characters, so in "case \U0001F600\x0C" the control character is column 7, not 8.
TEST(TestFileTest, ABadFileIsRefusedAtTheLineAndColumnOfItsFirstProblem) {
  struct Case {
    std::u16string text;
    int line;
    int column;
    std::u16string message;
  };
  const std::vector<Case> cases = {
      {u"", 1, 1, u"case も property も一つもありません。"},
      {u"# only a comment\n", 2, 1, u"case も property も一つもありません。"},
      {u"assume not M000\ninputs M000\n", 3, 1, u"case も property も一つもありません。"},
      {u"at 1 set M000 = 1\n", 1, 1,
       u"最初の case より前には scans、property、assume、inputs しか書けません。"},
      {u"case\n", 1, 5, u"ｹｰｽ名が必要です。"},
      {u"case a\ncase a\n", 2, 6, u"ｹｰｽ名「a」はすでにあります。"},
      {u"case a\nrun 3\n", 2, 1,
       u"文(scans、case、at、when、expect、property、assume、inputs)が必要です。"},
      // Properties, assumptions and inputs: for the whole file, before the cases.
      {u"case a\nproperty never M010\n", 2, 1,
       u"property、assume、inputs は最初の case より前に書きます。"},
      {u"case a\n  assume M000\n", 2, 3,
       u"property、assume、inputs は最初の case より前に書きます。"},
      {u"property M010\n", 1, 14, u"never、always、reachable か「式 -> within N 式」が必要です。"},
      {u"property M010 -> M011\n", 1, 18, u"「within」が必要です。"},
      {u"property M010 -> within x M011\n", 1, 25, u"ｽｷｬﾝ数(0 以上)が必要です。"},
      {u"property never\n", 1, 15, u"条件(ﾃﾞﾊﾞｲｽ、not、「(」)が必要です。"},
      {u"property always M010 at 3\n", 1, 22, u"行の終わりが必要です。"},
      {u"property : never M010\n", 1, 10, u"性質名が必要です。"},
      {u"property 連動 never M010\n", 1, 10, u"条件(ﾃﾞﾊﾞｲｽ、not、「(」)が必要です。"},
      {u"property 連動: never M010\nproperty 連動：always M011\n", 2, 10,
       u"性質名「連動」はすでにあります。"},
      {u"property never M010 and elapsed(T000) > 65536\n", 1, 41, u"経過値(0～65535)が必要です。"},
      {u"assume\n", 1, 7, u"条件(ﾃﾞﾊﾞｲｽ、not、「(」)が必要です。"},
      {u"inputs\n", 1, 7, u"入力の M ﾘﾚｰが必要です。"},
      {u"inputs M000 T000\n", 1, 13, u"ここに書けるのは M ﾘﾚｰだけです。"},
      {u"inputs M000, M001\n", 1, 12, u"ここに書けるのは M ﾘﾚｰだけです。"},
      {u"case a\n  scans 0\n", 2, 9, u"ｽｷｬﾝ数(1～1000000)が必要です。"},
      {u"scans 1000001\n", 1, 7, u"ｽｷｬﾝ数(1～1000000)が必要です。"},
      {u"case a\nat 0 set M000 = 1\n", 2, 4, u"ｽｷｬﾝ番号(1 以上)が必要です。"},
      {u"case a\nat 1 put M000 = 1\n", 2, 6, u"set、hold、release のどれかが必要です。"},
      {u"case a\nat 1 set X000 = 1\n", 2, 10, u"Ｉ／Ｏ番号の書式に誤りがあります。"},
      {u"case a\nat 1 set M800 = 1\n", 2, 10, u"Ｉ／Ｏ番号の書式に誤りがあります。"},
      {u"case a\nat 1 set M000 1\n", 2, 15, u"「=」が必要です。"},
      {u"case a\nat 1 set M000 = 2\n", 2, 17, u"0 か 1 が必要です。"},
      {u"case a\nat 1 set T000 = 65536\n", 2, 17, u"経過値の書式に誤りがあります。"},
      {u"case a\nat 1 hold C000 = 1\n", 2, 11, u"ここに書けるのは M ﾘﾚｰだけです。"},
      {u"case a\nat 1 release S000\n", 2, 14, u"ここに書けるのは M ﾘﾚｰだけです。"},
      {u"case a\nat 1 set M000 = 1 now\n", 2, 19, u"行の終わりが必要です。"},
      {u"case a\nwhen M010 M003 = 1\n", 2, 11, u"「then」が必要です。"},
      {u"case a\nwhen M010 then M003 = 1 later 2\n", 2, 25, u"「after」か行の終わりが必要です。"},
      {u"case a\nwhen M010 then M003 = 1 after 0\n", 2, 31, u"ｽｷｬﾝ数(1 以上)が必要です。"},
      {u"case a\nexpect M010\n", 2, 12, u"at、from、「->」のどれかが必要です。"},
      {u"case a\nexpect M010 from 3 4\n", 2, 20, u"「to」が必要です。"},
      {u"case a\nexpect M010 from 5 to 3\n", 2, 23, u"終わりのｽｷｬﾝが始めのｽｷｬﾝより前です。"},
      {u"case a\nexpect M010 -> 3 M011\n", 2, 16, u"「within」が必要です。"},
      {u"case a\nexpect\n", 2, 7, u"条件(ﾃﾞﾊﾞｲｽ、not、「(」)が必要です。"},
      {u"case a\nexpect (M010 at 1\n", 2, 14, u"「)」が必要です。"},
      {u"case a\nexpect M010 and at 1\n", 2, 17, u"条件(ﾃﾞﾊﾞｲｽ、not、「(」)が必要です。"},
      {u"case a\nexpect M010 = 2 at 1\n", 2, 15, u"0 か 1 が必要です。"},
      {u"case a\nexpect elapsed(M000) = 1 at 1\n", 2, 16, u"経過値を持つのは T と C だけです。"},
      {u"case a\nexpect elapsed(T000) 1 at 1\n", 2, 22, u"比較(= != < <= > >=)が必要です。"},
      {u"case a\nexpect elapsed(T000) > 70000 at 1\n", 2, 24, u"経過値(0～65535)が必要です。"},
      {u"case a\nexpect M010 @ 1\n", 2, 13, u"at、from、「->」のどれかが必要です。"},
      // Scans beyond the case's length, which a later "scans" line sets.
      {u"case a\nexpect M010 at 101\n", 2, 16, u"ｽｷｬﾝ 101 はｹｰｽの長さ 100 を超えています。"},
      {u"scans 10\ncase a\nat 11 set M000 = 1\n", 3, 4, u"ｽｷｬﾝ 11 はｹｰｽの長さ 10 を超えています。"},
      {u"case a\nexpect M010 from 1 to 8\nscans 5\ncase b\n", 2, 23,
       u"ｽｷｬﾝ 8 はｹｰｽの長さ 5 を超えています。"},
      // CR alone ends a line too, so the lines are counted as an editor shows them.
      {u"case a\rexpect M010\r", 2, 12, u"at、from、「->」のどれかが必要です。"},
      {u"case a\r\rat 1 put M000 = 1\r", 3, 6, u"set、hold、release のどれかが必要です。"},
      // A case name holds no control character (a tab is a blank).
      {u"case a\x01b\n", 1, 7, u"ｹｰｽ名に制御文字は書けません。"},
      {u"case 始動\x0B\n", 1, 8, u"ｹｰｽ名に制御文字は書けません。"},
      {u"case \U0001F600\x0C # x\n", 1, 7, u"ｹｰｽ名に制御文字は書けません。"},
      {u"case a\x7F\n", 1, 7, u"ｹｰｽ名に制御文字は書けません。"},
      {u"case a\u0085b\n", 1, 7, u"ｹｰｽ名に制御文字は書けません。"},
  };
  // Each case starts from an empty TestFile. So the empty Cases after a failure shows that no
  // partly read case is kept.
  for (const Case& c : cases) {
    TestFile file;
    TestFileError error;
    EXPECT_FALSE(ParseTestFile(c.text, file, error)) << ToUtf8(c.text);
    EXPECT_TRUE(file.Cases.empty());
    EXPECT_EQ(error.Line, c.line) << ToUtf8(c.text);
    EXPECT_EQ(error.Column, c.column) << ToUtf8(c.text);
    EXPECT_EQ(error.Message, c.message) << ToUtf8(c.text);
  }
}

// The bounds a user may write are accepted: the longest case, a range of one scan,
// an event answered in the same scan.
TEST(TestFileTest, TheBoundsOfLengthsAndRangesAreAccepted) {
  // These texts sit exactly on the limits. The largest length is 1000000, since 1000001 is refused
  // above. A range from 3 to 3 covers one scan. A case with no "scans" line gets the length 100,
  // as the third entry shows.
  const struct {
    std::u16string text;
    int64_t scans;
    Expectation::Kind kind;
    int64_t from;
    int64_t to;
  } cases[] = {
      {u"scans 1000000\ncase a\nexpect M010 at 1000000\n", 1000000, Expectation::Kind::At, 1000000,
       1000000},
      {u"case a\nscans 1000000\nexpect M010 from 1 to 1000000\n", 1000000, Expectation::Kind::Range,
       1, 1000000},
      {u"case a\nexpect M010 from 3 to 3\n", 100, Expectation::Kind::Range, 3, 3},
      {u"case a\nscans 1\nexpect M010 from 1 to 1\n", 1, Expectation::Kind::Range, 1, 1},
  };
  // Each text must parse. On failure, the message and its position are printed with the text.
  for (const auto& c : cases) {
    TestFile file;
    TestFileError error;
    ASSERT_TRUE(ParseTestFile(c.text, file, error))
        << ToUtf8(c.text) << ToUtf8(error.Message) << " at " << error.Line << ":" << error.Column;
    ASSERT_EQ(file.Cases.size(), 1u);
    EXPECT_EQ(file.Cases[0].Scans, c.scans) << ToUtf8(c.text);
    ASSERT_EQ(file.Cases[0].Expectations.size(), 1u);
    const Expectation& expect = file.Cases[0].Expectations[0];
    EXPECT_EQ(expect.What, c.kind) << ToUtf8(c.text);
    EXPECT_EQ(expect.From, c.from) << ToUtf8(c.text);
    EXPECT_EQ(expect.To, c.to) << ToUtf8(c.text);
  }
}

// Given one file written with each of the three line ends, then each reads the same:
// two cases, each with its own expectation on its own line.
TEST(TestFileTest, ALineEndsAtLfCrLfOrCrAlone) {
  for (const std::u16string end : {u"\n", u"\r\n", u"\r"}) {
    // The label names the line end, since the raw control characters would not show in a test log.
    SCOPED_TRACE(ToUtf8(end) == "\r" ? "CR" : ToUtf8(end) == "\n" ? "LF" : "CR LF");
    const std::u16string text = u"case must fail" + end + u"  scans 3" + end +
                                u"  expect M010 at 1" + end + end + u"case\t二つ目\tの名前 " + end +
                                u"  expect never M011" + end;
    TestFile file;
    TestFileError error;
    ASSERT_TRUE(ParseTestFile(text, file, error))
        << ToUtf8(error.Message) << " at " << error.Line << ":" << error.Column;
    ASSERT_EQ(file.Cases.size(), 2u);
    EXPECT_EQ(file.Cases[0].Name, u"must fail");
    EXPECT_EQ(file.Cases[0].Scans, 3);
    ASSERT_EQ(file.Cases[0].Expectations.size(), 1u);
    EXPECT_EQ(file.Cases[0].Expectations[0].Line, 3);
    EXPECT_EQ(file.Cases[0].Expectations[0].Text, u"expect M010 at 1");
    // The tabs inside the name read as single blanks and the trailing blank is dropped, so
    // "case\t二つ目\tの名前 " names the case "二つ目 の名前".
    EXPECT_EQ(file.Cases[1].Name, u"二つ目 の名前");
    EXPECT_EQ(file.Cases[1].Line, 5);
    ASSERT_EQ(file.Cases[1].Expectations.size(), 1u);
    EXPECT_EQ(file.Cases[1].Expectations[0].Line, 6);
  }
}

// A property's name ends at a colon, either half-width or full-width, and full-width blanks count
// as blanks. A property without a colon has no name. A trailing "#" comment is left out of its
// Text.
TEST(TestFileTest, PropertiesAssumptionsAndInputsBelongToTheWholeFile) {
  TestFile file;
  TestFileError error;
  ASSERT_TRUE(
      ParseTestFile(u"scans 10\n"
                    u"property never M010 and M011   # interlock\n"
                    u"property 正逆インタロック: never m10 & m11\n"
                    u"PROPERTY　停止　：　M001 -> WITHIN 0 not M010\n"
                    u"property always S01F\n"
                    u"property 運転できる: reachable M010 and elapsed(T000) >= 3\n"
                    u"assume not (M000 and M001)\n"
                    u"inputs M000 m1\n"
                    u"inputs Ｍ０ M002\n"
                    u"case 一つ\n"
                    u"  expect never M010\n",
                    file, error))
      << ToUtf8(error.Message) << " at " << error.Line << ":" << error.Column;
  // Text starts at the kind keyword, or at the trigger for the "->" form, after any name and
  // colon. Device names keep their written case there: "m10 & m11" stays lower-case.
  ASSERT_EQ(file.Properties.size(), 5u);
  const struct {
    Property::Kind kind;
    std::u16string name;
    std::u16string text;
    int line;
  } expected[] = {
      {Property::Kind::Never, u"", u"never M010 and M011", 2},
      {Property::Kind::Never, u"正逆インタロック", u"never m10 & m11", 3},
      {Property::Kind::Within, u"停止", u"M001 -> WITHIN 0 not M010", 4},
      {Property::Kind::Always, u"", u"always S01F", 5},
      {Property::Kind::Reachable, u"運転できる", u"reachable M010 and elapsed(T000) >= 3", 6},
  };
  for (size_t i = 0; i < file.Properties.size(); ++i) {
    const Property& property = file.Properties[i];
    EXPECT_EQ(property.What, expected[i].kind) << i;
    EXPECT_EQ(property.Name, expected[i].name) << i;
    EXPECT_EQ(property.Text, expected[i].text) << i;
    EXPECT_EQ(property.Line, expected[i].line) << i;
  }
  EXPECT_EQ(file.Properties[1].Condition.Text(), u"m10 & m11");
  EXPECT_EQ(file.Properties[2].Trigger.Text(), u"M001");
  EXPECT_EQ(file.Properties[2].Condition.Text(), u"not M010");
  // "within 0" is accepted: the response is due in the same scan as the trigger.
  EXPECT_EQ(file.Properties[2].Scans, 0);
  ASSERT_EQ(file.Assumptions.size(), 1u);
  EXPECT_EQ(file.Assumptions[0].Condition.Text(), u"not (M000 and M001)");
  EXPECT_EQ(file.Assumptions[0].Line, 7);
  // The two inputs lines merge in order, and each name is normalised ("m1" to M001, "Ｍ０" to M000).
  // The second M000 is kept only once, giving three devices from four names.
  EXPECT_EQ(file.Inputs, (std::vector<std::u16string>{u"M000", u"M001", u"M002"}));
  ASSERT_EQ(file.Cases.size(), 1u);
  // The case has no "scans" line of its own and takes the file-wide 10.
  EXPECT_EQ(file.Cases[0].Scans, 10);

  // A file of properties alone is a whole file: nothing for a test run, all for the prover.
  ASSERT_TRUE(ParseTestFile(u"property never M010\n", file, error));
  // The same TestFile held five properties and a case just before. So these counts also show that
  // a new parse replaces the earlier content rather than adding to it.
  EXPECT_TRUE(file.Cases.empty());
  EXPECT_EQ(file.Properties.size(), 1u);
}

TEST(TestFileTest, TheMessageNamesTheFileLineAndColumn) {
  // The message joins the file name, line, column and parse message in a fixed pattern.
  EXPECT_EQ(TestFileErrorText(u"motor.ltest", {3, 12, u"「=」が必要です。"}),
            u"motor.ltest の 3 行 12 桁目: 「=」が必要です。");
}

// LoadTestFile reports every failure as one finished string that starts with the file's name.
TEST(TestFileTest, LoadingRefusesWhatIsNotUtf8AndNamesTheFile) {
  testing::TempDir dir;
  TestFile file;
  std::u16string error;
  testing::WriteBytes(dir.file("good.ltest"),
                      "\xEF\xBB\xBF"
                      "case 運転\r\nexpect M000 = 0 at 1\r\n");
  // The CR LF line ends in the loaded bytes read the same as in ParseTestFile.
  ASSERT_TRUE(LoadTestFile(dir.file("good.ltest"), file, error)) << ToUtf8(error);
  ASSERT_EQ(file.Cases.size(), 1u);
  EXPECT_EQ(file.Cases[0].Name, u"運転");

  testing::WriteBytes(dir.file("sjis.ltest"), "case a\n# \x83\x82\x81\x5B\x83\x5E\n");
  EXPECT_FALSE(LoadTestFile(dir.file("sjis.ltest"), file, error));
  EXPECT_EQ(error, u"sjis.ltest の 2 行 1 桁目: UTF-8 のﾃｷｽﾄではありません。");
  testing::WriteBytes(dir.file("sjis-cr.ltest"), "case a\r\r\n# \x83\x82\x81\x5B\r");
  EXPECT_FALSE(LoadTestFile(dir.file("sjis-cr.ltest"), file, error));
  EXPECT_EQ(error, u"sjis-cr.ltest の 3 行 1 桁目: UTF-8 のﾃｷｽﾄではありません。");
  testing::WriteBytes(dir.file("overlong.ltest"), "case a\xC0\xAF\n");
  // This file is refused as well; its message is not checked here.
  EXPECT_FALSE(LoadTestFile(dir.file("overlong.ltest"), file, error));

  EXPECT_FALSE(LoadTestFile(dir.file("missing.ltest"), file, error));
  // The message names only the file's name, not its directory.
  EXPECT_EQ(error, u"missing.ltest を読み込めません。");
  // An empty file name also fails, without a crash.
  EXPECT_FALSE(LoadTestFile(dir.file(""), file, error));
}

// A ".lad" extension in any case is replaced by ".ltest". A dot in a directory name is not taken
// as an extension. Any other extension is kept, and ".ltest" is added after it.
TEST(TestFileTest, AProgramsTestFileLiesBesideIt) {
  EXPECT_EQ(DefaultTestFilePath(u"/work/motor.lad"), u"/work/motor.ltest");
  EXPECT_EQ(DefaultTestFilePath(u"/work/MOTOR.LAD"), u"/work/MOTOR.ltest");
  EXPECT_EQ(DefaultTestFilePath(u"/work.d/motor"), u"/work.d/motor.ltest");
  EXPECT_EQ(DefaultTestFilePath(u"/work/motor.txt"), u"/work/motor.txt.ltest");
}

}  // namespace
}  // namespace tavrin
