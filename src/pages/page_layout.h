#pragma once
// A printout's lines on paper: one line after the other from the top of each
// page's printable area, in the job's font, a new page when one is full. Nothing
// is repeated or marked at a page break. The printer, the preview and the PDF
// all paint through here.

#include <QFont>
#include <string>
#include <utility>
#include <vector>

class QPagedPaintDevice;

namespace tavrin {

struct PrintJob;

/// The job's font at its size in points.
QFont PrintFont(const PrintJob& job);

/// How many lines of |lineSpacing| fit in |pageHeight|; at least one.
int LinesPerPage(double pageHeight, double lineSpacing);

/// The [first, end) line indexes of each page: |linesPerPage| lines to a page, the
/// last page holding the rest. One empty page for no lines.
std::vector<std::pair<int, int>> PageRanges(int lineCount, int linesPerPage);

/// Margins around the lines on every page, in millimetres.
constexpr double kPageMarginMm = 15.0;

/// Paints |job| on |device|, page by page. False when painting could not start or
/// the device reported a failure at its end.
bool PaintPages(QPagedPaintDevice& device, const PrintJob& job);

/// The job's pages as a PDF document on A4 paper, made in memory. False when it
/// could not be made.
bool MakePdfBytes(const PrintJob& job, std::string& bytes);

}  // namespace tavrin
