/*
 * Lays a print job's lines onto the pages of any paged paint device, and uses the same painting to
 * make an A4 PDF in memory. PrintFont picks the job's face with a fixed-pitch hint. LinesPerPage
 * and PageRanges split the line indexes into pages. PaintPages draws each page's lines downward
 * from the top of the printable area.
 */
#include "pages/page_layout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "base/app_info.h"
#include "print/print_job.h"

namespace tavrin {
namespace {

// Every code below 0x20 becomes a blank, so tabs are replaced as well.
QString PaintedText(const std::u16string& line) {
  QString text = QString::fromStdU16String(line);
  // A lone CR or LF inside a program comment would break the line on paper.
  for (QChar& c : text)
    if (c.unicode() < 0x20) c = QLatin1Char(' ');
  return text;
}

}  // namespace

QFont PrintFont(const PrintJob& job) {
  QFont font(QString::fromStdU16String(job.FontName));
  // A size of zero or below falls back to 9 points.
  font.setPointSizeF(job.FontSize > 0 ? job.FontSize : 9);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

int LinesPerPage(double pageHeight, double lineSpacing) {
  // A zero or negative spacing gives one line a page rather than dividing by zero.
  if (lineSpacing <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor(pageHeight / lineSpacing)));
}

std::vector<std::pair<int, int>> PageRanges(int lineCount, int linesPerPage) {
  std::vector<std::pair<int, int>> pages;
  const int perPage = std::max(1, linesPerPage);
  // For example, 130 lines at 60 a page give [0,60), [60,120) and [120,130).
  for (int first = 0; first < lineCount; first += perPage)
    pages.emplace_back(first, std::min(lineCount, first + perPage));
  // With no lines there is still one empty range, so the device gets one page.
  if (pages.empty()) pages.emplace_back(0, 0);
  return pages;
}

bool PaintPages(QPagedPaintDevice& device, const PrintJob& job) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QFont font = PrintFont(job);
  painter.setFont(font);
  // The metrics are taken against the device, so spacing is in the same units as device.height().
  const QFontMetricsF metrics(painter.font(), &device);
  const double spacing = metrics.lineSpacing();
  const int perPage = LinesPerPage(device.height(), spacing);
  const auto pages = PageRanges(static_cast<int>(job.Lines.size()), perPage);
  bool ok = true;
  for (size_t page = 0; page < pages.size() && ok; ++page) {
    // A new page is started only between pages; if newPage fails, both loops stop.
    if (page > 0) ok = device.newPage();
    for (int i = pages[page].first; i < pages[page].second && ok; ++i) {
      // The first baseline sits at the ascent, so the top line touches the top of the printable
      // area.
      const double baseline = metrics.ascent() + (i - pages[page].first) * spacing;
      painter.drawText(QPointF(0, baseline), PaintedText(job.Lines[static_cast<size_t>(i)]));
    }
  }
  return painter.end() && ok;
}

bool MakePdfBytes(const PrintJob& job, std::string& bytes) {
  QBuffer buffer;
  if (!buffer.open(QIODevice::WriteOnly)) return false;
  {
    // The writer lives only in this block, so it is destroyed before the buffer's bytes are copied
    // out.
    QPdfWriter writer(&buffer);
    writer.setCreator(QString::fromStdU16String(std::u16string(kAppTitle) + u" " + VersionText()));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                    QPageLayout::Millimeter));
    if (!PaintPages(writer, job)) return false;
  }
  bytes.assign(buffer.data().constData(), static_cast<size_t>(buffer.data().size()));
  // An empty result counts as a failure, even after painting succeeded.
  return !bytes.empty();
}

}  // namespace tavrin
