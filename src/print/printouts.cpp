/*
 * Builds the main window's three printouts and sends a finished job to the default printer or to a
 * PDF file. MakePrintout assembles header, program comment, circuits or comment table through the
 * print job helpers. If printing fails, SendToPrinter asks the user and may fall back to
 * SaveAsPdf. SaveAsPdf asks for a path and hands the PageOutput's bytes to WritePdf. Refusals and
 * failures reach the user only through the UserPort.
 */
#include "print/printouts.h"

#include <algorithm>

#include "base/app_info.h"
#include "base/safe_replace.h"
#include "base/user_port.h"
#include "model/ladder_program.h"

namespace tavrin {
namespace {

std::optional<PrintJob> SelectionPrintout(const PrintoutSource& source, UserPort& port) {
  const LadderProgram& program = source.program;
  // The selection may run either way from the current row, so its ends are ordered below before
  // any check.
  if (source.SelectionEnd == -1) {
    port.inform(kMsgNoSelection, Icon::Warning);
    return std::nullopt;
  }
  const int16_t first = std::min(source.CurrentRow, source.SelectionEnd);
  const int16_t last = std::max(source.CurrentRow, source.SelectionEnd);
  // A selection touching row RowCount, one past the last program row, is refused with its own
  // message before the circuit checks.
  if (first == program.RowCount || last == program.RowCount) {
    port.inform(kMsgSelectionPastLastCircuit, Icon::Warning);
    return std::nullopt;
  }
  // Rows outside the program (only a damaged state holds them) are no circuit's ends.
  const bool inProgram = first >= 0 && last < program.RowCount;
  // For example, current row 8 and selection end 3 give first 3 and last 8; this prints only if
  // row 3 begins a circuit and row 8 ends one.
  if (!inProgram || !IsCircTop(program, first) || !IsCircEnd(program, last)) {
    port.inform(kMsgSelectionNotOnCircuits, Icon::Warning);
    return std::nullopt;
  }
  PrintJob job = StartPrintJob(kPrintFontName, kPrintFontSize);
  PrintHeader(job, program);
  // The stop row is exclusive, hence last + 1.
  PrintCircuits(job, program, first, static_cast<int16_t>(last + 1));
  return job;
}

}  // namespace

std::optional<PrintJob> MakePrintout(Printout which, const PrintoutSource& source, UserPort& port) {
  switch (which) {
    case Printout::All: {
      // The text being edited in the program comment window is printed too.
      if (source.CloseProgramComment) source.CloseProgramComment();
      PrintJob job = StartPrintJob(kPrintFontName, kPrintFontSize);
      PrintHeader(job, source.program);
      PrintProgramComment(job, source.program);
      // RowCount as the exclusive stop covers every program row.
      PrintCircuits(job, source.program, 0, source.program.RowCount);
      return job;
    }
    case Printout::Comments: {
      PrintJob job = StartPrintJob(kPrintFontName, kPrintFontSize);
      PrintHeader(job, source.program);
      PrintComments(job, source.program);
      return job;
    }
    case Printout::Selection:
      return SelectionPrintout(source, port);
  }
  // Reached only for a value outside the enumeration.
  return std::nullopt;
}

PrinterOutcome SendToPrinter(const PrintJob& job, PageOutput& output, UserPort& port,
                             const std::u16string& programPath) {
  const PrinterOutcome outcome = output.PrintOnDefaultPrinter(job);
  if (outcome == PrinterOutcome::Printed) return outcome;
  // Only a failed job gets here; the outcome chooses between the no-printer question and the
  // print-failed question.
  const char16_t* offer = outcome == PrinterOutcome::NoPrinter ? kMsgNoPrinter : kMsgPrintFailed;
  if (port.ask(offer, Buttons::YesNo, Icon::Warning) == Answer::Yes)
    SaveAsPdf(job, output, port, programPath);
  return outcome;
}

bool SaveAsPdf(const PrintJob& job, PageOutput& output, UserPort& port,
               const std::u16string& programPath) {
  const std::u16string path = port.chooseSavePath(std::u16string(kAppTitle) + kPdfDialogTitleSuffix,
                                                  kPdfFilter, PdfNameFor(programPath));
  // An empty path is a cancelled dialog: nothing is written or shown.
  if (path.empty()) return false;
  if (WritePdf(job, output, path)) return true;
  port.inform(kMsgPdfWriteFailed, Icon::Warning);
  return false;
}

bool WritePdf(const PrintJob& job, PageOutput& output, const std::u16string& path) {
  std::string bytes;
  // Short-circuiting keeps empty or failed bytes from ever reaching the file.
  return output.MakePdf(job, bytes) && !bytes.empty() && ReplaceFileBytes(path, bytes);
}

std::u16string PdfNameFor(const std::u16string& programPath) {
  // The name starts after the last slash or backslash, so a dot in a folder is not an extension:
  // "C:\a.b\prog" gives "C:\a.b\prog.pdf", "x\prog.lad" gives "x\prog.pdf", and "d/.lad" gives
  // "d/.lad.pdf".
  const size_t folder = programPath.find_last_of(u"\\/");
  const size_t nameStart = folder == std::u16string::npos ? 0 : folder + 1;
  const size_t dot = programPath.rfind(u'.');
  const bool hasExtension = dot != std::u16string::npos && dot > nameStart;
  return programPath.substr(0, hasExtension ? dot : programPath.size()) + u".pdf";
}

}  // namespace tavrin
