#pragma once
// The three printouts of the main window (the whole program, the I/O comment
// table, a selected range of circuits) and where their pages go: the default
// printer, or a PDF file when the user asks for one or no printer can print them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "print/print_job.h"

namespace tavrin {

struct LadderProgram;
class UserPort;

constexpr char16_t kMsgNoSelection[] = u"範囲が選択されていません。";
constexpr char16_t kMsgSelectionPastLastCircuit[] = u"回路が存在しない行を選択しています。";
constexpr char16_t kMsgSelectionNotOnCircuits[] = u"回路の区切りで選択されていません。";
/// Offered when the pages cannot go to a printer.
constexpr char16_t kMsgNoPrinter[] =
    u"使用できるプリンタがありません。\r\n印刷内容をPDFファイルに保存しますか？";
constexpr char16_t kMsgPrintFailed[] =
    u"印刷できませんでした。\r\n印刷内容をPDFファイルに保存しますか？";
constexpr char16_t kMsgPdfWriteFailed[] = u"PDFファイルの保存中に異常が発生しました。";
constexpr char16_t kPdfDialogTitleSuffix[] = u" [ PDFに出力 ]";
constexpr char16_t kPreviewCaptionSuffix[] = u" [ 印刷ﾌﾟﾚﾋﾞｭｰ ]";
constexpr char16_t kPdfFilter[] = u"PDFﾌｧｲﾙ(*.pdf)|*.pdf|すべてのﾌｧｲﾙ(*.*)|*.*";

enum class Printout { All, Comments, Selection };

/// What the main window lends the printouts.
struct PrintoutSource {
  const LadderProgram& program;
  int16_t CurrentRow = 0;
  int16_t SelectionEnd = -1;  // -1: nothing selected
  /// Closes the program comment window, storing its text, when it is open.
  std::function<void()> CloseProgramComment;
};

/// The lines of |which|. The whole program first closes the program comment
/// window; a selection that is missing, reaches past the last circuit or does not
/// run from a circuit's first row to a circuit's last row is refused with its
/// message (warning icon) and gives nothing. The selection itself is left as it was.
std::optional<PrintJob> MakePrintout(Printout which, const PrintoutSource& source, UserPort& port);

enum class PrinterOutcome { Printed, NoPrinter, Failed };

/// The platform's side of a printout: the job's lines laid out on pages.
class PageOutput {
 public:
  virtual ~PageOutput() = default;
  /// Prints the pages on the default printer without a dialog.
  virtual PrinterOutcome PrintOnDefaultPrinter(const PrintJob& job) = 0;
  /// The same pages as a PDF document in memory; false when it could not be made.
  virtual bool MakePdf(const PrintJob& job, std::string& bytes) = 0;
};

/// Ends the job on the default printer. Nothing is said when it printed; when no
/// printer is there or the job failed, the user is told so and may save the same
/// pages as a PDF instead (SaveAsPdf). Gives the printer's outcome.
PrinterOutcome SendToPrinter(const PrintJob& job, PageOutput& output, UserPort& port,
                             const std::u16string& programPath);

/// Asks for a PDF file (offering the program's name with ".pdf") and writes the
/// job's pages to it. A cancelled dialog writes nothing and says nothing; a failed
/// write is reported. Gives whether the file was written.
bool SaveAsPdf(const PrintJob& job, PageOutput& output, UserPort& port,
               const std::u16string& programPath);

/// Writes the job's pages as a PDF to |path| (replacing it only when complete).
bool WritePdf(const PrintJob& job, PageOutput& output, const std::u16string& path);

/// |programPath| with its extension (if any) replaced by ".pdf".
std::u16string PdfNameFor(const std::u16string& programPath);

}  // namespace tavrin
