#pragma once
// The window of "性質の検証": a row per property of the program's test file, filled
// in as the prover decides each one, a progress bar and the button that stops it.
// The prover runs on a thread of its own, so the window stays responsive; its
// results come back to the window's thread one by one. A double click (or Enter)
// on a row with a run (a counterexample, or a run that reaches a reachable
// property) opens the timing chart of that run, the cursor on the scan it shows.
// It shows what ProveResults says.

#include <QMainWindow>
#include <QPointer>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "sim/timing_record.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavrin {

struct LadderProgram;
class ProveResults;
struct PropertyResult;
class TimingChartWindow;
class UserPort;

class ProveWindow : public QMainWindow {
  Q_OBJECT
 public:
  /// |program| and |port| must outlive the window (the chart saves under the
  /// program's name); |owner| is the main window.
  ProveWindow(const LadderProgram& program, UserPort& port, QWidget* owner);
  /// Stops the job and waits for its thread.
  ~ProveWindow() override;

  /// Decides the properties of |results| on a thread of its own, in place of the
  /// ones before (whose job is stopped and whose chart closes); shows the window in
  /// front, centred on the owner when it was not open.
  void start(std::unique_ptr<ProveResults> results);
  /// The button "中止": the job stops at once; the properties left are undecided.
  void cancel();
  /// The job's thread is still running.
  bool running() const { return worker_.joinable(); }
  /// The double click on row |row|: the chart of its run; nothing for a row without
  /// one, nor once outdated.
  void openChart(int row);
  /// The program changed after the job started: the note says the results are out
  /// of date and the rows open nothing, until the next job.
  void outdate();
  bool outdated() const;

  ProveResults* results() const { return results_.get(); }
  /// The chart of a run, once opened; nullptr before.
  TimingChartWindow* chart() const;
  const TimingRecord& record() const { return record_; }

  QLabel* lblFile;
  QLabel* lblOutdated;
  QTreeWidget* lstResult;
  QProgressBar* prgProve;
  QPushButton* cmdCancel;
  QPushButton* cmdClose;
  QLabel* lblSummary;
  QLabel* lblHint;

 signals:
  /// Every property of the job has its result in the rows.
  void finished();

 protected:
  /// Closing the window stops the job.
  void closeEvent(QCloseEvent* event) override;

 private:
  void take(uint64_t job, size_t index, const PropertyResult& result);
  void stopJob();
  void showRow(size_t index);
  void showProgress();
  void chooseItem(QTreeWidgetItem* item);

  const LadderProgram& program_;
  UserPort& port_;
  std::unique_ptr<ProveResults> results_;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  /// The job whose results the rows take: results of a job stopped before are late
  /// and go unheard.
  uint64_t job_ = 0;
  TimingRecord record_;
  QPointer<TimingChartWindow> chart_;
};

}  // namespace tavrin
