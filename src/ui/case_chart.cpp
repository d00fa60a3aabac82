/*
 * Opens the case's timing chart or reuses it: a null pointer, never made or since destroyed, gets
 * a new window over the owner; then each call recaptions it, shows it and sets the cursor scan.
 */
#include "ui/case_chart.h"

#include "cases/failure_chart.h"
#include "ui/qt_text.h"
#include "ui/timing_chart_window.h"

namespace tavrin {

void ShowCaseChart(QPointer<TimingChartWindow>& chart, const TimingRecord& record,
                   const LadderProgram& program, UserPort& port, QWidget* owner,
                   const QString& objectName, std::u16string_view caseName, int64_t cursorScan) {
  if (!chart) {
    chart = new TimingChartWindow(record, program, port, owner);
    chart->setObjectName(objectName);
  }
  chart->setWindowTitle(ToQString(FailureChartCaption(caseName)));
  chart->showChart();
  ShowFailureInChart(chart->view(), record, cursorScan);
  chart->area->showView();
}

}  // namespace tavrin
