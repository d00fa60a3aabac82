#pragma once
// The timing chart of a failing case: its caption, and the view put on the case's
// record so that the failure is what the window shows first.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin {

class TimingChartView;
class TimingRecord;

/// The chart's own caption with the case's name after it.
std::u16string FailureChartCaption(std::u16string_view caseName);

/// Puts |view| (its viewport already sized) on |record|: zoomed in as far as every
/// scan held still fits the waves (never out, so a short case is drawn wide and a
/// long one keeps the width the view had), the cursor on |cursorScan| and in view
/// (-1: following the newest scan).
void ShowFailureInChart(TimingChartView& view, const TimingRecord& record, int64_t cursorScan);

}  // namespace tavrin
