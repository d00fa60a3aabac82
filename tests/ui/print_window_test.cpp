// The main window's printouts: the submenu, the default printer (a fake here),
// the preview window and PDF files laid out by the shared page layout.

#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "pages/page_layout.h"
#include "support/ladder_drawing.h"
#include "support/temp_dir.h"
#include "ui/ladder_window.h"
#include "ui/qt_page_output.h"
#include "ui/qt_text.h"
#include "when_modal.h"

namespace tavrin {
namespace {

using testing::ReadBytes;
using testing::TempDir;

// Pages that remember what was printed; the printer answers as told.
class FakePages : public PageOutput {
 public:
  // Every PrintOnDefaultPrinter call returns this value, so a test sets NoPrinter to drive the
  // window into its save-as-PDF path.
  PrinterOutcome outcome = PrinterOutcome::Printed;
  // Each job is recorded before the outcome is returned, so a call answered NoPrinter still leaves
  // its job here.
  std::vector<PrintJob> printed;
  PrinterOutcome PrintOnDefaultPrinter(const PrintJob& job) override {
    printed.push_back(job);
    return outcome;
  }
  // PDFs are still built by the shared MakePdfBytes rather than faked, so the PDF fallback writes
  // real bytes that start with the "%PDF-" header.
  bool MakePdf(const PrintJob& job, std::string& bytes) override {
    return MakePdfBytes(job, bytes);
  }
};

// Flattens a menu into its entries' object names, with each separator written as "|", so a whole
// menu layout compares as one list.
QStringList Entries(QMenu* menu) {
  QStringList names;
  for (QAction* action : menu->actions())
    names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
  return names;
}

class PrintWindowTest : public ::testing::Test {
 protected:
  // The window takes ownership of the fake through setPageOutput; pages keeps a non-owning pointer
  // to it that stays valid only while the window holds that output.
  PrintWindowTest() : window(port) {
    window.Load(u"");
    auto fake = std::make_unique<FakePages>();
    pages = fake.get();
    window.setPageOutput(std::move(fake));
  }
  // Each pass adds one circuit, contact "A M000" through to coil M001, so DrawCircuits(2) gives
  // two circuits to print.
  void DrawCircuits(int count) {
    for (int i = 0; i < count; ++i)
      testing::DrawCircuit(window.program(), {{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M001"}});
  }

  TempDir dir;
  ScriptedUserPort port;
  // Members are built in declaration order, so port exists before window is constructed with it,
  // and dir exists before either.
  LadderWindow window;
  FakePages* pages;
};

TEST_F(PrintWindowTest, PreviewAndPdfFollowThePrintEntries) {
  // The print submenu has two groups split by separators: the whole and comment printouts, the
  // selection printout, then the preview and PDF submenus.
  EXPECT_EQ(Entries(window.menu(u"mnuFilePrint")),
            QStringList({"mnuFilePrintAll", "mnuFilePrintCmnt", "|", "mnuFilePrintSel", "|",
                         "mnuFilePreview", "mnuFilePdf"}));
  EXPECT_EQ(window.item(u"mnuFilePreview")->text(), QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ(&V)"));
  EXPECT_EQ(window.item(u"mnuFilePdf")->text(), QStringLiteral("PDFに出力(&D)"));
  // The preview and PDF submenus repeat the print entries: "mnuFilePreview" gives
  // "mnuFilePreviewAll", "mnuFilePreviewCmnt", a separator and "mnuFilePreviewSel".
  for (const char16_t* menu : {u"mnuFilePreview", u"mnuFilePdf"}) {
    const QString prefix = ToQString(menu);
    EXPECT_EQ(Entries(window.menu(menu)),
              QStringList({prefix + "All", prefix + "Cmnt", "|", prefix + "Sel"}));
  }
  // Like printing, only in read mode outside a simulation.
  CngEditMode(window.state(), window.program(), EditorMode::Insert);
  // In insert mode even the PDF entry is out of reach; switching back to read mode makes the
  // preview entries reachable again.
  EXPECT_FALSE(window.reachable(u"mnuFilePdfAll"));
  CngEditMode(window.state(), window.program(), EditorMode::Read);
  EXPECT_TRUE(window.reachable(u"mnuFilePreviewSel"));
}

TEST_F(PrintWindowTest, PrintEntriesSendTheirLinesToTheDefaultPrinter) {
  DrawCircuits(2);
  ASSERT_TRUE(window.runCommand(u"mnuFilePrintAll"));
  ASSERT_TRUE(window.runCommand(u"mnuFilePrintCmnt"));
  // Row 1 as both the current row and the selection end selects that one row only; the third job
  // shows it as "    1+" at column 12.
  window.state().CurrentRow = 1;
  window.state().SelectionEnd = 1;
  ASSERT_TRUE(window.runCommand(u"mnuFilePrintSel"));
  // One job per command: the whole program, the comments and the selection.
  ASSERT_EQ(pages->printed.size(), 3u);
  const std::u16string header = u"            Tavrin Version 1.5    File Name = 未定義.lad";
  for (const PrintJob& job : pages->printed) EXPECT_EQ(job.Lines.front(), header);
  EXPECT_EQ(pages->printed[0].Lines.size(), 4u + 8);
  EXPECT_EQ(pages->printed[1].Lines.back(), u"            （コメントは、登録されていません。）");
  EXPECT_EQ(pages->printed[2].Lines[3].substr(12, 6), u"    1+");
  // When the printer takes a job, the user sees no message or dialog.
  EXPECT_TRUE(port.log.empty());
  EXPECT_EQ(window.state().SelectionEnd, 1);  // the selection stays
}

TEST_F(PrintWindowTest, WithoutAPrinterTheSamePagesCanBeSavedAsPdf) {
  // With no printer, the user is asked once (answered Yes) and then given a save dialog, which
  // takes the path from port.texts.
  pages->outcome = PrinterOutcome::NoPrinter;
  port.answers = {Answer::Yes};
  port.texts = {dir.file("all.pdf")};
  window.runCommand(u"mnuFilePrintAll");
  ASSERT_EQ(port.log.size(), 2u);
  EXPECT_EQ(port.log[0].text, kMsgNoPrinter);
  // The save dialog offers the untitled program's name with its extension changed to .pdf.
  EXPECT_EQ(port.log[1].initialName, u"未定義.pdf");
  EXPECT_EQ(ReadBytes(dir.file("all.pdf")).substr(0, 5), "%PDF-");
}

TEST_F(PrintWindowTest, ARefusedSelectionPrintsNothing) {
  DrawCircuits(1);
  for (const char16_t* entry : {u"mnuFilePrintSel", u"mnuFilePreviewSel", u"mnuFilePdfSel"}) {
    // The log is cleared per entry, so each entry must raise exactly one message, the no-selection
    // notice, and queue no job.
    port.log.clear();
    window.runCommand(entry);
    ASSERT_EQ(port.log.size(), 1u) << ToUtf8(entry);
    EXPECT_EQ(port.log[0].text, kMsgNoSelection);
  }
  EXPECT_TRUE(pages->printed.empty());
}

TEST_F(PrintWindowTest, PdfEntryWritesThePagesAfterASaveDialog) {
  // The real Qt output replaces the fake; the save dialog is the only user interaction logged,
  // with its caption and the PDF filter.
  window.setPageOutput(std::make_unique<QtPageOutput>());
  port.texts = {dir.file("comments.pdf")};
  window.runCommand(u"mnuFilePdfCmnt");
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, u"Tavrin [ PDFに出力 ]");
  EXPECT_EQ(port.log[0].detail, kPdfFilter);
  EXPECT_EQ(ReadBytes(dir.file("comments.pdf")).substr(0, 5), "%PDF-");
}

TEST_F(PrintWindowTest, PreviewShowsEveryPageAndCanZoom) {
  // A hundred circuits make a printout long enough to span at least five pages.
  DrawCircuits(100);                   // some 400 lines: several pages
  window.setGeometry(0, 0, 800, 780);  // the preview fits on the screen centred on it
  window.show();
  QString caption;
  int pageCount = 0;
  bool zooms = false;
  QPoint centre, ownerCentre = window.frameGeometry().center();
  // The handler runs once the preview dialog opens modally; it copies what it sees into the locals
  // and closes the dialog, which lets runCommand return.
  WhenModal([&](QWidget* dialog) {
    caption = dialog->windowTitle();
    centre = dialog->frameGeometry().center();
    auto* preview = dialog->findChild<QPrintPreviewWidget*>();
    if (preview) {
      // The preview is laid out before its pages are counted, so pageCount reflects the whole
      // printout.
      preview->updatePreview();
      pageCount = preview->pageCount();
      const qreal before = preview->zoomFactor();
      preview->zoomIn();
      zooms = preview->zoomFactor() > before;
    }
    dialog->close();
  });
  window.runCommand(u"mnuFilePreviewAll");
  EXPECT_EQ(caption, QStringLiteral("Tavrin [ 印刷ﾌﾟﾚﾋﾞｭｰ ]"));
  EXPECT_GE(pageCount, 5);
  EXPECT_TRUE(zooms);
  // The dialog's centre may be off from the window's by at most 2 pixels in x and y together.
  EXPECT_LE((centre - ownerCentre).manhattanLength(), 2);
}

TEST(PageLayout, PagesTakeEveryLineOnce) {
  using Ranges = std::vector<std::pair<int, int>>;
  // PageRanges gives half-open [first, end) line ranges; 0 lines still give one empty page, and 71
  // lines at 70 a page give a second page holding one line.
  EXPECT_EQ(PageRanges(0, 70), (Ranges{{0, 0}}));
  EXPECT_EQ(PageRanges(70, 70), (Ranges{{0, 70}}));
  EXPECT_EQ(PageRanges(71, 70), (Ranges{{0, 70}, {70, 71}}));
  // A page size of 0 is taken as one line a page, so 5 lines give 5 one-line pages.
  EXPECT_EQ(PageRanges(5, 0), (Ranges{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}));
  // The first argument divided by the second, truncated: 705.9 / 10 = 70.59 gives 70; a result
  // below 1, as 5 / 10, and a zero divisor both give 1.
  EXPECT_EQ(LinesPerPage(700, 10), 70);
  EXPECT_EQ(LinesPerPage(705.9, 10), 70);
  EXPECT_EQ(LinesPerPage(5, 10), 1);
  EXPECT_EQ(LinesPerPage(700, 0), 1);
}

TEST(PageLayout, TheNamedFontIsAFixedPitchJapaneseFace) {
  // The named font resolves to the installed IPAMincho face at the requested 9 points.
  const QFont font = PrintFont(PrintJob{u"ＭＳ 明朝", 9, {}});
  const QFontInfo info(font);
  EXPECT_EQ(info.family(), QStringLiteral("IPAMincho"));
  EXPECT_EQ(font.pointSizeF(), 9.0);
  // Half-width characters share one width and full-width ones take two.
  const QFontMetricsF metrics(font);
  EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("i")),
                   metrics.horizontalAdvance(QStringLiteral("W")));
  EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("ｱ")),
                   metrics.horizontalAdvance(QStringLiteral("-")));
  EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("明")),
                   2 * metrics.horizontalAdvance(QStringLiteral("M")));
}

TEST(PageLayout, DefaultPrinterMissingIsSaidNotPrinted) {
  // Only a machine without a default printer can show the NoPrinter outcome, so the test is
  // skipped anywhere else.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  QtPageOutput output;
  EXPECT_EQ(output.PrintOnDefaultPrinter(PrintJob{u"ＭＳ 明朝", 9, {u"a"}}),
            PrinterOutcome::NoPrinter);
}

}  // namespace
}  // namespace tavrin
