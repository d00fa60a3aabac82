// The main window's printouts: each of the three on the default printer, in a
// preview window, or as a PDF file.

#include <QEvent>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include "base/app_info.h"
#include "pages/page_layout.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

namespace tavrin {
namespace {

// The preview dialog settles its size only as it is shown: centre it then.
class CentreWhenShown : public QObject {
 public:
  // The filter object is a child of the dialog, so it is deleted together with it.
  CentreWhenShown(QWidget* window, const QWidget* owner) : QObject(window), owner_(owner) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) CentreOnOwner(static_cast<QWidget*>(watched), owner_);
    // Returning false lets the Show event go on to the dialog.
    return false;
  }

 private:
  const QWidget* owner_;
};

}  // namespace

void LadderWindow::bindPrintCommands() {
  struct Entries {
    const char16_t* print;
    const char16_t* preview;
    const char16_t* pdf;
    Printout which;
  };
  // Each of the three printouts gets a print, a preview and a PDF command, so nine commands in
  // all.
  constexpr Entries kEntries[] = {
      {u"mnuFilePrintAll", u"mnuFilePreviewAll", u"mnuFilePdfAll", Printout::All},
      {u"mnuFilePrintCmnt", u"mnuFilePreviewCmnt", u"mnuFilePdfCmnt", Printout::Comments},
      {u"mnuFilePrintSel", u"mnuFilePreviewSel", u"mnuFilePdfSel", Printout::Selection},
  };
  for (const Entries& entry : kEntries) {
    const Printout which = entry.which;
    // which is captured by value, because the table entry does not outlive the loop.
    commands_[entry.print] = [this, which] {
      // A printout that yields no job does nothing.
      if (std::optional<PrintJob> job = printout(which))
        SendToPrinter(*job, *pageOutput_, port_, program_.FilePath);
    };
    commands_[entry.preview] = [this, which] {
      if (std::optional<PrintJob> job = printout(which)) showPreview(*job);
    };
    commands_[entry.pdf] = [this, which] {
      if (std::optional<PrintJob> job = printout(which))
        SaveAsPdf(*job, *pageOutput_, port_, program_.FilePath);
    };
  }
}

void LadderWindow::setPageOutput(std::unique_ptr<PageOutput> output) {
  pageOutput_ = std::move(output);
}

std::optional<PrintJob> LadderWindow::printout(Printout which) {
  // The source carries the callback that closes the program comment window, so MakePrintout can
  // close it and store its text before printing.
  const PrintoutSource source{program_, state_.CurrentRow, state_.SelectionEnd,
                              fileContext().CloseProgramComment};
  return MakePrintout(which, source, port_);
}

void LadderWindow::showPreview(const PrintJob& job) {
  // The printer and the dialog live on the stack. This is valid because exec blocks until the
  // preview closes.
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(ToQString(kAppTitle));
  printer.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                         QPageLayout::Millimeter);
  QPrintPreviewDialog frmPreview(&printer, this);
  frmPreview.setObjectName(QStringLiteral("frmPreview"));
  frmPreview.setWindowTitle(ToQString(std::u16string(kAppTitle) + kPreviewCaptionSuffix));
  // job is captured by reference. It stays valid because paintRequested can fire only while exec
  // runs inside this function.
  connect(&frmPreview, &QPrintPreviewDialog::paintRequested, &frmPreview,
          [&job](QPrinter* pages) { PaintPages(*pages, job); });
  // A whole page at a readable size, never larger than the screen.
  QSize size(760, 900);
  if (const QScreen* screen = this->screen())
    size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  frmPreview.resize(size);
  // Ownership passes to the dialog through the QObject parent.
  new CentreWhenShown(&frmPreview, this);
  frmPreview.exec();
}

}  // namespace tavrin
