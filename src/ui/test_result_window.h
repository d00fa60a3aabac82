#pragma once
// The test results window: a row per case of the last "ﾃｽﾄ実行" with its verdict
// (合格 green, 不合格 red) and what failed, and the summary line. A double click (or
// Enter) on a failing case runs it again into a timing record and opens the chart
// on it, the cursor on the failing scan. It shows what TestResults says.

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "sim/timing_record.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavrin {

struct LadderProgram;
class TestResults;
class TimingChartWindow;
class UserPort;

class TestResultWindow : public QMainWindow {
  Q_OBJECT
 public:
  /// |program| and |port| must outlive the window (the chart saves under the
  /// program's name); |owner| is the main window.
  TestResultWindow(const LadderProgram& program, UserPort& port, QWidget* owner);
  ~TestResultWindow() override;

  /// Shows |results| in place of the ones before (whose chart closes), in front,
  /// centred on the owner when it was not open.
  void showResults(std::unique_ptr<TestResults> results);
  /// The double click on row |row|: a failing case's chart; nothing for a pass,
  /// nor once outdated.
  void openChart(int row);
  /// The program changed after the run: the note says the results are out of date
  /// and the rows open nothing, until the next results.
  void outdate();
  bool outdated() const;

  TestResults* results() const { return results_.get(); }
  /// The chart of a failing case, once opened; nullptr before.
  TimingChartWindow* chart() const { return chart_; }
  const TimingRecord& record() const { return record_; }

  QLabel* lblFile;
  QLabel* lblOutdated;
  QTreeWidget* lstResult;
  QLabel* lblSummary;
  QLabel* lblHint;

 private:
  void chooseItem(QTreeWidgetItem* item);

  const LadderProgram& program_;
  UserPort& port_;
  std::unique_ptr<TestResults> results_;
  TimingRecord record_;
  QPointer<TimingChartWindow> chart_;
};

}  // namespace tavrin
