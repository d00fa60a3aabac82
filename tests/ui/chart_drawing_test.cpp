// The timing chart's drawing, offscreen: an elapsed value whose number does not fit
// its run is drawn as a bar as high as the value, not as a row of crossings.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include "base/scripted_user_port.h"
#include "model/ladder_program.h"
#include "sim/sim_memory.h"
#include "sim/timing_record.h"
#include "simrun/timing_chart_view.h"
#include "ui/timing_chart_window.h"

namespace tavrin {
namespace {

// Given C000's elapsed value 30000 and 0 in turns, one scan each (far too narrow
// for "30000"), then each scan of 30000 is filled up through the row's middle and
// each scan of 0 is left as blank as the others there.
TEST(ChartDrawing, AnElapsedValueTooWideForItsRunIsABar) {
  SimMemory memory;
  StartFreshRun(memory);
  TimingRecord record;
  record.Start({u"C000"}, memory);
  for (int64_t scan = 1; scan <= 400; ++scan) {
    WriteElapsed(memory, u"C000", scan % 2 ? 30000 : 0);
    record.Sample(scan, memory);
  }
  size_t elapsedRow = record.Signals().size();
  for (size_t i = 0; i < record.Signals().size(); ++i)
    if (record.Signals()[i].Elapsed) elapsedRow = i;
  ASSERT_LT(elapsedRow, record.Signals().size());

  LadderProgram program;
  ScriptedUserPort port;
  TimingChartWindow chart(record, program, port, nullptr);
  chart.resize(760, 380);
  chart.show();
  chart.refresh();
  ASSERT_EQ(chart.view().ScanWidth(), kChartDefaultScanWidth);
  ASSERT_EQ(chart.view().FirstRow(), 0);
  const QImage image = chart.area->viewport()->grab().toImage();
  const int middle =
      kChartHeaderHeight + static_cast<int>(elapsedRow) * kChartRowHeight + kChartRowHeight / 2;
  // Beside each scan's grid tick, inside its run.
  std::vector<QColor> bars;
  std::vector<QColor> blanks;
  for (int64_t scan = chart.view().FirstShownScan(); scan <= chart.view().LastShownScan(); ++scan) {
    const int x = chart.view().XOfScan(scan) + 1;
    if (std::abs(scan - chart.view().CursorScan()) <= 1 || x < kChartWavesLeft + 4 ||
        x >= image.width() - 4)
      continue;
    (record.ValueAt(elapsedRow, scan) == 30000 ? bars : blanks)
        .push_back(image.pixelColor(x, middle));
  }
  ASSERT_GT(bars.size(), 10u);
  ASSERT_GT(blanks.size(), 10u);
  for (const QColor& blank : blanks) EXPECT_EQ(blank, blanks.front());
  for (const QColor& bar : bars) EXPECT_NE(bar, blanks.front());
}

}  // namespace
}  // namespace tavrin
