/*
 * Keeps the timing chart's view state over a TimingRecord that it only reads: the pixel width of a
 * scan, a horizontal scroll counted in scans from the record's first scan, the first trace row
 * shown, and a cursor that is either a fixed scan or -1 for following the newest. SetScroll clamps
 * against the limit cached by Refresh, so Refresh must run after the record or the viewport
 * changes. Pointer and key input become cursor moves through SetCursorScan, which scrolls the
 * cursor into view.
 */
#include "simrun/timing_chart_view.h"

#include <algorithm>

#include "base/text.h"
#include "sim/timing_record.h"

namespace tavrin {
namespace {

// The narrowest gap between two numbered ticks that still holds a scan number.
constexpr int kTickLabelWidth = 56;

}  // namespace

TimingChartView::TimingChartView(const TimingRecord& record) : record_(record) { Refresh(); }

void TimingChartView::SetViewport(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  Refresh();
}

int TimingChartView::VisibleScans() const {
  // Example: a viewport 400 pixels wide at 8 pixels a scan gives (400 - 152) / 8 = 31 scans.
  // Anything narrower than the name and value columns still counts as one scan.
  return std::max(1, (width_ - kChartWavesLeft) / scanWidth_);
}

int TimingChartView::VisibleRows() const {
  return std::max(1, (height_ - kChartHeaderHeight) / kChartRowHeight);
}

int TimingChartView::ScrollLimitNow() const {
  const int64_t span = record_.Empty() ? 1 : record_.LastScan() - record_.FirstScan() + 1;
  return static_cast<int>(std::max<int64_t>(0, span - VisibleScans()));
}

int TimingChartView::RowScrollMaximum() const {
  return std::max(0, static_cast<int>(record_.Signals().size()) - VisibleRows());
}

void TimingChartView::Refresh() {
  // The limit before this change tells whether the view stood at the newest scans.
  const bool atEnd = scroll_ >= scrollLimit_;
  scrollLimit_ = ScrollLimitNow();
  // A view at the end moves along with a growing record. A view scrolled back keeps its position
  // unless the record has shrunk under it.
  scroll_ = atEnd ? scrollLimit_ : std::min(scroll_, scrollLimit_);
  firstRow_ = std::min(firstRow_, RowScrollMaximum());
}

void TimingChartView::SetScroll(int scroll) { scroll_ = std::clamp(scroll, 0, scrollLimit_); }

void TimingChartView::SetFirstRow(int row) { firstRow_ = std::clamp(row, 0, RowScrollMaximum()); }

int64_t TimingChartView::FirstShownScan() const {
  return (record_.Empty() ? 0 : record_.FirstScan()) + scroll_;
}

int64_t TimingChartView::LastShownScan() const {
  if (record_.Empty()) return FirstShownScan() - 1;
  // The last scan shown is one past the whole columns that fit, capped at the newest scan.
  return std::min(record_.LastScan(), FirstShownScan() + VisibleScans());
}

int TimingChartView::XOfScan(int64_t scan) const {
  return kChartWavesLeft + static_cast<int>(scan - FirstShownScan()) * scanWidth_ + scanWidth_ / 2;
}

int64_t TimingChartView::ScanAtX(int x) const {
  // Example: at 8 pixels a scan, x = 170 lies (170 - 152) / 8 = 2 columns in, giving
  // FirstShownScan + 2.
  return FirstShownScan() + std::max(0, x - kChartWavesLeft) / scanWidth_;
}

int TimingChartView::TickStep() const {
  // Example: at 8 pixels a scan, steps 1, 2 and 5 span 8, 16 and 40 pixels, all under 56, so the
  // step is 10 (80 pixels).
  for (int step : {1, 2, 5, 10, 20, 50, 100, 200, 500})
    if (step * scanWidth_ >= kTickLabelWidth) return step;
  return 1000;
}

int64_t TimingChartView::CursorScan() const {
  if (record_.Empty()) return -1;
  if (cursor_ < 0) return record_.LastScan();
  return std::clamp(cursor_, record_.FirstScan(), record_.LastScan());
}

void TimingChartView::SetCursorScan(int64_t scan) {
  cursor_ =
      scan < 0 || record_.Empty() ? -1 : std::clamp(scan, record_.FirstScan(), record_.LastScan());
  // A cursor following the newest scan brings the view to it; one set stays in view.
  if (cursor_ < 0) {
    scroll_ = scrollLimit_;
    return;
  }
  const int64_t first = FirstShownScan();
  // A cursor left of the view brings it to the view's left edge, and one right of the view brings
  // it to the right edge.
  if (cursor_ < first) SetScroll(scroll_ - static_cast<int>(first - cursor_));
  if (cursor_ >= first + VisibleScans())
    SetScroll(scroll_ + static_cast<int>(cursor_ - first - VisibleScans() + 1));
}

void TimingChartView::Zoom(int steps) {
  const int64_t keep = CursorScan();
  // Example: from 8, two steps in give 16 and then 32, and a third step is capped at 48.
  for (; steps > 0; --steps) scanWidth_ = std::min(kChartMaxScanWidth, scanWidth_ * 2);
  for (; steps < 0; ++steps) scanWidth_ = std::max(kChartMinScanWidth, scanWidth_ / 2);
  Refresh();
  // Only a cursor that was set is restored; a following cursor stays at the end through Refresh.
  if (keep >= 0 && cursor_ >= 0) SetCursorScan(keep);
}

bool TimingChartView::Click(int x) {
  if (x < kChartWavesLeft) return false;
  SetCursorScan(ScanAtX(x));
  return true;
}

bool TimingChartView::Drag(int x) {
  SetCursorScan(ScanAtX(std::max(kChartWavesLeft, x)));
  return true;
}

bool TimingChartView::DoubleClick() {
  SetCursorScan(-1);
  return true;
}

bool TimingChartView::Key(ChartKey key) {
  const int64_t cursor = CursorScan();
  switch (key) {
    case ChartKey::Left:
      if (cursor >= 0) SetCursorScan(std::max<int64_t>(record_.FirstScan(), cursor - 1));
      return true;
    case ChartKey::Right:
      // On a following cursor, Right asks for the newest scan plus one. That clamps to the newest
      // scan and fixes the cursor there, so it stops following.
      if (cursor >= 0) SetCursorScan(cursor + 1);
      return true;
    case ChartKey::Home:
      if (!record_.Empty()) SetCursorScan(record_.FirstScan());
      return true;
    case ChartKey::End:
      SetCursorScan(-1);
      return true;
    case ChartKey::Other:
      break;
  }
  return false;
}

bool TimingChartView::Wheel(int delta, bool ctrl) {
  if (!ctrl) return false;
  // A sideways turn (no vertical part) zooms neither way.
  if (delta != 0) Zoom(delta > 0 ? 1 : -1);
  return true;
}

std::u16string TimingChartView::ScanText() const { return u"SCAN:" + NumberText(CursorScan()); }

std::u16string TimingChartView::SignalName(size_t signal) const {
  if (signal >= record_.Signals().size()) return {};
  return TimingSignalName(record_.Signals()[signal]);
}

std::u16string TimingChartView::CursorValueText(size_t signal) const {
  if (signal >= record_.Signals().size()) return {};
  return TimingValueText(record_.ValueAt(signal, CursorScan()), record_.Signals()[signal].Elapsed);
}

}  // namespace tavrin
