// tavrin-cli print: the printout's pages written as a PDF without a display, read
// back with pdftotext. The visible text of every page, in order, is the printout's
// lines: nothing lost, nothing repeated, each line at its 12-blank indent.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cli/cli_program.h"
#include "cli_harness.h"
#include "model/ladder_program.h"
#include "print/printouts.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

// At 9 points a half-width character of the fixed-pitch face is 4.5 points wide,
// so pdftotext can put every glyph back in its column.
constexpr char kColumnWidth[] = "4.5";

// Only trailing blanks are dropped, because pdftotext pads lines and printout lines end in blanks.
// Both sides of each comparison are trimmed the same way.
std::string RightTrimmed(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The non-blank lines of each page as pdftotext reads them, with the page margin's
// columns taken off. The margin is found from the header, which begins after the
// 12-blank indent.
std::vector<std::vector<std::string>> PagesOf(const std::string& pdf) {
  // -fixed with a 4.5-point column makes pdftotext place text on a character grid, so leading
  // blanks count real columns.
  const CliRun text = RunProgram("pdftotext", {"-fixed", kColumnWidth, pdf, "-"});
  EXPECT_EQ(text.ExitCode, 0) << "pdftotext (poppler-utils) must be installed";
  // The list starts with one page, and each form feed opens the next one.
  std::vector<std::vector<std::string>> pages(1);
  size_t margin = std::string::npos;
  std::istringstream in(text.Out);
  std::string line;
  while (std::getline(in, line)) {
    // A line may hold several form feeds. Each one starts a new page, and only the text after the
    // last feed is kept for that line.
    for (size_t feed; (feed = line.find('\f')) != std::string::npos;) {
      pages.emplace_back();
      line.erase(0, feed + 1);
    }
    line = RightTrimmed(line);
    if (line.empty()) continue;
    // The first non-blank line is taken to be the header. If "Tavrin" is found at column 20, the
    // margin is 8, and every line longer than 8 columns loses its first 8.
    if (margin == std::string::npos) margin = line.find("Tavrin") - 12;
    pages.back().push_back(line.size() > margin ? line.substr(margin) : line);
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// The printout's lines are turned to UTF-8, trimmed, and blank lines dropped, so they can be
// compared with what PagesOf reads from the PDF.
std::vector<std::string> VisibleLines(const PrintJob& job) {
  std::vector<std::string> lines;
  for (const std::u16string& line : job.Lines)
    if (std::string trimmed = RightTrimmed(ToUtf8(line)); !trimmed.empty())
      lines.push_back(trimmed);
  return lines;
}

// The printout the window would make of the same file.
PrintJob PrintoutOf(const std::string& path, Printout which) {
  LadderProgram program;
  std::ostringstream err;
  // The file is loaded through the tool's own loader, so both sides start from the same program.
  EXPECT_TRUE(cli::LoadProgram(path, program, err)) << err.str();
  ScriptedUserPort port;
  // value_or gives an empty job when MakePrintout yields none. The comparison then fails on its
  // lines instead of reading an empty optional.
  return MakePrintout(which, PrintoutSource{program, 0, -1, {}}, port).value_or(PrintJob{});
}

// The pages are concatenated so that the content comparison does not depend on where pages break.
std::vector<std::string> Joined(const std::vector<std::vector<std::string>>& pages) {
  std::vector<std::string> all;
  for (const auto& page : pages) all.insert(all.end(), page.begin(), page.end());
  return all;
}

// Each test gets its own temporary folder. Path gives a file in it as UTF-8 for the tool's
// arguments.
class PrintCommandTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return ToUtf8(dir.file(name)); }
  TempDir dir;
};

TEST_F(PrintCommandTest, PdfHoldsTheLinesWithIndentAndJapaneseText) {
  LadderProgram program = DrawProgram({{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M001"},
                                       {u"B M001", u"-", u"-", u"-", u"-", u"-", u"[END]"}});
  // The CRLF splits the program comment into two printed lines, and both are expected in mustShow.
  program.ProgramComment = u"搬送ライン１号\r\n夜間運転用";
  // The comments are padded with blanks. The comments printout shows them as "M000 = ｽﾀｰﾄ" only
  // after trimming.
  program.Comments[0] = {u"M000", u"ｽﾀｰﾄ        "};
  program.Comments[1] = {u"M001", u"ﾓｰﾀ1       "};
  program.CommentCount = 2;
  ASSERT_TRUE(SaveProgram(program, dir.file("line.lad")));
  ASSERT_TRUE(SaveProgram(LadderProgram(), dir.file("empty.lad")));

  // Besides the full equality check, each case names lines that must appear exactly as written,
  // indent included.
  const struct {
    std::string file, what;
    Printout which;
    std::vector<std::string> mustShow;
  } cases[] = {
      {"line.lad",
       "all",
       Printout::All,
       {"            Tavrin Version 1.5    File Name = line.lad", "            搬送ライン１号",
        "            夜間運転用",
        "                 |ｽﾀｰﾄ        " + std::string(66, ' ') + "ﾓｰﾀ1"}},
      {"line.lad",
       "comments",
       Printout::Comments,
       {"            M000 = ｽﾀｰﾄ", "            M001 = ﾓｰﾀ1"}},
      {"empty.lad",
       "comments",
       Printout::Comments,
       {"            （コメントは、登録されていません。）"}},
      {"empty.lad",
       "all",
       Printout::All,
       {"            Tavrin Version 1.5    File Name = empty.lad"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + " " + c.what);
    const std::string pdf = Path(c.file + "." + c.what + ".pdf");
    const CliRun run = RunCli({"print", Path(c.file), "--what", c.what, "-o", pdf});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    const std::vector<std::string> shown = Joined(PagesOf(pdf));
    // The whole visible text of the PDF must equal the lines the window's printout makes, in
    // order.
    EXPECT_EQ(shown, VisibleLines(PrintoutOf(Path(c.file), c.which)));
    for (const std::string& line : c.mustShow)
      EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << line;
  }
}

TEST_F(PrintCommandTest, TheIndentIsTwelveCharactersFromTheMargin) {
  ASSERT_TRUE(SaveProgram(LadderProgram(), dir.file("empty.lad")));
  const std::string pdf = Path("empty.pdf");
  ASSERT_EQ(RunCli({"print", Path("empty.lad"), "-o", pdf}).ExitCode, 0);
  // The first word's left edge: a 15 mm margin and 12 blanks of 4.5 points.
  const CliRun boxes = RunProgram("pdftotext", {"-bbox", pdf, "-"});
  // -bbox writes each word with its box. The first box is the header's first word, at the indent.
  const size_t word = boxes.Out.find("<word xMin=\"");
  ASSERT_NE(word, std::string::npos);
  // The 12 skipped characters are the text `<word xMin="`, so stod reads the number that follows.
  const double xMin = std::stod(boxes.Out.substr(word + 12));
  // 15 mm is 15 / 25.4 × 72 ≈ 42.5 points, plus 12 × 4.5 = 54, giving about 96.5 points, allowed
  // to be off by one point.
  EXPECT_NEAR(xMin, 15 / 25.4 * 72 + 12 * 4.5, 1.0);
  EXPECT_NE(boxes.Out.find(">Tavrin</word>"), std::string::npos);
}

TEST_F(PrintCommandTest, AFullProgramPaginatesWithoutLosingOrRepeatingALine) {
  std::vector<std::vector<std::u16string>> circuits;
  for (int i = 0; i < 512; ++i) {
    // i % 10 cycles the devices M000..M009 on the contact and M010..M019 on the coil.
    const std::u16string io = NumberText(i % 10);
    circuits.push_back({u"A M00" + io, u"-", u"-", u"-", u"-", u"-", u"M01" + io});
  }
  ASSERT_TRUE(SaveProgram(DrawProgram(circuits), dir.file("full.lad")));
  const std::string pdf = Path("full.pdf");
  const CliRun run = RunCli({"print", Path("full.lad"), "-o", pdf});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;

  const std::vector<std::vector<std::string>> pages = PagesOf(pdf);
  const PrintJob job = PrintoutOf(Path("full.lad"), Printout::All);
  // More than four lines per circuit are expected in the printout.
  ASSERT_GT(job.Lines.size(), 512u * 4);
  EXPECT_EQ(Joined(pages), VisibleLines(job));
  // Page 0 is left out of the equal-size check below, since it also holds the header.
  ASSERT_GT(pages.size(), 20u);
  // Every page but the last is filled to the same number of lines from its top.
  for (size_t page = 1; page + 1 < pages.size(); ++page)
    EXPECT_EQ(pages[page].size(), pages[1].size()) << "page " << page + 1;
  // pdfinfo's page count must match the pages read by form feed. Trailing empty pages were
  // dropped, so a match also means no blank page was emitted.
  const CliRun info = RunProgram("pdfinfo", {pdf});
  const size_t count = info.Out.find("Pages:");
  ASSERT_NE(count, std::string::npos) << info.Out;
  // The 6 skipped characters are "Pages:". stoul skips the blanks before the number.
  EXPECT_EQ(std::stoul(info.Out.substr(count + 6)), pages.size());
  // The last row's element line is printed once, third from the end.
  const std::vector<std::string> all = Joined(pages);
  // The element line of row 511 begins with its row number after the 12-blank indent.
  const std::string lastRow = std::string(12, ' ') + "  511+";
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [&](const std::string& line) { return line.starts_with(lastRow); }),
            1);
  EXPECT_TRUE(all[all.size() - 3].starts_with(lastRow));
}

TEST_F(PrintCommandTest, RefusalsExitWith2) {
  ASSERT_TRUE(SaveProgram(LadderProgram(), dir.file("empty.lad")));
  WriteBytes(dir.file("damaged.lad"), "#TYPE=LAD0\r\nnonsense\r\n");
  // The old PDF is written first to check that a refused or failed print leaves an existing output
  // file unchanged.
  WriteBytes(dir.file("old.pdf"), "old");
  const std::string hint = "Try 'tavrin-cli --help'.\n";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"print", Path("empty.lad")}, "tavrin-cli: print needs -o OUT.pdf\n" + hint},
      {{"print", "-o", Path("x.pdf")}, "tavrin-cli: print needs one program file\n" + hint},
      {{"print", Path("empty.lad"), "--what", "selection", "-o", Path("x.pdf")},
       "tavrin-cli: print: --what takes all or comments\n" + hint},
      {{"print", Path("damaged.lad"), "-o", Path("old.pdf")},
       "ファイルが壊れているか、プログラムファイルではありません。\n"},
      {{"print", Path("empty.lad"), "-o", Path("no/such/folder/x.pdf")},
       "PDFファイルの保存中に異常が発生しました。\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.ExitCode, 2) << c.err;
    EXPECT_EQ(run.Err, c.err);
  }
  // The damaged program is refused before old.pdf is touched.
  EXPECT_EQ(ReadBytes(dir.file("old.pdf")), "old");
}

}  // namespace
}  // namespace tavrin::testing
