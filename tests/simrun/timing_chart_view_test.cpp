#include "simrun/timing_chart_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/text.h"
#include "sim/sim_memory.h"
#include "sim/timing_record.h"
#include "support/sim_programs.h"

namespace tavrin::testing {
namespace {

// A viewport ten default scans wide and two trace rows high.
constexpr int kWidth = kChartWavesLeft + 10 * kChartDefaultScanWidth;
constexpr int kHeight = kChartHeaderHeight + 2 * kChartRowHeight;

// A record of scans 0..40 of M000 (switched on before scan 10) and T001 (bit and
// elapsed value, fed by the S010 clock), shown in a viewport of ten scans.
class TimingChartViewTest : public ::testing::Test {
 protected:
  TimingChartViewTest()
      : memory(StartRun({u"LD S010", u"OUT S000", u"LD M000", u"OUTT T001 30", u"END"})) {
    record.Start({u"M000", u"T001"}, *memory);
    Record(40);
    view.SetViewport(kWidth, kHeight);
  }

  // Runs and records scans up to |last|.
  void Record(int64_t last) {
    for (int64_t scan = record.LastScan() + 1; scan <= last; ++scan) {
      if (scan == 10) WriteDevice(*memory, u"M000", true);
      RunScan(*memory);
      record.Sample(scan, *memory);
    }
  }

  std::unique_ptr<SimMemory> memory;
  TimingRecord record;
  TimingChartView view{record};
};

TEST_F(TimingChartViewTest, StandsAtTheNewestScansAndMapsPixelsToScans) {
  ASSERT_EQ(view.VisibleScans(), 10);
  ASSERT_EQ(view.VisibleRows(), 2);
  EXPECT_EQ(view.ScrollMaximum(), 31);  // 41 scans, 10 in view
  EXPECT_EQ(view.Scroll(), 31);
  EXPECT_EQ(view.FirstShownScan(), 31);
  EXPECT_EQ(view.LastShownScan(), 40);
  EXPECT_EQ(view.RowScrollMaximum(), 1);  // three traces, two rows
  EXPECT_TRUE(view.CursorFollows());
  EXPECT_EQ(view.CursorScan(), 40);

  const struct {
    int x;
    int64_t scan;
  } columns[] = {
      {0, 31},                                              // left of the waves: the first column
      {kChartWavesLeft - 1, 31},                            // the last pixel of the values
      {kChartWavesLeft, 31},                                // the first pixel of the waves
      {kChartWavesLeft + kChartDefaultScanWidth - 1, 31},   // the last pixel of scan 31
      {kChartWavesLeft + kChartDefaultScanWidth, 32},       // the first pixel of scan 32
      {kChartWavesLeft + 9 * kChartDefaultScanWidth, 40},   // the last column in view
      {kChartWavesLeft + 20 * kChartDefaultScanWidth, 51},  // beyond the record: not clamped
  };
  for (const auto& c : columns) EXPECT_EQ(view.ScanAtX(c.x), c.scan) << c.x;
  EXPECT_EQ(view.XOfScan(31), kChartWavesLeft + kChartDefaultScanWidth / 2);
  EXPECT_EQ(view.XOfScan(40), kChartWavesLeft + 9 * kChartDefaultScanWidth + 4);
  for (int64_t scan = 31; scan <= 40; ++scan) EXPECT_EQ(view.ScanAtX(view.XOfScan(scan)), scan);
}

TEST_F(TimingChartViewTest, NewScansScrollTheViewOnlyWhileItStandsAtTheEnd) {
  Record(45);
  view.Refresh();
  EXPECT_EQ(view.Scroll(), 36);
  EXPECT_EQ(view.CursorScan(), 45);  // the cursor follows the newest scan

  view.SetScroll(5);
  Record(50);
  view.Refresh();
  EXPECT_EQ(view.ScrollMaximum(), 41);
  EXPECT_EQ(view.Scroll(), 5);  // the user looks back; the view stays there
  EXPECT_EQ(view.CursorScan(), 50);

  view.SetScroll(view.ScrollMaximum());
  Record(51);
  view.Refresh();
  EXPECT_EQ(view.Scroll(), 42);  // back at the end, it follows again
}

TEST_F(TimingChartViewTest, ScrollingStaysWithinTheRecordAndTheTraces) {
  const struct {
    int asked, scroll;
  } scrolls[] = {{-5, 0}, {0, 0}, {17, 17}, {31, 31}, {32, 31}, {1000, 31}};
  for (const auto& c : scrolls) {
    view.SetScroll(c.asked);
    EXPECT_EQ(view.Scroll(), c.scroll) << c.asked;
  }
  const struct { int asked, row; } rows[] = {{-1, 0}, {1, 1}, {2, 1}};
  for (const auto& c : rows) {
    view.SetFirstRow(c.asked);
    EXPECT_EQ(view.FirstRow(), c.row) << c.asked;
  }
  // A taller viewport holds every trace: nothing to scroll, and the rows go back to the top.
  view.SetViewport(kWidth, kHeight + 5 * kChartRowHeight);
  EXPECT_EQ(view.RowScrollMaximum(), 0);
  EXPECT_EQ(view.FirstRow(), 0);
  // A viewport narrower than the names still shows one scan.
  view.SetViewport(10, 10);
  EXPECT_EQ(view.VisibleScans(), 1);
  EXPECT_EQ(view.VisibleRows(), 1);
}

// The user's input from the view as it opens: at the newest scans, the cursor following.
TEST_F(TimingChartViewTest, ClicksKeysAndWheelTurns) {
  enum class Input { Click, Drag, DoubleClick, Key, Wheel, CtrlWheel };
  struct Case {
    const char* label;
    std::optional<int64_t> cursorBefore;  // set before the input; none: following
    std::optional<int> scrollBefore;      // then scrolled there
    Input input;
    int value;  // x, delta or ChartKey
    bool taken;
    int64_t cursor;
    bool follows;
    int scroll;
    int scanWidth;
  };
  const int left = static_cast<int>(ChartKey::Left);
  const int right = static_cast<int>(ChartKey::Right);
  const int home = static_cast<int>(ChartKey::Home);
  const int end = static_cast<int>(ChartKey::End);
  const int other = static_cast<int>(ChartKey::Other);
  const int w = kChartDefaultScanWidth;
  const int waves = kChartWavesLeft;
  const Case cases[] = {
      {"a click on the names", {}, {}, Input::Click, waves - 1, false, 40, true, 31, w},
      {"a click on the first column", {}, {}, Input::Click, waves, true, 31, false, 31, w},
      {"a click on scan 36", {}, {}, Input::Click, waves + 5 * w + 3, true, 36, false, 31, w},
      {"a click past the record", {}, {}, Input::Click, 2000, true, 40, false, 31, w},
      {"a drag onto the names", 36, {}, Input::Drag, 0, true, 31, false, 31, w},
      {"a drag to scan 33", 36, {}, Input::Drag, waves + 2 * w, true, 33, false, 31, w},
      {"a drag past the view", 36, {}, Input::Drag, waves + 12 * w, true, 40, false, 31, w},
      {"a double click", 33, {}, Input::DoubleClick, 0, true, 40, true, 31, w},
      {"a double click looking back", 3, {}, Input::DoubleClick, 0, true, 40, true, 31, w},
      {"left from the newest", {}, {}, Input::Key, left, true, 39, false, 31, w},
      {"left off the left edge", 31, {}, Input::Key, left, true, 30, false, 30, w},
      {"left at the first scan", 0, {}, Input::Key, left, true, 0, false, 0, w},
      {"right at the newest", {}, {}, Input::Key, right, true, 40, false, 31, w},
      {"right off the right edge", 14, 5, Input::Key, right, true, 15, false, 6, w},
      {"home", {}, {}, Input::Key, home, true, 0, false, 0, w},
      {"end looking back", 3, {}, Input::Key, end, true, 40, true, 31, w},
      {"another key", 36, {}, Input::Key, other, false, 36, false, 31, w},
      {"a plain wheel turn", {}, {}, Input::Wheel, 120, false, 40, true, 31, w},
      {"ctrl and the wheel away", {}, {}, Input::CtrlWheel, 120, true, 40, true, 36, 2 * w},
      {"ctrl and the wheel back", {}, {}, Input::CtrlWheel, -120, true, 40, true, 21, w / 2},
      {"ctrl and a sideways turn", {}, {}, Input::CtrlWheel, 0, true, 40, true, 31, w},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TimingChartView fresh(record);
    fresh.SetViewport(kWidth, kHeight);
    if (c.cursorBefore) fresh.SetCursorScan(*c.cursorBefore);
    if (c.scrollBefore) fresh.SetScroll(*c.scrollBefore);
    bool taken = false;
    switch (c.input) {
      case Input::Click:
        taken = fresh.Click(c.value);
        break;
      case Input::Drag:
        taken = fresh.Drag(c.value);
        break;
      case Input::DoubleClick:
        taken = fresh.DoubleClick();
        break;
      case Input::Key:
        taken = fresh.Key(static_cast<ChartKey>(c.value));
        break;
      case Input::Wheel:
        taken = fresh.Wheel(c.value, false);
        break;
      case Input::CtrlWheel:
        taken = fresh.Wheel(c.value, true);
        break;
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(fresh.CursorScan(), c.cursor);
    EXPECT_EQ(fresh.CursorFollows(), c.follows);
    EXPECT_EQ(fresh.Scroll(), c.scroll);
    EXPECT_EQ(fresh.ScanWidth(), c.scanWidth);
    // Whatever the input, a cursor that was set stands in view.
    if (!fresh.CursorFollows()) {
      EXPECT_GE(fresh.CursorScan(), fresh.FirstShownScan());
      EXPECT_LT(fresh.CursorScan(), fresh.FirstShownScan() + fresh.VisibleScans());
    }
  }
}

TEST_F(TimingChartViewTest, ZoomStepsStopAtTheirLimits) {
  const struct {
    int steps;
    int scanWidth;
    int tickStep;  // scans between numbered ticks
  } cases[] = {
      {0, 8, 10},  {1, 16, 5},  {2, 32, 2},   {3, 48, 2},   {4, 48, 2},
      {-1, 4, 20}, {-2, 2, 50}, {-3, 1, 100}, {-4, 1, 100}, {-20, 1, 100},
  };
  for (const auto& c : cases) {
    TimingChartView fresh(record);
    fresh.Zoom(c.steps);
    EXPECT_EQ(fresh.ScanWidth(), c.scanWidth) << c.steps;
    EXPECT_EQ(fresh.TickStep(), c.tickStep) << c.steps;
  }
  // One step in, then out, comes back to the same width even from the narrowest.
  TimingChartView narrow(record);
  narrow.Zoom(-5);
  narrow.Zoom(3);
  EXPECT_EQ(narrow.ScanWidth(), 8);
}

TEST_F(TimingChartViewTest, ASetCursorStaysInViewAcrossZoom) {
  view.Zoom(-1);  // 20 scans in view
  view.SetCursorScan(20);
  view.SetScroll(5);  // scans 5..24
  ASSERT_EQ(view.FirstShownScan(), 5);
  view.Zoom(2);  // 5 scans in view: 20 would fall outside 5..9
  EXPECT_EQ(view.ScanWidth(), 16);
  EXPECT_EQ(view.CursorScan(), 20);
  EXPECT_EQ(view.FirstShownScan(), 16);
  EXPECT_EQ(view.LastShownScan(), 21);
  // A following cursor brings the view to the newest scans and keeps it there.
  view.SetCursorScan(-1);
  EXPECT_EQ(view.Scroll(), view.ScrollMaximum());
  view.Zoom(-2);
  EXPECT_TRUE(view.CursorFollows());
  EXPECT_EQ(view.Scroll(), view.ScrollMaximum());
}

TEST_F(TimingChartViewTest, TheCursorShowsEveryTracesValueAtItsScan) {
  ASSERT_EQ(record.Signals().size(), 3u);
  EXPECT_EQ(view.SignalName(0), u"M000");
  EXPECT_EQ(view.SignalName(1), u"T001");
  EXPECT_EQ(view.SignalName(2), u"T001 経過値");
  EXPECT_EQ(view.SignalName(3), u"");

  const struct {
    int64_t cursor;
    const char16_t* scan;
    const char16_t* m000;
  } cases[] = {
      {0, u"SCAN:0", u"0"},    // the run's start
      {9, u"SCAN:9", u"0"},    // the last scan before M000
      {10, u"SCAN:10", u"1"},  // M000's first scan
      {-1, u"SCAN:40", u"1"},  // following: the newest scan
      {99, u"SCAN:40", u"1"},  // kept within the record
  };
  for (const auto& c : cases) {
    view.SetCursorScan(c.cursor);
    EXPECT_EQ(view.ScanText(), c.scan) << c.cursor;
    EXPECT_EQ(view.CursorValueText(0), c.m000) << c.cursor;
    EXPECT_EQ(view.CursorValueText(3), u"") << c.cursor;
  }
  // The timer's elapsed value counts up from M000's scan; before it, it stands at 0.
  view.SetCursorScan(9);
  EXPECT_EQ(view.CursorValueText(2), u"0");
  view.SetCursorScan(40);
  const int elapsed = record.ValueAt(2, 40);
  EXPECT_GT(elapsed, 0);
  EXPECT_EQ(view.CursorValueText(2), NumberText(elapsed));

  // A device traced from now on has no value at the scans before.
  record.Select({u"M000", u"T001", u"M020"});
  view.Refresh();
  EXPECT_EQ(view.SignalName(3), u"M020");
  EXPECT_EQ(view.CursorValueText(3), u"-");
}

TEST_F(TimingChartViewTest, ARestartedOrEmptyRecordLeavesNothingToPointAt) {
  view.SetCursorScan(35);
  view.SetScroll(20);
  record.Start({u"M000"}, *memory);  // a new run: scan 0 alone
  view.Refresh();
  EXPECT_EQ(view.ScrollMaximum(), 0);
  EXPECT_EQ(view.Scroll(), 0);
  EXPECT_EQ(view.FirstShownScan(), 0);
  EXPECT_EQ(view.CursorScan(), 0);  // kept within the record
  EXPECT_EQ(view.FirstRow(), 0);

  TimingRecord empty;
  TimingChartView none(empty);
  none.SetViewport(kWidth, kHeight);
  EXPECT_EQ(none.CursorScan(), -1);
  none.SetCursorScan(3);
  EXPECT_TRUE(none.CursorFollows());
  EXPECT_TRUE(none.Key(ChartKey::Home));
  EXPECT_TRUE(none.Key(ChartKey::Left));
  EXPECT_EQ(none.CursorScan(), -1);
  EXPECT_EQ(none.ScrollMaximum(), 0);
  EXPECT_LT(none.LastShownScan(), none.FirstShownScan());  // nothing to draw
}

}  // namespace
}  // namespace tavrin::testing
