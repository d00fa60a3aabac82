/*
 * Both searches run one routine, configured by a SearchKind. The kind picks the prompt, the
 * not-found message, the EditorState field that remembers the last entry, and whether only the
 * coils of column 6 count. The answer is normalised and stored back before any scan, so an empty
 * answer also replaces the remembered text. On a hit the current row moves there, the screen top
 * goes to that row's circuit top, the selection is dropped and the ladder is redrawn.
 */
#include "editor/search.h"

#include <algorithm>

#include "base/app_info.h"
#include "base/user_port.h"
#include "editor/display.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

struct SearchKind {
  const char16_t* prompt;
  const char16_t* notFound;
  // Search writes the answer through this member pointer, so each kind offers its own last entry
  // the next time it asks.
  std::u16string EditorState::*remembered;
  bool coilsOnly;
};

constexpr SearchKind kIoSearch{kAskIoNumber, kMsgIoNotFound, &EditorState::LastIoSearch, false};
constexpr SearchKind kCoilSearch{kAskCoilNumber, kMsgCoilNotFound, &EditorState::LastCoilSearch,
                                 true};

bool RowUses(const LadderRow& row, const std::u16string& io, bool coilsOnly) {
  // For a coil search the loop starts at the last column, so only column 6 is checked, and there
  // only cells whose symbol is 'C'.
  for (int col = coilsOnly ? kColumns - 1 : 0; col < kColumns; ++col) {
    const LadderCell& cell = row[static_cast<size_t>(col)];
    if (coilsOnly && cell.Symbol != u'C') continue;
    if (CellIoNumber(cell.IoText) == io) return true;
  }
  return false;
}

Redraw Search(EditorState& state, const LadderProgram& program, UserPort& port,
              const SearchKind& kind) {
  // In the edit modes the command does nothing; it only moves within the read-mode ladder.
  if (InEditMode(state)) return {};
  std::u16string& remembered = state.*kind.remembered;
  remembered = NormalizeIo(port.inputText(kind.prompt, kAppTitle, remembered));
  if (remembered.empty()) {
    port.inform(kind.notFound, Icon::Information);
    return {};
  }
  // Rows beyond MaxRowIndex are never scanned, even if RowCount is larger.
  const int rowCount = std::min<int>(program.RowCount, MaxRowIndex + 1);
  // After the current row to the end, then round from row 0 to the current row.
  int hit = -1;
  // The scan starts at CurrentRow + 1, so the current row is reached only after the wrap. For
  // example, with rows 0..9, current row 3 and a match only in row 3, the first loop finds nothing
  // and the second loop stops at 3.
  for (int p = state.CurrentRow + 1; p < rowCount && hit < 0; ++p)
    if (RowUses(program.Cells[static_cast<size_t>(p)], remembered, kind.coilsOnly)) hit = p;
  for (int p = 0; p <= state.CurrentRow && p < rowCount && hit < 0; ++p)
    if (RowUses(program.Cells[static_cast<size_t>(p)], remembered, kind.coilsOnly)) hit = p;
  if (hit < 0) {
    port.inform(kind.notFound, Icon::Information);
    return {};
  }
  state.CurrentRow = static_cast<int16_t>(hit);
  state.TopRow = GetCircTop(program, state.CurrentRow);
  state.SelectionEnd = -1;
  DispLadder(state, program);
  return {.Screen = true};
}

}  // namespace

Redraw SearchIoNumber(EditorState& state, const LadderProgram& program, UserPort& port) {
  return Search(state, program, port, kIoSearch);
}

Redraw SearchCoil(EditorState& state, const LadderProgram& program, UserPort& port) {
  return Search(state, program, port, kCoilSearch);
}

}  // namespace tavrin
