/*
 * Turns the simulator's coverage marks into what the ladder editor shows. Take builds a coverage
 * report, marks the rows of circuits that were never true and the output cells whose instruction
 * never acted, and counts circuits and outputs for the status line. ScreenMarks cuts those marks
 * down to the visible rows, only while they are shown, not simulating, not in edit mode and on the
 * ladder screen. Toggle flips showing and Forget clears everything. The handlers connected in
 * Subscribe call Forget whenever the program changes or is replaced, and every change of state
 * notifies Changed.
 */
#include "simrun/coverage_display.h"

#include <algorithm>

#include "base/text.h"
#include "base/user_port.h"
#include "editor/editor_state.h"
#include "model/io_number.h"
#include "model/ladder_program.h"
#include "sim/coverage.h"
#include "sim/sim_memory.h"

namespace tavrin {
namespace {

// How an output cell writes its device: a coil (a relay's, a timer's or a
// counter's) or a [SET] or [RES]. Other bracketed outputs are none of these.
enum class OutputForm { None, Coil, Set, Res };

OutputForm FormOf(const LadderCell& cell) {
  // Only cells with symbol 'C' are outputs. Their first word decides the form, and any bracketed
  // word other than [SET] or [RES] gives None.
  if (cell.Symbol != u'C') return OutputForm::None;
  const std::u16string first = FirstWord(cell.IoText);
  if (first == u"[SET]") return OutputForm::Set;
  if (first == u"[RES]") return OutputForm::Res;
  if (!first.empty() && first[0] == u'[') return OutputForm::None;
  return OutputForm::Coil;
}

// The instructions the never-acted lists name: one output cell each.
bool CountsAsOutput(SimOpKind kind) {
  return kind == SimOpKind::Out || kind == SimOpKind::Set || kind == SimOpKind::Res ||
         kind == SimOpKind::OutT || kind == SimOpKind::OutC;
}

}  // namespace

void CoverageDisplay::Tell() const { Changed.notify(); }

bool CoverageDisplay::Take(const LadderProgram& program, const SimMemory& memory,
                           const RowToLineTable& rowToLine) {
  CoverageMarks marks;
  // When the marks cannot be added, earlier coverage is dropped rather than left stale.
  if (!marks.Add(memory)) {
    Forget();
    return false;
  }
  const int16_t rowCount = program.RowCount;
  const CoverageReport report =
      BuildCoverageReport(memory.SimProgram, memory.Code, marks.Marks(), rowToLine, rowCount);
  auto inProgram = [rowCount](int16_t row) { return row >= 0 && row < rowCount; };
  auto circuitEnd = [&](int16_t row) {
    // Capping at rowCount keeps a circuit's end from indexing past rows_.
    return std::min<int16_t>(GetNextCirc(program, row), rowCount);
  };

  // Taking the max with 0 keeps a negative RowCount from becoming a huge size.
  rows_.assign(static_cast<size_t>(std::max<int16_t>(rowCount, 0)), false);
  cells_.clear();
  circuits_ = circuitsOn_ = 0;
  for (const CoverageCircuit& circuit : report.Circuits) {
    if (!inProgram(circuit.Row)) continue;
    ++circuits_;
    // A circuit that was ever true counts as covered and marks no rows.
    if (circuit.EverTrue) {
      ++circuitsOn_;
      continue;
    }
    for (int16_t row = circuit.Row; row < circuitEnd(circuit.Row); ++row)
      rows_[static_cast<size_t>(row)] = true;
  }

  outputs_ = 0;
  // Ops and Lines are walked in step, bounded by the shorter. An output counts only when its line
  // maps to a row inside the program, the same test the never-acted items get, so the two counts
  // compare.
  for (size_t i = 0; i < memory.Code.Ops.size() && i < memory.Code.Lines.size(); ++i)
    if (CountsAsOutput(memory.Code.Ops[i].Kind) &&
        inProgram(RowOfLine(rowToLine, rowCount, memory.Code.Lines[i])))
      ++outputs_;

  int neverActed = 0;
  auto mark = [&](const std::vector<CoverageItem>& items, OutputForm form) {
    for (const CoverageItem& item : items) {
      if (!inProgram(item.Row)) continue;
      // Counts list items, not cells: one item can mark several cells of its circuit that write
      // the same device in that form.
      ++neverActed;
      for (int16_t row = item.Row; row < circuitEnd(item.Row); ++row)
        for (int16_t column = 0; column < kColumns; ++column) {
          const LadderCell& cell =
              program.Cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
          if (FormOf(cell) == form && NormalizeIo(CellIoNumber(cell.IoText)) == item.Device)
            cells_.push_back({row, column});
        }
    }
  };
  mark(report.CoilsNeverOn, OutputForm::Coil);
  // A preset never reached marks the coil cell, because OUTT and OUTC appear as coils on the
  // ladder.
  mark(report.PresetNeverReached, OutputForm::Coil);
  mark(report.SetNeverFired, OutputForm::Set);
  mark(report.ResNeverFired, OutputForm::Res);
  // One cell can be marked by more than one item, so sort and unique leave it in cells_ once.
  std::sort(cells_.begin(), cells_.end());
  cells_.erase(std::unique(cells_.begin(), cells_.end()), cells_.end());
  // With 10 outputs and 3 never acted this gives 7; the max keeps the count from going below zero.
  outputsActed_ = std::max(outputs_ - neverActed, 0);

  recorded_ = true;
  Tell();
  return true;
}

void CoverageDisplay::Forget() {
  // Notifies only when something was recorded or shown, so a second Forget in a row stays silent.
  const bool had = recorded_ || shown_;
  recorded_ = false;
  shown_ = false;
  rows_.clear();
  cells_.clear();
  circuits_ = circuitsOn_ = outputs_ = outputsActed_ = 0;
  if (had) Tell();
}

void CoverageDisplay::Toggle(UserPort& port) {
  if (!recorded_) {
    port.inform(kMsgNoCoverage, Icon::Information);
    return;
  }
  shown_ = !shown_;
  Tell();
}

std::vector<int16_t> CoverageDisplay::MarkedRows() const {
  std::vector<int16_t> rows;
  for (size_t row = 0; row < rows_.size(); ++row)
    if (rows_[row]) rows.push_back(static_cast<int16_t>(row));
  return rows;
}

std::u16string CoverageDisplay::StatusText() const {
  if (!recorded_) return {};
  return u"ｶﾊﾞﾚｯｼﾞ: 回路 " + NumberText(circuitsOn_) + u"/" + NumberText(circuits_) + u"  出力 " +
         NumberText(outputsActed_) + u"/" + NumberText(outputs_);
}

CoverageScreen CoverageDisplay::ScreenMarks(const EditorState& state) const {
  CoverageScreen screen;
  if (!shown_ || !recorded_ || state.Simulating || InEditMode(state) ||
      state.Screen.Source != ScreenSource::Ladder)
    return screen;
  for (int i = 0; i < kScreenRows; ++i) {
    // Screen row i shows program row TopRow + i; rows outside rows_ stay unmarked.
    const int row = state.TopRow + i;
    if (row >= 0 && row < static_cast<int>(rows_.size()))
      screen.Rows[static_cast<size_t>(i)] = rows_[static_cast<size_t>(row)];
  }
  for (const CoverageCell& cell : cells_) {
    const int i = cell.Row - state.TopRow;
    if (i >= 0 && i < kScreenRows)
      screen.Cells[static_cast<size_t>(i * kColumns + cell.Column)] = true;
  }
  screen.Status = StatusText();
  return screen;
}

void CoverageDisplay::Subscribe(LadderProgram& program) {
  programChanged_ = program.ProgramChanged.connect([this] { Forget(); });
  programReplaced_ = program.ProgramReplaced.connect([this] { Forget(); });
}

}  // namespace tavrin
