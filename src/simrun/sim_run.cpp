/*
 * Runs a simulation for the editor and shows its effects on the ladder, the monitor window and the
 * timing record. SimRun owns the live memory and a second memory for an earlier scan. It also owns
 * the hold list, the force mailbox, a ring of past states, the record and the stop conditions.
 * Start, End, Tick, Step and RunScans change EditorState's Simulating, SimPaused and SimShownScan,
 * then switch the menus through CngEditMode. Every scan goes through ScanOnce and Advance, which
 * record it and check the stop conditions; a condition that fires pauses the run in Fire. ShowLive
 * builds the screen from ShownMemory, which is the earlier scan's copy while SimShownScan is 0 or
 * more and the live memory otherwise.
 */
#include "simrun/sim_run.h"

#include "base/app_info.h"
#include "base/user_port.h"
#include "editor/display.h"
#include "editor/mode_rules.h"
#include "model/io_number.h"
#include "sim/sim_memory.h"
#include "sim/sim_tick.h"
#include "simrun/live_states.h"
#include "simrun/power_flow.h"
#include "simrun/sim_start.h"

namespace tavrin {
namespace {

// Maps a live picture to the screen picture of the same name. ICN_CG and AsDrawn both give ICN_CG,
// so a caller must skip AsDrawn itself, as ShowLive does.
Picture PictureOf(LivePicture live) {
  switch (live) {
    case LivePicture::ICN_A:
      return Picture::ICN_A;
    case LivePicture::ICN_AG:
      return Picture::ICN_AG;
    case LivePicture::ICN_B:
      return Picture::ICN_B;
    case LivePicture::ICN_BG:
      return Picture::ICN_BG;
    case LivePicture::ICN_C:
      return Picture::ICN_C;
    case LivePicture::ICN_CG:
    case LivePicture::AsDrawn:
      break;
  }
  return Picture::ICN_CG;
}

// The count typed for "run N scans", or 0 when it is not 1 to kMaxRunScans.
int RunCountOf(const std::u16string& text) {
  // Refusing more than six characters keeps count within an int, since six digits stay below
  // 1000000. "100001" parses, but it is above kMaxRunScans and gives 0; "0" also gives 0.
  if (text.empty() || text.size() > 6) return 0;
  int count = 0;
  for (char16_t ch : text) {
    if (ch < u'0' || ch > u'9') return 0;
    count = count * 10 + (ch - u'0');
  }
  return count <= kMaxRunScans ? count : 0;
}

// A paused run still counts as running; only edit mode or the end of the run stops it.
bool Running(const EditorState& state) { return state.Simulating && !InEditMode(state); }

// Only uppercase hex digits are read; 'a' gives -1.
int HexDigit(char16_t ch) {
  if (ch >= u'0' && ch <= u'9') return ch - u'0';
  if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
  return -1;
}

// The index of the M relay a screen cell shows as the editor writes it ("M01A",
// "[SET] M01A"), or -1: found on every tick, so without building any text.
int CellRelayIndex(const ScreenCell& cell) {
  if (cell.Symbol != u'A' && cell.Symbol != u'B' && cell.Symbol != u'C') return -1;
  std::u16string_view text = cell.IoText;
  // A bracketed prefix such as "[SET] " is skipped up to the first blank; a bracket with no blank
  // after it shows no relay.
  if (!text.empty() && text[0] == u'[') {
    const size_t blank = text.find(u' ');
    if (blank == std::u16string_view::npos) return -1;
    text.remove_prefix(blank + 1);
  }
  // Exactly three hex digits must follow 'M', then either the end or a blank. For example, "M01A"
  // gives 0*256 + 1*16 + 10 = 26, while "M01AB" gives -1.
  if (text.size() < 4 || text[0] != u'M' || (text.size() > 4 && text[4] != u' ')) return -1;
  int index = 0;
  for (size_t i = 1; i < 4; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return -1;
    index = index * 16 + digit;
  }
  return index < kMRelayCount ? index : -1;
}

}  // namespace

// probe_ reads program_ and places_ each time it is called, not when it is built. Until Start sets
// program_, every circuit reads as not conducting.
SimRun::SimRun() : memory_(std::make_unique<SimMemory>()), shown_(std::make_unique<SimMemory>()) {
  probe_ = [this](int16_t row, const SimMemory& memory) {
    return program_ && CircuitConducts(*program_, row, memory, &places_);
  };
}
SimRun::~SimRun() = default;

MonitorSlots& SimRun::OpenMonitor(EditorState& state) {
  // The slots are created only once; a second call returns the open slots unchanged.
  if (!monitor_) {
    monitor_ = std::make_unique<MonitorSlots>();
    Follow(state);
  }
  return *monitor_;
}

void SimRun::CloseMonitor(EditorState& state) {
  // Without slots, TracedDevices falls back to the program's coils, and Follow switches the record
  // to them.
  monitor_.reset();
  Follow(state);
}

bool SimRun::AddMonitorNumber(EditorState& state, UserPort& port, bool fromKey) {
  // Follow runs only when the slots actually changed.
  if (!monitor_ || !monitor_->AddNumber(port, fromKey)) return false;
  Follow(state);
  return true;
}

bool SimRun::EditMonitorSlot(EditorState& state, int index, UserPort& port) {
  if (!monitor_ || !monitor_->EditSlot(index, port)) return false;
  Follow(state);
  return true;
}

bool SimRun::ClearMonitor(EditorState& state, UserPort& port) {
  if (!monitor_ || !monitor_->ClearAll(port)) return false;
  Follow(state);
  return true;
}

std::vector<std::u16string> SimRun::TracedDevices() const {
  // Registered monitor numbers take precedence; otherwise the coils collected at Start are traced.
  if (monitor_ && monitor_->AnyRegistered()) return monitor_->Devices();
  return outputs_;
}

void SimRun::Follow(EditorState& state) {
  // Select is followed by FillLast from the live memory (never shown_), so newly traced devices
  // get a last value at once.
  record_.Select(TracedDevices());
  record_.FillLast(*memory_);
  // Ticks bring a running run's monitor up to date; a paused one has to be shown.
  if (Running(state) && state.SimPaused) ShowLive(state);
}

Redraw SimRun::Start(EditorState& state, const LadderProgram& program, bool optLad,
                     const CaptionProgress& caption, UserPort& port) {
  // Only plain read mode without a run can start; this returns no redraw otherwise.
  if (InEditMode(state) || state.Simulating) return {};
  // Coverage costs the scans little; the marks are there whenever a run has ended.
  memory_->Coverage = true;
  // StartSim fills memory_, scanCounter_ and rowToLine_. On failure the run stays off and only the
  // Coverage flag has changed.
  if (!StartSim(program, optLad, caption, port, *memory_, scanCounter_, &rowToLine_)) return {};
  scans_ = 0;
  // Only the address is kept: probe_, ShowLive and Fire read the program through it for the whole
  // run.
  program_ = &program;
  // Resolved after StartSim, because the places are looked up in the memory StartSim prepared.
  places_ = ContactPlaces(program, *memory_);
  state.Simulating = true;
  state.SimPaused = false;
  state.SimShownScan = -1;
  states_.Start(*memory_, scanCounter_);
  // The ring starts before the stops are rebased, so both take the freshly started memory as their
  // first state.
  stops_.Rebase(*memory_, probe_);
  stopReport_.clear();
  CngEditMode(state, program, EditorMode::Read);
  DispLadder(state, program);
  // Must come before record_.Start, because TracedDevices falls back to these coils when the
  // monitor names no device.
  outputs_ = CoilDevices(memory_->SimProgram, memory_->SimLineCount);
  record_.Start(TracedDevices(), *memory_);
  return {true, true, PopupMenu::None};
}

Redraw SimRun::End(EditorState& state, const LadderProgram& program) {
  if (!state.Simulating) return {};
  if (monitor_) monitor_->ShowStopped();
  state.Simulating = false;
  state.SimPaused = false;
  state.SimShownScan = -1;
  holds_.ReleaseAll();
  // A run that never scanned leaves the kept coverage marks as they were.
  if (scans_ > 0) coverage_.Take(program, *memory_, rowToLine_);
  CngEditMode(state, program, EditorMode::Read);
  DispLadder(state, program);
  return {true, true, PopupMenu::None};
}

void SimRun::ShowOn(EditorState& state) {
  // The layer runs on every screen composition. Only a paused run lays live states over the
  // screen; a running one leaves that to its next tick.
  screenLayer_ = state.ScreenLayers.connect([this](EditorState& shown) {
    if (Running(shown) && shown.SimPaused) ShowLive(shown);
    shown.Screen.Coverage = coverage_.ScreenMarks(shown);
  });
  coverageChanged_ = coverage_.Changed.connect([this, &state] { ComposeScreen(state); });
}

void SimRun::ProgramReplaced() {
  if (monitor_) monitor_->ShowStopped();
  holds_.ReleaseAll();
  // The conditions name the devices and rows of the program before: another program
  // may have no such row, or the same device for another purpose.
  stops_.Clear();
  stopReport_.clear();
}

bool SimRun::Advance(EditorState& state, bool record) {
  if (!Running(state)) return false;
  // A false result means no scan ran, so scans_, the record and the stop conditions stay
  // untouched.
  if (!SimTick(static_cast<int16_t>(state.EditMode), state.Simulating, mailbox_, holds_, *memory_,
               scanCounter_))
    return false;
  ++scans_;
  // Without record, the scan enters neither the timing record nor the state ring, so going back
  // cannot reach it.
  if (record) {
    record_.Sample(scans_, *memory_);
    states_.Push(scans_, *memory_, scanCounter_);
  }
  // With no enabled condition, AfterScan is not evaluated at all.
  if (!stops_.AnyEnabled()) return false;
  return Fire(state, stops_.AfterScan(*memory_, probe_));
}

bool SimRun::Fire(EditorState& state, int index) {
  // A negative index means no condition fired. A run already paused keeps its mode and only gets
  // the new report.
  if (index < 0) return false;
  stopReport_ = StopReportText(scans_, stops_.Entries()[static_cast<size_t>(index)]);
  if (!state.SimPaused) {
    state.SimPaused = true;
    if (program_) CngEditMode(state, *program_, EditorMode::Read);
  }
  return true;
}

bool SimRun::ScanOnce(EditorState& state) {
  // The scan count is compared instead of Advance's result, because that result says whether a
  // condition fired, not whether a scan ran.
  const int64_t before = scans_;
  Advance(state, true);
  return scans_ != before;
}

Redraw SimRun::Tick(EditorState& state) {
  // Nothing to redraw while paused or when SimTick made no scan.
  if (state.SimPaused || !ScanOnce(state)) return {};
  ShowLive(state);
  // A stop condition that fired paused the run: the menus and caption change.
  return {true, state.SimPaused, PopupMenu::None};
}

Redraw SimRun::PauseResume(EditorState& state, const LadderProgram& program) {
  if (!Running(state)) return {};
  state.SimPaused = !state.SimPaused;
  // Resuming while an earlier scan is shown drops back to the newest memory, so the ladder needs
  // the live pictures again. For example, paused on scan 40 of 50, resuming shows scan 50.
  const bool wasShowingEarlier = state.SimShownScan >= 0;
  if (!state.SimPaused) {
    state.SimShownScan = -1;
    // Running again: the report of the last stop no longer says where the run stands.
    stopReport_.clear();
  }
  CngEditMode(state, program, EditorMode::Read);
  if (wasShowingEarlier && !state.SimPaused) ShowLive(state);
  return {wasShowingEarlier, true, PopupMenu::None};
}

Redraw SimRun::Step(EditorState& state, const LadderProgram& program) {
  if (!Running(state)) return {};
  Redraw redraw{true, false, PopupMenu::None};
  // A running run pauses first, and its menu change is passed on in the result.
  if (!state.SimPaused) redraw.Menus = PauseResume(state, program).Menus;
  if (state.SimShownScan >= 0) {
    // Stepping from an earlier scan continues from the newest state, not from the one shown;
    // RerunFromShownScan is what continues from the shown one.
    state.SimShownScan = -1;
    CngEditMode(state, program, EditorMode::Read);
    redraw.Menus = true;
  }
  stopReport_.clear();
  if (ScanOnce(state)) ShowLive(state);
  return redraw;
}

Redraw SimRun::RunScans(EditorState& state, UserPort& port) {
  if (!Running(state)) return {};
  const std::u16string answer = port.inputText(kPromptRunScans, kAppTitle, lastRunCount_);
  // An empty answer returns without any message.
  if (answer.empty()) return {};
  const int count = RunCountOf(answer);
  if (count == 0) {
    port.inform(kMsgRunScansFormat, Icon::Warning);
    return {};
  }
  // Only a valid count becomes the prompt's next default.
  lastRunCount_ = answer;
  const bool wasPaused = state.SimPaused;
  ShowLast(state);
  stopReport_.clear();
  // Only the scans the record keeps are worth reading back, unless a stop condition
  // may end the run early.
  const bool watched = stops_.AnyEnabled();
  for (int i = 0; i < count; ++i) {
    const int64_t before = scans_;
    // Without an enabled condition, only the last kTimingScans scans are recorded. The loop stops
    // early when a condition fires or when a scan did not run.
    if (Advance(state, watched || count - i <= kTimingScans) || scans_ == before) break;
  }
  ShowLive(state);
  // The menus change only when a fired condition paused a run that was running.
  return {true, state.SimPaused != wasPaused, PopupMenu::None};
}

const SimMemory& SimRun::ShownMemory(const EditorState& state) const {
  return state.SimShownScan >= 0 ? *shown_ : *memory_;
}

void SimRun::ShowLive(EditorState& state) {
  ScreenImage& screen = state.Screen;
  // ComputeLiveStates reads only each cell's symbol and I/O text, copied here.
  std::array<ScreenCellText, kScreenCells> cells;
  for (size_t i = 0; i < cells.size(); ++i)
    cells[i] = {screen.Cells[i].Symbol, screen.Cells[i].IoText};
  std::array<std::u16string, kMonitorSlots> addresses;
  if (monitor_) addresses = monitor_->Addresses();
  // An earlier scan is shown with its own scan counter; otherwise the live counter is used.
  const int16_t counter = state.SimShownScan >= 0 && states_.Holds(state.SimShownScan)
                              ? states_.At(state.SimShownScan).ScanCounter
                              : scanCounter_;
  LiveStates live = ComputeLiveStates(cells, ShownMemory(state), counter, addresses);
  for (ScreenCell& cell : screen.Cells) {
    // The cell text is parsed only when some relay is held.
    const int relay = holds_.Empty() ? -1 : CellRelayIndex(cell);
    cell.Held = relay >= 0 && holds_.Holds(relay);
  }
  if (!holds_.Empty())
    for (size_t i = 0; i < addresses.size(); ++i)
      live.Slots[i].Held = !addresses[i].empty() && holds_.Find(addresses[i]).has_value();

  for (size_t i = 0; i < cells.size(); ++i)
    if (live.Pictures[i] != LivePicture::AsDrawn) screen.Cells[i].Sym = PictureOf(live.Pictures[i]);
  // Power flow reads the same memory as the pictures, so an earlier scan shows its own flow.
  if (program_) ShowPowerFlow(screen, *program_, state.TopRow, ShownMemory(state), &places_);
  for (size_t row = 0; row < live.ElapsedLabels.size(); ++row)
    if (live.ElapsedLabels[row]) screen.Elapsed[row] = *live.ElapsedLabels[row];
  screen.Elapsed[kElapsedLabels - 1] = live.ScanText;
  screen.ScanShown = true;
  if (monitor_) monitor_->ShowLive(live.Slots);
}

std::u16string SimRun::CellRelay(const EditorState& state, int cellIndex) const {
  if (cellIndex < 0 || cellIndex >= kScreenCells) return {};
  const ScreenCell& cell = state.Screen.Cells[static_cast<size_t>(cellIndex)];
  if (cell.Symbol != u'A' && cell.Symbol != u'B' && cell.Symbol != u'C') return {};
  // The cell's I/O number is validated; only a number starting with 'M' counts as a relay.
  std::u16string relay = ValidateIo(CellIoNumber(cell.IoText));
  if (relay.empty() || relay[0] != u'M') return {};
  return relay;
}

Redraw SimRun::ForceCell(EditorState& state, int cellIndex, bool hold, UserPort& port) {
  if (!Running(state)) return {};
  const std::u16string relay = CellRelay(state, cellIndex);
  if (relay.empty()) return {};
  // The cell shows the relay as an earlier scan left it, the force would act on the
  // newest state: a click on a 0 could turn off a relay that is on now. Going back
  // to the newest scan silently would change the screen under the pointer, so the
  // click is refused and the message names the two ways on.
  if (state.SimShownScan >= 0) {
    port.inform(kMsgForcePastScan, Icon::Information);
    return {};
  }
  // A held relay is either released (with hold) or held at its opposite value (without hold).
  if (const std::optional<bool> held = holds_.Find(relay)) {
    if (hold)
      holds_.Release(relay);
    else
      holds_.Hold(relay, !*held);
  } else {
    // A request still waiting is what the relay is about to be.
    const ForceRequest& waiting = mailbox_.SetResReq;
    // A pending request for the same relay decides the current value. For example, memory 0 with a
    // pending value 1 reads as on, so a toggle posts 0.
    const bool now = waiting.Waiting() && waiting.Text == relay ? waiting.Value != 0
                                                                : ReadDevice(*memory_, relay);
    if (hold)
      holds_.Hold(relay, !now);
    else
      mailbox_.SetResReq.Post(relay, now ? 0 : 1);
  }
  ShowLive(state);
  return {true, false, PopupMenu::None};
}

std::vector<CellMenuEntry> SimRun::CellMenu(const EditorState& state, int cellIndex) const {
  std::vector<CellMenuEntry> entries;
  if (!Running(state) || cellIndex < 0 || cellIndex >= kScreenCells) return entries;
  const std::u16string relay = CellRelay(state, cellIndex);
  if (!relay.empty()) {
    entries.push_back({CellAction::Toggle, u"ON/OFF切替(&T)"});
    entries.push_back(
        {CellAction::Hold, holds_.Find(relay) ? u"ﾎｰﾙﾄﾞ解除(&H)" : u"反転してﾎｰﾙﾄﾞ(&H)"});
  }
  const ScreenCell& cell = state.Screen.Cells[static_cast<size_t>(cellIndex)];
  // The stop entry needs only a valid I/O number, so it also appears for devices that are not M
  // relays.
  if ((cell.Symbol == u'A' || cell.Symbol == u'B' || cell.Symbol == u'C') &&
      !ValidateIo(CellIoNumber(cell.IoText)).empty())
    entries.push_back({CellAction::StopOnChange, u"変化でﾌﾞﾚｰｸ(&B)"});
  return entries;
}

std::vector<int> SimRun::RowMenuCells(const EditorState& state) const {
  std::vector<int> cells;
  // Screen row is CurrentRow - TopRow, and the cell index is screenRow * kColumns + column.
  const int screenRow = state.CurrentRow - state.TopRow;
  if (!Running(state) || screenRow < 0 || screenRow >= kScreenRows) return cells;
  for (int column = 0; column < kColumns; ++column) {
    const int index = screenRow * kColumns + column;
    if (!CellMenu(state, index).empty()) cells.push_back(index);
  }
  return cells;
}

Redraw SimRun::CellCommand(EditorState& state, int cellIndex, CellAction action, UserPort& port) {
  if (action != CellAction::StopOnChange)
    return ForceCell(state, cellIndex, action == CellAction::Hold, port);
  // Toggle and Hold have already gone to ForceCell; from here only StopOnChange is handled.
  if (!Running(state) || cellIndex < 0 || cellIndex >= kScreenCells) return {};
  const ScreenCell& cell = state.Screen.Cells[static_cast<size_t>(cellIndex)];
  // Without a program, the row count passed is 0.
  StopConditionCheck check = MakeStopCondition(StopKind::Changes, CellIoNumber(cell.IoText), u"",
                                               true, program_ ? program_->RowCount : 0);
  if (!check.Condition) return {};
  AddStop(std::move(*check.Condition));
  return {false, false, PopupMenu::None};
}

void SimRun::Hold(EditorState& state, std::u16string_view relay, bool value) {
  // Holds are taken only during a run; End and ProgramReplaced release them.
  if (!state.Simulating) return;
  holds_.Hold(relay, value);
  ShowLive(state);
}

void SimRun::Release(EditorState& state, std::u16string_view relay) {
  // The screen is redrawn only when a hold was actually released.
  if (holds_.Release(relay) && state.Simulating) ShowLive(state);
}

void SimRun::ReleaseAll(EditorState& state) {
  if (holds_.Empty()) return;
  holds_.ReleaseAll();
  if (state.Simulating) ShowLive(state);
}

void SimRun::AddStop(StopCondition condition) {
  // Conditions take the live memory_ as their baseline, even while an earlier scan is shown.
  stops_.Add(std::move(condition), *memory_, probe_);
}

void SimRun::ReplaceStop(size_t index, StopCondition condition) {
  stops_.Replace(index, std::move(condition), *memory_, probe_);
}

void SimRun::RemoveStop(size_t index) { stops_.Remove(index); }

void SimRun::ClearStops() { stops_.Clear(); }

void SimRun::EnableStop(size_t index, bool enabled) {
  stops_.SetEnabled(index, enabled, *memory_, probe_);
}

int64_t SimRun::shownScan(const EditorState& state) const {
  return state.SimShownScan >= 0 ? state.SimShownScan : scans_;
}

bool SimRun::ShowScan(EditorState& state, const LadderProgram& program, int64_t scan) {
  if (!Running(state) || !state.SimPaused || !states_.Holds(scan)) return false;
  // The newest scan is the live memory itself, so it is shown without a copy.
  if (scan == scans_) {
    state.SimShownScan = -1;
  } else {
    RestoreState(states_.At(scan), *shown_);
    state.SimShownScan = scan;
  }
  CngEditMode(state, program, EditorMode::Read);
  ShowLive(state);
  return true;
}

Redraw SimRun::ShowPreviousScan(EditorState& state, const LadderProgram& program) {
  // Fails at the oldest scan the ring holds, and at the newest for ShowNextScan.
  if (!ShowScan(state, program, shownScan(state) - 1)) return {};
  return {true, true, PopupMenu::None};
}

Redraw SimRun::ShowNextScan(EditorState& state, const LadderProgram& program) {
  if (!ShowScan(state, program, shownScan(state) + 1)) return {};
  return {true, true, PopupMenu::None};
}

Redraw SimRun::RerunFromShownScan(EditorState& state, const LadderProgram& program) {
  if (!Running(state) || !state.SimPaused || state.SimShownScan < 0) return {};
  const int64_t scan = state.SimShownScan;
  if (!states_.Holds(scan)) return {};
  const SimState& from = states_.At(scan);
  // For example, paused at scan 50 while showing 45: memory, counter and scans_ become those of
  // scan 45, and the ring and record forget scans 46 to 50.
  RestoreState(from, *memory_);
  scanCounter_ = from.ScanCounter;
  scans_ = scan;
  states_.DropAfter(scan);
  record_.DropAfter(scan);
  // The stops are rebased because their baseline scan was just replaced.
  stops_.Rebase(*memory_, probe_);
  stopReport_.clear();
  state.SimShownScan = -1;
  CngEditMode(state, program, EditorMode::Read);
  ShowLive(state);
  return {true, true, PopupMenu::None};
}

void SimRun::ShowLast(EditorState& state) {
  // Already on the newest scan: nothing changes and the menus stay as they are.
  if (state.SimShownScan < 0) return;
  state.SimShownScan = -1;
  if (program_) CngEditMode(state, *program_, EditorMode::Read);
}

}  // namespace tavrin
