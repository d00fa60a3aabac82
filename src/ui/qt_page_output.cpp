/*
 * Sends a print job to Qt's default printer with fixed millimetre margins, or renders it as PDF
 * bytes. A job counts as printed only when painting succeeds and the printer afterwards is in
 * neither the error nor the aborted state.
 */
#include "ui/qt_page_output.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "base/app_info.h"
#include "pages/page_layout.h"
#include "ui/qt_text.h"

namespace tavrin {

PrinterOutcome QtPageOutput::PrintOnDefaultPrinter(const PrintJob& job) {
  const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
  // With no default printer nothing is painted.
  if (printerInfo.isNull()) return PrinterOutcome::NoPrinter;
  QPrinter printer(printerInfo, QPrinter::HighResolution);
  printer.setDocName(ToQString(kAppTitle));
  printer.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                         QPageLayout::Millimeter);
  if (!PaintPages(printer, job)) return PrinterOutcome::Failed;
  // Painting can return true while the printer itself failed or was aborted, so its state is
  // checked as well.
  const QPrinter::PrinterState state = printer.printerState();
  return state == QPrinter::Error || state == QPrinter::Aborted ? PrinterOutcome::Failed
                                                                : PrinterOutcome::Printed;
}

bool QtPageOutput::MakePdf(const PrintJob& job, std::string& bytes) {
  return MakePdfBytes(job, bytes);
}

}  // namespace tavrin
