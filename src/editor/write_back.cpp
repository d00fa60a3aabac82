#include "editor/write_back.h"

#include <algorithm>

#include "base/text.h"
#include "base/user_port.h"
#include "compiler/check_error.h"
#include "compiler/instruction_list.h"
#include "compiler/translate_circuit.h"
#include "editor/display.h"
#include "editor/mode_commands.h"

namespace tavrin {
namespace {

constexpr Redraw kScreen{.Screen = true};
constexpr Redraw kScreenAndMenus{.Screen = true, .Menus = true};

// The rows a write-back works with, taken before anything changes.
struct Placement {
  int16_t h;  // first row of the circuit holding CurrentRow (RowCount after the last)
  int16_t x;  // first row after that circuit
  int16_t n;  // rows of the drawn circuit
};

Placement PlacementOf(const EditorState& state, const LadderProgram& program) {
  return {GetCircTop(program, state.CurrentRow), GetNextCirc(program, state.CurrentRow),
          GetBufLines(state.Buffer)};
}

int NewRowCount(const EditorState& state, const LadderProgram& program, const Placement& p) {
  return state.EditMode == EditorMode::Insert ? program.RowCount + p.n
                                              : program.RowCount - (p.x - p.h) + p.n;
}

// Refuses, with the mode's message, a write that would pass the last row. A change
// of a circuit taller than the buffer (only a foreign file holds one) is refused
// alike: the buffer holds only its first rows, and the rest would be lost.
bool WithinRowLimit(const EditorState& state, const LadderProgram& program, const Placement& p,
                    UserPort& port) {
  const bool tooTall = state.EditMode == EditorMode::Change && p.x - p.h > kBufRows;
  if (!tooTall && NewRowCount(state, program, p) - 1 <= MaxRowIndex) return true;
  port.inform(state.EditMode == EditorMode::Insert ? kMsgRowLimitInsert : kMsgRowLimitChange,
              Icon::Information);
  return false;
}

// Puts buffer rows 0..n-1 at row h: in front of the circuit (insert) or in its place
// (change). Answers false, with the program untouched, if the rows cannot move.
bool PlaceCircuit(EditorState& state, LadderProgram& program, const Placement& p) {
  const bool insert = state.EditMode == EditorMode::Insert;
  const bool shifted = insert ? ShiftRows(program, p.h, p.n)
                              : ShiftRows(program, p.x, static_cast<int16_t>(p.n - (p.x - p.h)));
  if (!shifted) return false;
  program.Modified = true;
  for (int r = 0; r < p.n; ++r)
    for (int col = 0; col < kColumns; ++col)
      program.Cells[static_cast<size_t>(p.h + r)][static_cast<size_t>(col)] =
          state.Buffer.At(r, col);
  state.CurrentRow = insert ? static_cast<int16_t>(p.h + p.n) : p.h;
  program.NotifyProgramChanged();
  return true;
}

void BackToReadMode(EditorState& state, const LadderProgram& program) {
  CngEditMode(state, program, EditorMode::Read);
  DispLadder(state, program);
}

}  // namespace

Redraw WriteBack(EditorState& state, LadderProgram& program, UserPort& port) {
  const Placement p = PlacementOf(state, program);
  if (!InEditMode(state)) return {};
  if (!WithinRowLimit(state, program, p, port)) return {};

  InstructionList list(kCircuitListCapacity);
  if (!TranslateCircuit(state.Buffer, list)) {
    DispEditBuf(state, program);
    ShowCheckError(port, state.Buffer.ErrorCode);
    return kScreen;
  }
  DispEditBuf(state, program);
  if (port.ask(kAskWriteBack, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return kScreen;
  if (!PlaceCircuit(state, program, p)) return kScreen;
  if (state.CurrentRow < state.TopRow || state.CurrentRow > state.TopRow + 6)
    state.TopRow = state.CurrentRow;
  BackToReadMode(state, program);
  return kScreenAndMenus;
}

Redraw ForcedWriteBack(EditorState& state, LadderProgram& program, UserPort& port) {
  if (!InEditMode(state)) {
    port.inform(kMsgNotInReadMode, Icon::Information);
    return {};
  }
  const Placement p = PlacementOf(state, program);
  if (!WithinRowLimit(state, program, p, port)) return {};
  DispEditBuf(state, program);
  if (port.ask(kAskForcedWriteBack, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return kScreen;
  if (!PlaceCircuit(state, program, p)) return kScreen;
  BackToReadMode(state, program);
  return kScreenAndMenus;
}

Redraw DeleteCircuit(EditorState& state, LadderProgram& program, UserPort& port) {
  if (InEditMode(state) || state.Simulating) return {};
  state.CurrentRow = GetCircTop(program, state.CurrentRow);
  const int16_t x = GetNextCirc(program, state.CurrentRow);
  if (state.CurrentRow == program.RowCount) {
    port.inform(kMsgNoCircuit, Icon::Warning);
    return {};
  }

  CngEditMode(state, program, EditorMode::Change);
  LoadCirc(program, state.CurrentRow, state.Buffer);
  SetLeftBus(state.Buffer);
  DispEditBuf(state, program);
  for (LineNumberBox& box : state.Screen.LineNumbers) box = {u"", BoxColour::White};
  // A circuit taller than the screen (only a foreign file holds one) numbers seven rows.
  const int shown = std::min<int>(x - state.CurrentRow, kScreenRows);
  for (int i = 0; i < shown; ++i)
    state.Screen.LineNumbers[static_cast<size_t>(i)] = {NumberText(state.CurrentRow + i),
                                                        BoxColour::Cyan};
  ComposeScreen(state);

  if (port.ask(kAskDeleteCircuit, Buttons::OkCancel, Icon::Warning) == Answer::Ok) {
    if (ShiftRows(program, x, static_cast<int16_t>(state.CurrentRow - x))) {
      program.Modified = true;
      program.NotifyProgramChanged();
    }
    state.SelectionEnd = -1;
  }
  BackToReadMode(state, program);
  return kScreenAndMenus;
}

Redraw ClearAllCircuits(EditorState& state, LadderProgram& program, UserPort& port) {
  if (InEditMode(state) || state.Simulating) return {};
  if (port.ask(kAskClearAll, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return {};
  program.Modified = true;
  for (LadderRow& row : program.Cells) row.fill(LadderCell{});
  program.RowCount = 0;
  program.NotifyProgramChanged();
  state.CurrentRow = 0;
  state.TopRow = 0;
  state.SelectionEnd = -1;
  BackToReadMode(state, program);
  return kScreenAndMenus;
}

}  // namespace tavrin
