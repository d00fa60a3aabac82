#include "simrun/sim_run.h"

#include "base/app_info.h"
#include "base/user_port.h"
#include "editor/display.h"
#include "editor/menu_update.h"
#include "sim/sim_memory.h"
#include "sim/sim_tick.h"
#include "simrun/live_states.h"
#include "simrun/power_flow.h"
#include "simrun/sim_start.h"

namespace tavrin {
namespace {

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
  if (text.empty() || text.size() > 6) return 0;
  int count = 0;
  for (char16_t ch : text) {
    if (ch < u'0' || ch > u'9') return 0;
    count = count * 10 + (ch - u'0');
  }
  return count <= kMaxRunScans ? count : 0;
}

bool Running(const EditorState& state) { return state.Simulating && !InEditMode(state); }

}  // namespace

SimRun::SimRun() : memory_(std::make_unique<SimMemory>()) {}
SimRun::~SimRun() = default;

MonitorSlots& SimRun::OpenMonitor(EditorState& state) {
  if (!monitor_) {
    monitor_ = std::make_unique<MonitorSlots>();
    Follow(state);
  }
  return *monitor_;
}

void SimRun::CloseMonitor(EditorState& state) {
  monitor_.reset();
  Follow(state);
}

bool SimRun::AddMonitorNumber(EditorState& state, UserPort& port, bool fromKey) {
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
  if (monitor_ && monitor_->AnyRegistered()) return monitor_->Devices();
  return outputs_;
}

void SimRun::Follow(EditorState& state) {
  record_.Select(TracedDevices());
  record_.FillLast(*memory_);
  // Ticks bring a running run's monitor up to date; a paused one has to be shown.
  if (Running(state) && state.SimPaused) ShowLive(state);
}

Redraw SimRun::Start(EditorState& state, const LadderProgram& program, bool optLad,
                     const CaptionProgress& caption, UserPort& port) {
  if (InEditMode(state) || state.Simulating) return {};
  // Coverage costs the scans little; the marks are there whenever a run has ended.
  memory_->Coverage = true;
  if (!StartSim(program, optLad, caption, port, *memory_, scanCounter_, &rowToLine_)) return {};
  scans_ = 0;
  program_ = &program;
  state.Simulating = true;
  state.SimPaused = false;
  CngEditMode(state, program, EditorMode::Read);
  DispLadder(state, program);
  outputs_ = CoilDevices(memory_->SimProgram, memory_->SimLineCount);
  record_.Start(TracedDevices(), *memory_);
  return {true, true, PopupMenu::None};
}

Redraw SimRun::End(EditorState& state, const LadderProgram& program) {
  if (!state.Simulating) return {};
  if (monitor_) monitor_->ShowStopped();
  state.Simulating = false;
  state.SimPaused = false;
  if (scans_ > 0) coverage_.Take(program, *memory_, rowToLine_);
  CngEditMode(state, program, EditorMode::Read);
  DispLadder(state, program);
  return {true, true, PopupMenu::None};
}

void SimRun::ScreenShown(EditorState& state) {
  if (Running(state) && state.SimPaused) ShowLive(state);
}

void SimRun::ProgramReplaced() {
  if (monitor_) monitor_->ShowStopped();
}

bool SimRun::ScanOnce(EditorState& state) {
  if (!SimTick(static_cast<int16_t>(state.EditMode), state.Simulating, mailbox_, *memory_,
               scanCounter_))
    return false;
  ++scans_;
  record_.Sample(scans_, *memory_);
  return true;
}

Redraw SimRun::Tick(EditorState& state) {
  if (state.SimPaused || !ScanOnce(state)) return {};
  ShowLive(state);
  return {true, false, PopupMenu::None};
}

Redraw SimRun::PauseResume(EditorState& state, const LadderProgram& program) {
  if (!Running(state)) return {};
  state.SimPaused = !state.SimPaused;
  CngEditMode(state, program, EditorMode::Read);
  return {false, true, PopupMenu::None};
}

Redraw SimRun::Step(EditorState& state, const LadderProgram& program) {
  if (!Running(state)) return {};
  Redraw redraw{true, false, PopupMenu::None};
  if (!state.SimPaused) redraw.Menus = PauseResume(state, program).Menus;
  if (ScanOnce(state)) ShowLive(state);
  return redraw;
}

Redraw SimRun::RunScans(EditorState& state, UserPort& port) {
  if (!Running(state)) return {};
  const std::u16string answer = port.inputText(kPromptRunScans, kAppTitle, lastRunCount_);
  if (answer.empty()) return {};
  const int count = RunCountOf(answer);
  if (count == 0) {
    port.inform(kMsgRunScansFormat, Icon::Warning);
    return {};
  }
  lastRunCount_ = answer;
  for (int i = 0; i < count; ++i) {
    // Only the scans the record keeps are worth reading back.
    if (count - i <= kTimingScans) {
      if (!ScanOnce(state)) break;
    } else if (SimTick(static_cast<int16_t>(state.EditMode), state.Simulating, mailbox_, *memory_,
                       scanCounter_)) {
      ++scans_;
    }
  }
  ShowLive(state);
  return {true, false, PopupMenu::None};
}

void SimRun::ShowLive(EditorState& state) {
  ScreenImage& screen = state.Screen;
  std::array<ScreenCellText, kScreenCells> cells;
  for (size_t i = 0; i < cells.size(); ++i)
    cells[i] = {screen.Cells[i].Symbol, screen.Cells[i].IoText};
  std::array<std::u16string, kMonitorSlots> addresses;
  if (monitor_) addresses = monitor_->Addresses();
  const LiveStates live = ComputeLiveStates(cells, *memory_, scanCounter_, addresses);

  for (size_t i = 0; i < cells.size(); ++i)
    if (live.Pictures[i] != LivePicture::AsDrawn) screen.Cells[i].Sym = PictureOf(live.Pictures[i]);
  if (program_) ShowPowerFlow(screen, *program_, state.TopRow, *memory_);
  for (size_t row = 0; row < live.ElapsedLabels.size(); ++row)
    if (live.ElapsedLabels[row]) screen.Elapsed[row] = *live.ElapsedLabels[row];
  screen.Elapsed[kElapsedLabels - 1] = live.ScanText;
  screen.ScanShown = true;
  if (monitor_) monitor_->ShowLive(live.Slots);
}

}  // namespace tavrin
