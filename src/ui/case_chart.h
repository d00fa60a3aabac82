#pragma once
// The timing chart of one case's run, opened from a results window: the window is
// made on the first use (owned by the results window, on its record) and after
// that brought back, captioned with the case's name and put on the case's record
// with the cursor on the scan that matters.

#include <QPointer>
#include <QString>
#include <cstdint>
#include <string_view>

class QWidget;

namespace tavrin {

struct LadderProgram;
class TimingChartWindow;
class TimingRecord;
class UserPort;

/// Shows |record| in |chart| (made as |objectName| over |owner| when there is none;
/// |record|, |program| and |port| must outlive it), captioned with |caseName|, the
/// cursor on |cursorScan| (-1: the newest).
void ShowCaseChart(QPointer<TimingChartWindow>& chart, const TimingRecord& record,
                   const LadderProgram& program, UserPort& port, QWidget* owner,
                   const QString& objectName, std::u16string_view caseName, int64_t cursorScan);

}  // namespace tavrin
