#pragma once
// A simulation run in the main window: start and end, the 100 ms tick, pausing,
// single scans and runs of many scans, and what every scan shows on the ladder,
// in the monitor window and in the timing record. The window calls these and
// redraws; nothing here needs a window.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "compiler/caption_progress.h"
#include "compiler/expand_program.h"
#include "editor/editor_state.h"
#include "sim/force_request.h"
#include "sim/timing_record.h"
#include "simrun/coverage_display.h"
#include "simrun/monitor_slots.h"

namespace tavrin {

struct SimMemory;
class UserPort;

/// Asked by "run N scans"; its default is the last count run.
constexpr char16_t kPromptRunScans[] =
    u"実行するスキャン数を入力してください。（１～１０００００）";
/// Shown (warning icon) for a count that is not 1 to 100000.
constexpr char16_t kMsgRunScansFormat[] = u"スキャン数の書式に誤りがあります。";
constexpr int kMaxRunScans = 100000;

class SimRun {
 public:
  SimRun();
  ~SimRun();

  SimMemory& memory() { return *memory_; }
  const SimMemory& memory() const { return *memory_; }
  ForceMailbox& mailbox() { return mailbox_; }
  int16_t scanCounter() const { return scanCounter_; }
  /// Scans since the run started (not wrapped).
  int64_t scans() const { return scans_; }
  const TimingRecord& record() const { return record_; }
  /// The coverage marks on the ladder: every run records its coverage, and the marks
  /// of a run that scanned at least once replace the kept ones when it ends.
  CoverageDisplay& coverage() { return coverage_; }
  const CoverageDisplay& coverage() const { return coverage_; }

  /// The open monitor window's slots; nullptr while it is closed.
  MonitorSlots* monitor() { return monitor_.get(); }
  /// Opening the monitor: its slots, all free when it was closed before.
  MonitorSlots& OpenMonitor(EditorState& state);
  /// Closing it discards the slots.
  void CloseMonitor(EditorState& state);
  /// The monitor window's commands; the record then follows its numbers, and a
  /// paused run shows their values at once. True when the slots changed.
  bool AddMonitorNumber(EditorState& state, UserPort& port, bool fromKey);
  bool EditMonitorSlot(EditorState& state, int index, UserPort& port);
  bool ClearMonitor(EditorState& state, UserPort& port);

  /// mnuSimRun: in plain read mode, StartSim; on success the run is on (not
  /// paused), the menus and caption switch and the ladder is shown afresh.
  Redraw Start(EditorState& state, const LadderProgram& program, bool optLad,
               const CaptionProgress& caption, UserPort& port);
  /// mnuSimEnd: the monitor's values go, the run is off, plain read mode again; the
  /// run's coverage becomes the marks.
  Redraw End(EditorState& state, const LadderProgram& program);
  /// tmrSim: one scan and its live states, unless stopped, paused or editing.
  Redraw Tick(EditorState& state);

  /// Pause and resume: the tick does nothing while paused; the caption says so.
  Redraw PauseResume(EditorState& state, const LadderProgram& program);
  /// One scan as a tick makes it (the mailbox first); a running run pauses first.
  Redraw Step(EditorState& state, const LadderProgram& program);
  /// Asks for a count and runs that many scans at once, then shows the result.
  Redraw RunScans(EditorState& state, UserPort& port);

  /// A display redrew the ladder: a paused run shows its live states on it at once
  /// (a running one waits for its next tick, as the plain pictures show between).
  void ScreenShown(EditorState& state);

  /// The program was replaced (which ends a run): the monitor's values go.
  void ProgramReplaced();

  /// The live states of the last scan on the ladder's screen and in the monitor.
  void ShowLive(EditorState& state);

 private:
  bool ScanOnce(EditorState& state);
  std::vector<std::u16string> TracedDevices() const;
  void Follow(EditorState& state);

  std::unique_ptr<SimMemory> memory_;
  const LadderProgram* program_ = nullptr;  // the window's, drawn with power flow
  ForceMailbox mailbox_;
  int16_t scanCounter_ = 0;
  int64_t scans_ = 0;
  std::unique_ptr<MonitorSlots> monitor_;
  TimingRecord record_;
  RowToLineTable rowToLine_{};  // of the program the run expanded
  CoverageDisplay coverage_;
  std::vector<std::u16string> outputs_;  // the program's coils, traced when the monitor names none
  std::u16string lastRunCount_ = u"10";
};

}  // namespace tavrin
