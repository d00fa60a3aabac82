// One tick of tmrSim in the real window on a 512-row program, with the monitor
// window and the timing chart open, and the painting of what it changed (the
// ladder's live pictures, the monitor's values, the chart's newest scan): what the
// user's desktop does every 100 ms. The aim is under 2 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "base/scripted_user_port.h"
#include "ladder_512_rows.h"
#include "simrun/sim_run.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"
#include "ui/monitor_window.h"
#include "ui/sim_controller.h"
#include "ui/startup.h"
#include "ui/timing_chart_window.h"

namespace tavrin {
namespace {

// Counts the paint events that reach the watched widgets: proof that each
// iteration draws, not just schedules a draw.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void BM_WindowTick512Rows(benchmark::State& state) {
  ScriptedUserPort port;
  LadderWindow window(port);
  QTemporaryDir folder;
  window.state().ClipPath = (folder.path() + QStringLiteral("/temp.clp")).toStdU16String();
  window.Load(u"");
  window.feature<SimController>().timer()->stop();  // the benchmark ticks
  const LadderProgram drawn = bench::Ladder512Rows();
  window.program().Cells = drawn.Cells;
  window.program().RowCount = drawn.RowCount;
  ResetView(window.state(), window.program());
  window.show();
  port.answers.push_back(Answer::Yes);
  window.runCommand(u"mnuSimRun");
  if (!window.state().Simulating) {
    state.SkipWithError("the program does not start");
    return;
  }
  const bool monitor = state.range(0) != 0;
  window.runCommand(u"mnuSimMon");
  if (monitor) {
    for (int i = 0; i < kMonitorSlots; ++i) {
      port.texts.push_back((i % 4 == 1 ? u"T" : i % 4 == 2 ? u"C" : u"M") + bench::Hex3(i * 3));
      window.feature<SimController>().monitorWindow()->runCommand(QStringLiteral("nmuNumIns"));
    }
  }
  window.runCommand(u"mnuSimChart");
  // The windows are shown once the platform has exposed them.
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  // Fill the chart's history first, so every paint draws a full view.
  for (int i = 0; i < 1000; ++i) window.feature<SimController>().tick();
  PaintCounter counter;
  for (QWidget* painted : {static_cast<QWidget*>(window.grid()),
                           window.feature<SimController>().timingChart()->area->viewport()})
    painted->installEventFilter(&counter);
  for (auto _ : state) {
    // The tick, then the event loop's painting of what it changed.
    window.feature<SimController>().tick();
    QApplication::processEvents();
  }
  state.counters["paints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
  state.counters["traces"] =
      static_cast<double>(window.feature<SimController>().run().record().Signals().size());
  state.SetLabel(monitor ? "monitor with 32 numbers, chart of them"
                         : "empty monitor, chart of the program's coils");
}
BENCHMARK(BM_WindowTick512Rows)
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrin

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tavrin::InstallFontSubstitutes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
