#pragma once
// The timing chart: the recorded run drawn as waveforms (bits high and low,
// elapsed values as numbers on steps), following the newest scan, with a cursor
// that shows every trace's value at one scan. It reads the run's TimingRecord and
// decides nothing about what is recorded.

#include <QAbstractScrollArea>
#include <QMainWindow>
#include <cstdint>

#include "ui/window_user_port.h"

namespace tavrin {

class TimingRecord;
struct LadderProgram;

class TimingChartView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  TimingChartView(const TimingRecord& record, QWidget* parent);

  /// The record grew or changed: scroll ranges, following the newest scan while
  /// the view stands at its end, and a repaint.
  void refresh();

  /// Puts the cursor on |scan| (kept within the record); a negative scan makes the
  /// cursor follow the newest scan.
  void setCursorScan(int64_t scan);
  /// The scan the cursor shows: the one set, or the newest.
  int64_t cursorScan() const;
  bool cursorFollows() const { return cursor_ < 0; }

  void zoom(int steps);
  int scanWidth() const { return scanWidth_; }
  /// The first scan drawn at the left edge of the waves.
  int64_t firstShownScan() const;

  /// The x of the middle of |scan|'s column in the viewport, and the scan under x.
  int xOfScan(int64_t scan) const;
  int64_t scanAtX(int x) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  int visibleScans() const;
  int visibleRows() const;
  void updateRanges();

  const TimingRecord& record_;
  int scanWidth_ = 8;
  int64_t cursor_ = -1;
};

class TimingChartWindow : public QMainWindow {
  Q_OBJECT
 public:
  /// |record|, |program| and |port| must outlive the window; |owner| is the main window.
  TimingChartWindow(const TimingRecord& record, const LadderProgram& program, UserPort& port,
                    QWidget* owner);

  /// The menu command: shows the window in front, centred on its owner at first.
  void showChart();
  void refresh() { view->refresh(); }
  void runCommand(const QString& name);

  TimingChartView* view;

 private:
  const TimingRecord& record_;
  const LadderProgram& program_;
  WindowUserPort port_;
};

}  // namespace tavrin
