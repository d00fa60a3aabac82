// print: a printout's pages written as a PDF file, laid out as the window prints
// them. Qt paints the pages on its offscreen platform: no display is needed.

#include <ostream>

#include "base/safe_replace.h"
#include "base/scripted_user_port.h"
#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "model/ladder_program.h"
#include "print/printouts.h"

#ifdef TAVRIN_HAVE_PAGES
#include <QGuiApplication>
#include <memory>

#include "pages/page_layout.h"
#include "pages/print_fonts.h"
#endif

namespace tavrin::cli {
namespace {

#ifdef TAVRIN_HAVE_PAGES
// Qt's fonts need an application object; the offscreen platform needs no display.
// Only this command makes one, so the other commands never touch Qt.
void StartOffscreenQt() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own notices (a missing runtime folder) are no business of the tool's user.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(text));
  });
  static int argc = 1;
  static char name[] = "tavrin-cli";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);
  (void)app;
  InstallFontSubstitutes();
}

class PdfPages : public PageOutput {
 public:
  PrinterOutcome PrintOnDefaultPrinter(const PrintJob&) override {
    return PrinterOutcome::NoPrinter;  // the tool writes files only
  }
  bool MakePdf(const PrintJob& job, std::string& bytes) override {
    StartOffscreenQt();
    return MakePdfBytes(job, bytes);
  }
};
#endif

}  // namespace

int RunPrint(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  (void)out;
  if (parsed.Positional.size() != 1) return UsageError(err, "print needs one program file");
  if (!parsed.Has("-o") || parsed.Value("-o").empty())
    return UsageError(err, "print needs -o OUT.pdf");
  const std::string what = parsed.Value("--what", "all");
  if (what != "all" && what != "comments")
    return UsageError(err, "print: --what takes all or comments");
#ifdef TAVRIN_HAVE_PAGES
  LadderProgram program;
  if (!LoadProgram(parsed.Positional[0], program, err)) return kExitBadInput;
  ScriptedUserPort port;
  const std::optional<PrintJob> job = MakePrintout(
      what == "all" ? Printout::All : Printout::Comments, PrintoutSource{program, 0, -1, {}}, port);
  PdfPages pages;
  if (!job || !WritePdf(*job, pages, ArgText(parsed.Value("-o")))) {
    PrintText(err, kMsgPdfWriteFailed);
    return kExitBadInput;
  }
  return kExitOk;
#else
  return UsageError(err, "print: this tavrin-cli was built without Qt");
#endif
}

}  // namespace tavrin::cli
