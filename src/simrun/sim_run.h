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
#include "sim/hold_list.h"
#include "sim/state_ring.h"
#include "sim/timing_record.h"
#include "simrun/coverage_display.h"
#include "simrun/monitor_slots.h"
#include "simrun/power_flow.h"
#include "simrun/stop_conditions.h"

namespace tavrin {

struct SimMemory;
class UserPort;

/// Asked by "run N scans"; its default is the last count run.
constexpr char16_t kPromptRunScans[] =
    u"実行するスキャン数を入力してください。（１～１０００００）";
/// Shown (warning icon) for a count that is not 1 to 100000.
constexpr char16_t kMsgRunScansFormat[] = u"スキャン数の書式に誤りがあります。";
constexpr int kMaxRunScans = 100000;
/// Shown (information icon) for a double click or a cell command while an earlier
/// scan is shown: the screen shows the past, which a force cannot change.
constexpr char16_t kMsgForcePastScan[] =
    u"前のｽｷｬﾝを表示中です。\r\n"
    u"最新のｽｷｬﾝに戻るか、ここから再実行してから操作してください。";

/// The commands of a cell's context menu while simulating.
enum class CellAction { Toggle, Hold, StopOnChange };
struct CellMenuEntry {
  CellAction Action = CellAction::Toggle;
  std::u16string Text;

  bool operator==(const CellMenuEntry&) const = default;
};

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

  /// The relays held at a value: applied before every scan, released when the run ends.
  const HoldList& holds() const { return holds_; }
  /// The states of the last scans, for going back.
  const StateRing& states() const { return states_; }
  /// The stop conditions; they stay from run to run of one program.
  const StopConditions& stops() const { return stops_; }
  /// The last condition that paused the run ("ｽｷｬﾝ N で停止しました: ..."); empty
  /// when none did since the run started or went on (resumed, stepped or run on).
  const std::u16string& stopReport() const { return stopReport_; }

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

  /// Lays the run's marks over every screen |state| shows from now on: a paused run's
  /// live states (a running one waits for its next tick, as the plain pictures show
  /// between) and the coverage marks, shown again whenever they change. Ends when
  /// the run goes.
  void ShowOn(EditorState& state);

  /// The program was replaced (which ends a run): the monitor's values, the holds
  /// and the stop conditions go.
  void ProgramReplaced();

  /// The live states of the last scan (or of the earlier scan a paused run shows)
  /// on the ladder's screen and in the monitor.
  void ShowLive(EditorState& state);

  /// The M relay that screen cell |cellIndex| shows (a contact or an output element
  /// whose I/O number is an M relay), or empty.
  std::u16string CellRelay(const EditorState& state, int cellIndex) const;
  /// A double click on a cell while simulating: the cell's relay goes to the other
  /// value through the mailbox, as the set/reset dialog posts it (one scan; the
  /// program may write it back), or with |hold| it is held at that value. A held
  /// relay is clicked to the other held value; with |hold|, it is released. While an
  /// earlier scan is shown nothing is forced (the screen would not show the state
  /// acted on): kMsgForcePastScan says so.
  Redraw ForceCell(EditorState& state, int cellIndex, bool hold, UserPort& port);
  /// The context menu of a cell while simulating: toggling and holding its M relay,
  /// and a stop condition on its device's changes; empty for a cell without a device.
  std::vector<CellMenuEntry> CellMenu(const EditorState& state, int cellIndex) const;
  Redraw CellCommand(EditorState& state, int cellIndex, CellAction action, UserPort& port);
  /// The cells the keyboard's cell menu offers: those of the highlighted row
  /// (CurrentRow, when it is on the screen) that CellMenu has entries for, left to
  /// right; empty when not simulating.
  std::vector<int> RowMenuCells(const EditorState& state) const;
  /// The hold list's commands.
  void Hold(EditorState& state, std::u16string_view relay, bool value);
  void Release(EditorState& state, std::u16string_view relay);
  void ReleaseAll(EditorState& state);

  /// The condition window's commands; each condition compares the next scan with
  /// the state shown now.
  void AddStop(StopCondition condition);
  void ReplaceStop(size_t index, StopCondition condition);
  void RemoveStop(size_t index);
  void ClearStops();
  void EnableStop(size_t index, bool enabled);

  /// Going back, while paused: the ladder, the monitor and the chart's cursor show
  /// scan |scan| as it left the devices (a scan the state ring holds; the last one
  /// shows the run as it stands). False when the scan is not held or the run is
  /// not paused.
  bool ShowScan(EditorState& state, const LadderProgram& program, int64_t scan);
  /// The scan before or after the one shown.
  Redraw ShowPreviousScan(EditorState& state, const LadderProgram& program);
  Redraw ShowNextScan(EditorState& state, const LadderProgram& program);
  /// The scan shown becomes the run's last: its state is the memory's again and the
  /// scans after it are forgotten (states and timing record).
  Redraw RerunFromShownScan(EditorState& state, const LadderProgram& program);
  /// The scan the ladder shows: the one going back chose, or the last one run.
  int64_t shownScan(const EditorState& state) const;

 private:
  bool ScanOnce(EditorState& state);
  /// Holds, the mailbox and one scan; the run's record, and the stop conditions.
  /// True when a condition fired.
  bool Advance(EditorState& state, bool record);
  bool Fire(EditorState& state, int index);
  /// Back to the last scan after going back.
  void ShowLast(EditorState& state);
  const SimMemory& ShownMemory(const EditorState& state) const;
  std::vector<std::u16string> TracedDevices() const;
  void Follow(EditorState& state);

  std::unique_ptr<SimMemory> memory_;
  ForceMailbox mailbox_;
  int16_t scanCounter_ = 0;
  int64_t scans_ = 0;
  std::unique_ptr<MonitorSlots> monitor_;
  TimingRecord record_;
  RowToLineTable rowToLine_{};  // of the program the run expanded
  CoverageDisplay coverage_;
  std::vector<std::u16string> outputs_;  // the program's coils, traced when the monitor names none
  std::u16string lastRunCount_ = u"10";
  const LadderProgram* program_ = nullptr;  // the program the run started from
  ContactPlaces places_;                    // its contacts' devices, for the power flow
  HoldList holds_;
  StopConditions stops_;
  CircuitProbe probe_;
  std::u16string stopReport_;
  StateRing states_;
  std::unique_ptr<SimMemory> shown_;  // an earlier scan's state, for the display
  Connection screenLayer_;
  Connection coverageChanged_;
};

}  // namespace tavrin
