#include "print/print_job.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/kept_bytes.h"
#include "base/scripted_user_port.h"
#include "base/text.h"
#include "base/text_file.h"
#include "model/ladder_program.h"
#include "print/printouts.h"
#include "support/ladder_drawing.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::DrawCircuit;
using Lines = std::vector<std::u16string>;

std::u16string Blanks(size_t n) { return std::u16string(n, u' '); }
std::u16string Indent(std::u16string_view text) { return Blanks(12) + std::u16string(text); }

const std::u16string kNewHeader = Indent(u"Tavrin Version 1.5    File Name = 未定義.lad");

// Row 0: a one-row circuit; row 1: A M000, lines, coil M001; rows 2-3: a two-row
// circuit joined in column 1.
LadderProgram ThreeCircuits() {
  LadderProgram program;
  DrawCircuit(program, {{u"A M002", u"-", u"-", u"-", u"-", u"-", u"M003"}});
  DrawCircuit(program, {{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M001"}});
  DrawCircuit(program,
              {{u"A M004", u"-", u"-", u"-", u"-", u"-", u"M005"},
               {u"A M006", u"", u"", u"", u"", u"", u""}},
              {{1, 1}});
  program.Comments[0] = {u"M001", u"ﾓｰﾀ1       "};
  program.CommentCount = 1;
  return program;
}

// The printed lines of the circuit in row 1, numbered with its program row.
Lines RowOneCircuit() {
  const std::u16string element = u"    1+----| |-----" + std::u16string(u"-------------") +
                                 u"-------------" + u"-------------" + u"-------------" +
                                 u"-------------" + u"-----( )     ";
  return {Indent(u"     |" + Blanks(90)), Indent(element),
          Indent(u"     |M000        " + Blanks(65) + u" M001        "),
          Indent(u"     |" + Blanks(12) + Blanks(65) + u" ﾓｰﾀ1       ")};
}

PrintJob Print(Printout which, const LadderProgram& program, int16_t current = 0,
               int16_t selectionEnd = -1) {
  ScriptedUserPort port;
  std::optional<PrintJob> job = MakePrintout(which, {program, current, selectionEnd, {}}, port);
  EXPECT_TRUE(port.messages().empty());
  return job.value_or(PrintJob{});
}

TEST(PrintJob, AllOfANewProgram) {
  const PrintJob job = Print(Printout::All, LadderProgram());
  EXPECT_EQ(job.FontName, u"ＭＳ 明朝");
  EXPECT_EQ(job.FontSize, 9);
  EXPECT_EQ(job.Lines, (Lines{kNewHeader, u"", Blanks(12), u""}));
}

TEST(PrintJob, HeaderNamesTheFileWithoutItsFolder) {
  LadderProgram program;
  program.FilePath = u"/home/user/ladders/motor.lad";
  PrintJob job = StartPrintJob(kPrintFontName, kPrintFontSize);
  PrintHeader(job, program);
  EXPECT_EQ(job.Lines, Lines{Indent(u"Tavrin Version 1.5    File Name = motor.lad")});
}

TEST(PrintJob, ProgramCommentLines) {
  struct Case {
    std::u16string comment;
    Lines printed;  // after the empty line
  };
  const Case cases[] = {
      {u"", {Blanks(12)}},
      {u"一行目\r\n二行目", {Indent(u"一行目"), Indent(u"二行目")}},
      // As read from a file: every line ends in CR LF.
      {u"一行目\r\n二行目\r\n", {Indent(u"一行目"), Indent(u"二行目"), Blanks(12)}},
      // A lone LF or CR does not start a line.
      {u"a\nb\rc", {Indent(u"a\nb\rc")}},
      {u"\r\n\r\n", {Blanks(12), Blanks(12), Blanks(12)}},
  };
  for (const Case& c : cases) {
    LadderProgram program;
    program.ProgramComment = c.comment;
    PrintJob job;
    PrintProgramComment(job, program);
    Lines expected{u""};
    expected.insert(expected.end(), c.printed.begin(), c.printed.end());
    EXPECT_EQ(job.Lines, expected) << ToUtf8(c.comment);
  }
}

TEST(PrintJob, AllPrintsHeaderCommentAndEveryCircuit) {
  LadderProgram program = ThreeCircuits();
  program.ProgramComment = u"搬送ライン";
  const PrintJob job = Print(Printout::All, program);
  ASSERT_EQ(job.Lines.size(), 4u + 4 + 4 + 8);  // header, comment block, 1 + 1 + 2 rows
  EXPECT_EQ(job.Lines[2], Indent(u"搬送ライン"));
  EXPECT_EQ(job.Lines[3], u"");
  EXPECT_EQ(job.Lines[5].substr(12, 6), u"    0+");
  EXPECT_EQ(Lines(job.Lines.begin() + 8, job.Lines.begin() + 12), RowOneCircuit());
  EXPECT_EQ(job.Lines[13].substr(12, 6), u"    2+");
  EXPECT_EQ(job.Lines[17].substr(12, 6), u"    3+");
  for (const std::u16string& line : job.Lines)
    EXPECT_TRUE(line.empty() || line.starts_with(Blanks(12)));
}

TEST(PrintJob, CommentTable) {
  LadderProgram program;
  EXPECT_EQ(Print(Printout::Comments, program).Lines,
            (Lines{kNewHeader, u"", Indent(u"（コメントは、登録されていません。）")}));
  program.Comments[0] = {u"M001", u"ﾓｰﾀ1       "};
  program.Comments[1] = {u"X00", u"ｺﾚﾊ"};  // as a damaged file or the test menu leaves them
  program.CommentCount = 2;
  EXPECT_EQ(Print(Printout::Comments, program).Lines,
            (Lines{kNewHeader, u"", Indent(u"M001 = ﾓｰﾀ1       "), Indent(u"X00 = ｺﾚﾊ")}));
}

// Bytes read from a file that stand for no character print as replacement marks as
// wide as they are: the geta mark for a double-byte code, "?" for a single byte.
TEST(PrintJob, KeptBytesPrintAsMarks) {
  LadderProgram program = ThreeCircuits();
  program.Comments[0] = {u"M000", DecodeCp932("AB\x85\xE2"
                                              "CD\xA0"
                                              "EFGHI")};
  program.CommentCount = 1;
  program.ProgramComment = DecodeCp932("note\xFD\x86\x40\r\n");
  const PrintJob all = Print(Printout::All, program);
  EXPECT_EQ(all.Lines[2], Indent(u"note?〓"));
  bool seen = false;
  for (const std::u16string& line : all.Lines) {
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), IsKept)) << ToUtf8(line);
    seen = seen || line.find(u"|AB〓CD?EFGHI") != std::u16string::npos;
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(Print(Printout::Comments, program).Lines.back(), Indent(u"M000 = AB〓CD?EFGHI"));
}

TEST(PrintJob, CircuitsStopAtTheStopRow) {
  const LadderProgram program = ThreeCircuits();
  PrintJob job;
  PrintCircuits(job, program, 2, 3);  // the two-row circuit cut after its first row
  ASSERT_EQ(job.Lines.size(), 5u);
  EXPECT_EQ(job.Lines[2].substr(12, 6), u"    2+");
  PrintJob none;
  PrintCircuits(none, program, 4, 4);
  EXPECT_EQ(none.Lines, Lines{u""});
  PrintJob outside;
  PrintCircuits(outside, program, 3, 700);  // a damaged stop row reads no further than the program
  EXPECT_EQ(outside.Lines.size(), 5u);
}

TEST(PrintJob, SelectionOfOneWholeCircuit) {
  const LadderProgram program = ThreeCircuits();
  Lines expected{kNewHeader, u""};
  for (const std::u16string& line : RowOneCircuit()) expected.push_back(line);
  EXPECT_EQ(Print(Printout::Selection, program, 1, 1).Lines, expected);
  // Two circuits, selected from the bottom up; the program comment is never printed.
  const PrintJob two = Print(Printout::Selection, program, 3, 1);
  ASSERT_EQ(two.Lines.size(), 2u + 4 + 8);
  EXPECT_EQ(two.Lines[3].substr(12, 6), u"    1+");
  EXPECT_EQ(two.Lines[7].substr(12, 6), u"    2+");
}

TEST(PrintJob, SelectionRefusals) {
  struct Case {
    int16_t current, selectionEnd;
    const char16_t* message;
  };
  const Case cases[] = {
      {2, -1, kMsgNoSelection},
      {3, 3, kMsgSelectionNotOnCircuits},    // starts in the middle of a circuit
      {1, 2, kMsgSelectionNotOnCircuits},    // ends in the middle of one
      {2, 0, kMsgSelectionNotOnCircuits},    // reversed, ending in the middle
      {4, 4, kMsgSelectionPastLastCircuit},  // the row after the last circuit
      {0, 4, kMsgSelectionPastLastCircuit},  // from a circuit's first row past the end
      {4, 1, kMsgSelectionPastLastCircuit},
  };
  const LadderProgram program = ThreeCircuits();
  for (const Case& c : cases) {
    ScriptedUserPort port;
    EXPECT_FALSE(MakePrintout(Printout::Selection, {program, c.current, c.selectionEnd, {}}, port))
        << c.current << "," << c.selectionEnd;
    ASSERT_EQ(port.log.size(), 1u);
    EXPECT_EQ(port.log[0].text, c.message);
    EXPECT_EQ(port.log[0].icon, Icon::Warning);
  }
}

TEST(PrintJob, AllClosesTheProgramCommentWindowFirst) {
  LadderProgram program;
  ScriptedUserPort port;
  PrintoutSource source{program, 0, -1, [&] { program.ProgramComment = u"編集中の文"; }};
  EXPECT_EQ(MakePrintout(Printout::All, source, port)->Lines[2], Indent(u"編集中の文"));
  // The other printouts leave the window alone.
  bool closed = false;
  source.CloseProgramComment = [&] { closed = true; };
  MakePrintout(Printout::Comments, source, port);
  EXPECT_FALSE(closed);
}

// Given a printer that prints, fails or is missing, then the user hears of the
// failure only, and may keep the pages as a PDF.
class FakePages : public PageOutput {
 public:
  PrinterOutcome outcome = PrinterOutcome::Printed;
  bool pdfOk = true;
  int printed = 0;
  PrinterOutcome PrintOnDefaultPrinter(const PrintJob&) override {
    ++printed;
    return outcome;
  }
  bool MakePdf(const PrintJob& job, std::string& bytes) override {
    if (!pdfOk) return false;
    bytes = "%PDF " + std::to_string(job.Lines.size());
    return true;
  }
};

TEST(PrintJob, PrinterOutcomes) {
  testing::TempDir dir;
  const std::u16string pdf = dir.file("out.pdf");
  const PrintJob job{u"ＭＳ 明朝", 9, {u"a", u"b"}};
  {
    FakePages pages;
    ScriptedUserPort port;
    EXPECT_EQ(SendToPrinter(job, pages, port, u"/p/motor.lad"), PrinterOutcome::Printed);
    EXPECT_TRUE(port.log.empty());
  }
  for (PrinterOutcome outcome : {PrinterOutcome::NoPrinter, PrinterOutcome::Failed}) {
    FakePages pages;
    pages.outcome = outcome;
    ScriptedUserPort port;
    port.answers = {Answer::Yes};
    port.texts = {pdf};
    EXPECT_EQ(SendToPrinter(job, pages, port, u"/p/motor.lad"), outcome);
    ASSERT_EQ(port.log.size(), 2u);
    EXPECT_EQ(port.log[0].text,
              outcome == PrinterOutcome::NoPrinter ? kMsgNoPrinter : kMsgPrintFailed);
    EXPECT_EQ(port.log[0].buttons, Buttons::YesNo);
    EXPECT_EQ(port.log[0].icon, Icon::Warning);
    EXPECT_EQ(port.log[1].kind, ScriptedUserPort::Kind::SaveDialog);
    EXPECT_EQ(port.log[1].text, u"Tavrin [ PDFに出力 ]");
    EXPECT_EQ(port.log[1].initialName, u"/p/motor.pdf");
    EXPECT_EQ(testing::ReadBytes(pdf), "%PDF 2");
    std::filesystem::remove(std::filesystem::path(dir.path()) / "out.pdf");
  }
  {
    FakePages pages;
    pages.outcome = PrinterOutcome::NoPrinter;
    ScriptedUserPort port;
    port.answers = {Answer::No};
    SendToPrinter(job, pages, port, u"/p/motor.lad");
    EXPECT_EQ(port.log.size(), 1u);  // no dialog after No
  }
}

TEST(PrintJob, PdfFailuresAreReported) {
  testing::TempDir dir;
  const PrintJob job{u"ＭＳ 明朝", 9, {u"a"}};
  struct Case {
    bool pdfOk;
    std::u16string path;
    size_t exchanges;
  };
  const Case cases[] = {
      {true, u"", 1},                               // cancelled: nothing said
      {false, dir.file("a.pdf"), 2},                // the pages could not be made
      {true, dir.file("no/such/folder/a.pdf"), 2},  // the file could not be written
  };
  for (const Case& c : cases) {
    FakePages pages;
    pages.pdfOk = c.pdfOk;
    ScriptedUserPort port;
    port.texts = {c.path};
    EXPECT_FALSE(SaveAsPdf(job, pages, port, u"motor.lad"));
    ASSERT_EQ(port.log.size(), c.exchanges);
    if (c.exchanges == 2) {
      EXPECT_EQ(port.log[1].text, kMsgPdfWriteFailed);
    }
  }
  // An old file survives a failed write.
  testing::WriteBytes(dir.file("old.pdf"), "old");
  FakePages failing;
  failing.pdfOk = false;
  EXPECT_FALSE(WritePdf(job, failing, dir.file("old.pdf")));
  EXPECT_EQ(testing::ReadBytes(dir.file("old.pdf")), "old");
}

TEST(PrintJob, PdfNameFollowsTheProgram) {
  EXPECT_EQ(PdfNameFor(u"/home/u/motor.lad"), u"/home/u/motor.pdf");
  EXPECT_EQ(PdfNameFor(u"未定義.lad"), u"未定義.pdf");
  EXPECT_EQ(PdfNameFor(u"/home/u.v/motor"), u"/home/u.v/motor.pdf");
  EXPECT_EQ(PdfNameFor(u"C:\\work\\a.b.lad"), u"C:\\work\\a.b.pdf");
}

}  // namespace
}  // namespace tavrin
