#pragma once
// What the timing chart window shows and how its cursor, zoom and scrolling answer
// the user: the cursor on one scan or following the newest, the width of a scan in
// pixels, the scans and traces in view, the scan under a pointer position, and the
// names and values at the cursor. The window draws from it and hands it the keys,
// clicks and wheel turns; nothing here needs a window.

#include <cstdint>
#include <string>

namespace tavrin {

class TimingRecord;

// The chart's layout in pixels: a header row with the scan numbers, then one row
// per trace with its name and its value at the cursor left of the waves.
constexpr int kChartHeaderHeight = 22;
constexpr int kChartRowHeight = 24;
constexpr int kChartNameWidth = 96;
constexpr int kChartValueWidth = 56;
constexpr int kChartWavesLeft = kChartNameWidth + kChartValueWidth;

// A scan's width in pixels: doubled or halved by a zoom step, within these limits.
constexpr int kChartMinScanWidth = 1;
constexpr int kChartMaxScanWidth = 48;
constexpr int kChartDefaultScanWidth = 8;

/// The keys the chart answers; any other key is the window's.
enum class ChartKey { Left, Right, Home, End, Other };

class TimingChartView {
 public:
  /// |record| must outlive the view; it may grow and restart between calls.
  explicit TimingChartView(const TimingRecord& record);

  /// The size of the drawing area (names, values and waves) in pixels.
  void SetViewport(int width, int height);
  int ViewportWidth() const { return width_; }
  int ViewportHeight() const { return height_; }

  /// The record grew or changed: the scroll limits follow it, and a view that stood
  /// at the newest scans keeps standing there.
  void Refresh();

  // Horizontal scrolling counts scans from the first one the record holds; vertical
  // scrolling counts traces.
  int ScrollMaximum() const { return scrollLimit_; }
  int Scroll() const { return scroll_; }
  void SetScroll(int scroll);
  int RowScrollMaximum() const;
  int FirstRow() const { return firstRow_; }
  void SetFirstRow(int row);
  /// Whole scans and trace rows that fit (at least one each).
  int VisibleScans() const;
  int VisibleRows() const;

  /// The first scan drawn at the left edge of the waves, and the last one drawn.
  int64_t FirstShownScan() const;
  int64_t LastShownScan() const;
  /// The x of the middle of |scan|'s column, and the scan under x (left of the
  /// waves counts as their first column).
  int XOfScan(int64_t scan) const;
  int64_t ScanAtX(int x) const;
  /// The scans between numbered ticks: the smallest of 1, 2, 5, 10, ... 500 whose
  /// ticks stand far enough apart for their labels, else 1000.
  int TickStep() const;

  /// Puts the cursor on |scan| (kept within the record) and scrolls it into view; a
  /// negative scan, or an empty record, makes the cursor follow the newest scan and
  /// scrolls the view to the end, where it keeps following.
  void SetCursorScan(int64_t scan);
  /// The scan the cursor shows: the one set, or the newest; -1 when nothing is recorded.
  int64_t CursorScan() const;
  bool CursorFollows() const { return cursor_ < 0; }

  /// |steps| zoom steps in (positive) or out (negative); a cursor that was set stays
  /// on its scan and in view.
  void Zoom(int steps);
  int ScanWidth() const { return scanWidth_; }

  // The user's input. Each returns whether the chart took it.
  /// A left click at x: the cursor goes to the scan under it, unless x is left of the waves.
  bool Click(int x);
  /// A drag with the left button held: the cursor follows x, kept on the waves.
  bool Drag(int x);
  /// A double click: the cursor follows the newest scan again.
  bool DoubleClick();
  /// Left and Right move the cursor by one scan, Home puts it on the first scan held,
  /// End makes it follow the newest again.
  bool Key(ChartKey key);
  /// A wheel turn of |delta| (positive away from the user): with Ctrl held one zoom
  /// step; without Ctrl it is the window's to scroll.
  bool Wheel(int delta, bool ctrl);

  /// The header's text: "SCAN:" and the cursor's scan.
  std::u16string ScanText() const;
  /// Trace |signal|'s name and its value at the cursor, as the rows show them.
  std::u16string SignalName(size_t signal) const;
  std::u16string CursorValueText(size_t signal) const;

 private:
  int ScrollLimitNow() const;

  const TimingRecord& record_;
  int width_ = 0;
  int height_ = 0;
  int scanWidth_ = kChartDefaultScanWidth;
  int scroll_ = 0;
  int scrollLimit_ = 0;  // ScrollLimitNow() as of the last Refresh
  int firstRow_ = 0;
  int64_t cursor_ = -1;
};

}  // namespace tavrin
