/*
 * Gives the failing case's chart its caption and fits the view to the record: the scan width is
 * doubled while every held scan still fits the waves, and the cursor is placed last.
 */
#include "cases/failure_chart.h"

#include <algorithm>

#include "base/app_info.h"
#include "sim/timing_record.h"
#include "simrun/timing_chart_view.h"

namespace tavrin {

std::u16string FailureChartCaption(std::u16string_view caseName) {
  return std::u16string(kAppTitle) + u" [ ﾀｲﾐﾝｸﾞﾁｬｰﾄ ] " + std::u16string(caseName);
}

void ShowFailureInChart(TimingChartView& view, const TimingRecord& record, int64_t cursorScan) {
  view.Refresh();
  if (!record.Empty()) {
    const int64_t held = record.LastScan() - record.FirstScan() + 1;
    const int waves = view.ViewportWidth() - kChartWavesLeft;
    // Each pass tests the doubled width: with 20 scans held and 300 columns of waves, a width of 8
    // (160) still zooms, while 16 (320) ends the loop.
    for (;;) {
      const int wider = std::min(kChartMaxScanWidth, view.ScanWidth() * 2);
      if (wider == view.ScanWidth() || held * wider > waves) break;
      view.Zoom(1);
    }
  }
  view.SetCursorScan(cursorScan);
}

}  // namespace tavrin
