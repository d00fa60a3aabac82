#pragma once
// The timing chart: the recorded run drawn as waveforms (bits high and low,
// elapsed values as numbers on steps), following the newest scan, with a cursor
// that shows every trace's value at one scan. It draws what its TimingChartView
// says and hands the view the keys, clicks and wheel turns; it decides nothing
// about what is recorded.

#include <QAbstractScrollArea>
#include <QMainWindow>

#include "simrun/timing_chart_view.h"
#include "ui/window_user_port.h"

namespace tavrin {

class TimingRecord;
struct LadderProgram;

class TimingChartArea : public QAbstractScrollArea {
  Q_OBJECT
 public:
  TimingChartArea(const TimingRecord& record, QWidget* parent);

  TimingChartView& view() { return view_; }
  const TimingChartView& view() const { return view_; }

  /// The record grew or changed: the view follows it, then the scroll bars and the picture.
  void refresh();
  /// After a change of the view: the scroll bars and the picture.
  void showView();

 signals:
  /// The cursor stands on another scan (-1: it follows the newest).
  void cursorMoved(qint64 scan);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  const TimingRecord& record_;
  TimingChartView view_;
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
  void refresh() { area->refresh(); }
  void runCommand(const QString& name);
  TimingChartView& view() { return area->view(); }

  TimingChartArea* area;

 signals:
  void cursorMoved(qint64 scan);

 private:
  const TimingRecord& record_;
  const LadderProgram& program_;
  WindowUserPort port_;
};

}  // namespace tavrin
