// The chart of a failing case opens on the failure: a short case drawn wide, a
// long one at the width it had, the cursor on the failing scan and in view.

#include "cases/failure_chart.h"

#include <gtest/gtest.h>

#include <memory>

#include "sim/sim_memory.h"
#include "sim/timing_record.h"
#include "simrun/timing_chart_view.h"
#include "support/sim_programs.h"

namespace tavrin {
namespace {

// The waves 608 pixels wide, as in the chart window's first size.
constexpr int kWidth = kChartWavesLeft + 608;
constexpr int kHeight = 300;

class FailureChartTest : public ::testing::Test {
 protected:
  FailureChartTest() : memory(testing::StartRun({u"LD S01F", u"OUT M010", u"END"})) {
    view.SetViewport(kWidth, kHeight);
  }

  // Scans 0..|last| recorded afresh.
  void Record(int64_t last) {
    record.Start({u"M010"}, *memory);
    for (int64_t scan = 1; scan <= last; ++scan) {
      RunScan(*memory);
      record.Sample(scan, *memory);
    }
  }

  std::unique_ptr<SimMemory> memory;
  TimingRecord record;
  TimingChartView view{record};
};

TEST_F(FailureChartTest, AShortCaseIsDrawnAsWideAsItFits) {
  struct Case {
    int64_t lastScan;
    int scanWidth;
  };
  // Scans held x width <= 608: 9 x 48, 18 x 32 (not 48), 40 x 8 (not 16), 100 x 8.
  for (const Case c : {Case{8, 48}, Case{17, 32}, Case{39, 8}, Case{99, 8}}) {
    SCOPED_TRACE(c.lastScan);
    TimingChartView fresh(record);
    fresh.SetViewport(kWidth, kHeight);
    Record(c.lastScan);
    ShowFailureInChart(fresh, record, c.lastScan);
    EXPECT_EQ(fresh.ScanWidth(), c.scanWidth);
    EXPECT_EQ(fresh.CursorScan(), c.lastScan);
    EXPECT_FALSE(fresh.CursorFollows());
    EXPECT_LE(fresh.FirstShownScan(), c.lastScan);
    EXPECT_GE(fresh.LastShownScan(), c.lastScan);
  }
}

TEST_F(FailureChartTest, ALongCaseKeepsTheWidthTheUserChoseAndShowsTheCursor) {
  Record(8);
  ShowFailureInChart(view, record, 8);
  ASSERT_EQ(view.ScanWidth(), kChartMaxScanWidth);
  // The next failure is 1000 scans long: the view does not zoom out by itself,
  // and scrolls to the failing scan.
  Record(1500);
  ShowFailureInChart(view, record, 1200);
  EXPECT_EQ(view.ScanWidth(), kChartMaxScanWidth);
  EXPECT_EQ(view.CursorScan(), 1200);
  EXPECT_LE(view.FirstShownScan(), 1200);
  EXPECT_GE(view.LastShownScan(), 1200);
  EXPECT_EQ(record.FirstScan(), 501);
}

TEST(FailureChartCaptionTest, NamesTheCase) {
  EXPECT_EQ(FailureChartCaption(u"停止ボタン"), u"Tavrin [ ﾀｲﾐﾝｸﾞﾁｬｰﾄ ] 停止ボタン");
}

}  // namespace
}  // namespace tavrin
