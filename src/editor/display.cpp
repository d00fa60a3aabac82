/*
 * Builds EditorState::Screen from program rows or from the edit buffer. Both displays take the
 * same steps in the same order: cells, comments, then ClearMarks just before ComposeScreen, so
 * each layer lays its marks over a plain image and ScreenShown comes once Screen is whole.
 */
#include "editor/display.h"

#include <algorithm>

#include "base/kept_bytes.h"
#include "base/text.h"
#include "editor/editor_state.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

void ShowCells(ScreenImage& screen, const EditBuffer& buffer) {
  for (int i = 0; i < kScreenCells; ++i)
    screen.Cells[static_cast<size_t>(i)] = ShowCell(buffer.Cells[static_cast<size_t>(i)]);
}

// Each cell's comment is looked up by the I/O number taken from its IoText; with comments off
// every cell gets an empty comment, so old ones never stay.
void ShowComments(ScreenImage& screen, const LadderProgram& program, bool commentsOn) {
  for (ScreenCell& cell : screen.Cells)
    cell.Comment =
        commentsOn ? ShownText(FindCmnt(program, CellIoNumber(cell.IoText))) : std::u16string();
}

// A display starts from the plain image: the marks are the layers' to lay again.
void ClearMarks(ScreenImage& screen) {
  screen.Coverage = {};
  screen.Differences = {};
}

// The range runs from CurrentRow to SelectionEnd in either direction: CurrentRow 5 and
// SelectionEnd 2 select rows 2 to 5.
bool InSelection(const EditorState& state, int row) {
  if (state.SelectionEnd == -1) return false;
  const int lo = std::min<int>(state.CurrentRow, state.SelectionEnd);
  const int hi = std::max<int>(state.CurrentRow, state.SelectionEnd);
  return row >= lo && row <= hi;
}

}  // namespace

void ComposeScreen(EditorState& state) {
  state.ScreenLayers.notify(state);
  state.ScreenShown.notify();
}

void DispLadder(EditorState& state, const LadderProgram& program) {
  // TopRow is held to 0..RowCount; at RowCount only the empty row after the last circuit is shown.
  if (state.TopRow > program.RowCount) state.TopRow = program.RowCount;
  if (state.TopRow < 0) state.TopRow = 0;
  EditBuffer scratch;
  ClearEditBuf(scratch);

  ScreenImage& screen = state.Screen;
  // Boxes start blank and white, so those after the break below stay empty.
  for (LineNumberBox& box : screen.LineNumbers) box = {u"", BoxColour::White};
  for (int i = 0; i < kScreenRows; ++i) {
    const int p = state.TopRow + i;
    LineNumberBox& box = screen.LineNumbers[static_cast<size_t>(i)];
    // The selection colour wins over the current-row colour.
    box.Colour = InSelection(state, p)   ? BoxColour::Yellow
                 : p == state.CurrentRow ? BoxColour::Cyan
                                         : BoxColour::White;
    box.Text = NumberText(p);
    // The row after the last circuit gets its number but no cells, since the cleared scratch
    // buffer stays empty from here: RowCount 3 and TopRow 1 number rows 1, 2 and 3 and leave the
    // rest blank.
    if (p >= program.RowCount || p > MaxRowIndex) break;  // the row after the last circuit
    for (int col = 0; col < kColumns; ++col)
      scratch.At(i, col) = program.Cells[static_cast<size_t>(p)][static_cast<size_t>(col)];
  }

  ShowCells(screen, scratch);
  screen.CursorCol = 0;
  screen.CursorRow = 0;
  screen.CursorShown = false;
  screen.ScrollMaximum = program.RowCount;
  screen.ScrollPosition = state.TopRow;
  ShowComments(screen, program, state.CommentsOn);
  for (std::u16string& label : screen.Elapsed) label.clear();
  screen.ScanShown = false;
  screen.Source = ScreenSource::Ladder;
  ClearMarks(screen);
  ComposeScreen(state);
}

void KeepCursorInBuffer(EditBuffer& buffer) {
  buffer.CursorCol = std::clamp<int16_t>(buffer.CursorCol, 0, kColumns - 1);
  buffer.CursorRow = std::clamp<int16_t>(buffer.CursorRow, 0, kBufRows - 1);
}

void DispEditBuf(EditorState& state, const LadderProgram& program) {
  EditBuffer& buffer = state.Buffer;
  // Clamping first keeps the cursor's index, row * kColumns + column, inside Cells.
  KeepCursorInBuffer(buffer);

  ScreenImage& screen = state.Screen;
  ShowCells(screen, buffer);
  screen.CursorCol = buffer.CursorCol;
  screen.CursorRow = buffer.CursorRow;
  screen.CursorShown = true;
  ScreenCell& cursor =
      screen.Cells[static_cast<size_t>(buffer.CursorRow * kColumns + buffer.CursorCol)];
  cursor.Sym = CursorPicture(cursor.Symbol);
  ShowComments(screen, program, state.CommentsOn);
  screen.Source = ScreenSource::EditBuf;
  ClearMarks(screen);
  ComposeScreen(state);
}

void ShowEditRowNumbers(EditorState& state) {
  // The numbers count from the top of the circuit being edited, not from program rows.
  for (int i = 0; i < kScreenRows; ++i)
    state.Screen.LineNumbers[static_cast<size_t>(i)] = {u"+" + NumberText(i), BoxColour::Cyan};
}

}  // namespace tavrin
