/*
 * Keeps one circuit of at most seven rows in an EditBuffer and moves whole rows of a
 * LadderProgram. LoadCirc copies a circuit out of the program's grid and uses GetNextCirc to find
 * where it ends. ShiftRows opens or closes room in the grid and adjusts RowCount to match. The
 * cursor functions wrap within the 7 by 7 buffer.
 */
#include "model/edit_buffer.h"

#include <algorithm>

namespace tavrin {

void ClearEditBuf(EditBuffer& buffer) {
  buffer.Cells.fill(LadderCell{});
  buffer.CursorCol = 0;
  buffer.CursorRow = 0;
}

void SetLeftBus(EditBuffer& buffer) {
  for (int row = 0; row < kBufRows; ++row) {
    buffer.At(row, 0).UpLink = u'U';
    buffer.At(row, 0).DownLink = u'D';
  }
}

// Scans top down and stops at the first row whose columns 1 to 6 have no down link. For example,
// if rows 0 and 1 link down and row 2 does not, the answer is 3.
int16_t GetBufLines(const EditBuffer& buffer) {
  for (int row = 0; row < kBufRows; ++row) {
    bool linksDown = false;
    for (int col = 1; col < kColumns; ++col)
      if (buffer.At(row, col).DownLink == u'D') linksDown = true;
    if (!linksDown) return static_cast<int16_t>(row + 1);
  }
  return 0;
}

int16_t CircuitRows(const LadderProgram& program, int16_t row) {
  if (row < 0 || row >= program.RowCount) return 0;
  return static_cast<int16_t>(GetNextCirc(program, row) - row);
}

bool LoadCirc(const LadderProgram& program, int16_t row, EditBuffer& buffer) {
  ClearEditBuf(buffer);
  // The row count of a damaged program can exceed the grid; never read past it.
  const int rowCount = std::clamp<int>(program.RowCount, 0, MaxRowIndex + 1);
  if (row < 0 || row >= rowCount) return false;
  // Example: row 10 with GetNextCirc giving 20 makes next - row 10, which is cut to a height of 7,
  // so rows 10 to 16 are copied. Buffer rows below height stay blank from the clear.
  const int next = std::min<int>(GetNextCirc(program, row), rowCount);
  const int height = std::min(next - row, kBufRows);
  for (int r = 0; r < height; ++r)
    for (int col = 0; col < kColumns; ++col)
      buffer.At(r, col) = program.Cells[static_cast<size_t>(row + r)][static_cast<size_t>(col)];
  return true;
}

bool LoadNextCirc(const LadderProgram& program, int16_t& row, EditBuffer& buffer) {
  if (!LoadCirc(program, row, buffer)) return false;
  // The row advances only after LoadCirc succeeds, so a failed call leaves the caller's position
  // as it was.
  row = GetNextCirc(program, row);
  return true;
}

bool ShiftRows(LadderProgram& program, int16_t row, int16_t d) {
  const int count = program.RowCount;
  const int newCount = count + d;
  if (row < 0 || row > count || count > MaxRowIndex + 1) return false;
  if (newCount < 0 || newCount > MaxRowIndex + 1 || row + d < 0) return false;
  // Opening copies bottom up, so each row is moved before the shift overwrites it. With count 10,
  // row 4 and d 2, rows 9..4 go to 11..6, and the gap rows 4 and 5 keep their old contents.
  if (d > 0) {
    for (int b = count - 1; b >= row; --b)
      program.Cells[static_cast<size_t>(b + d)] = program.Cells[static_cast<size_t>(b)];
  } else if (d < 0) {
    for (int b = row; b < count; ++b)
      program.Cells[static_cast<size_t>(b + d)] = program.Cells[static_cast<size_t>(b)];
  }
  program.RowCount = static_cast<int16_t>(newCount);
  return true;
}

namespace {

// A cursor that somehow stands outside the grid still comes back into it.
int16_t Wrap(int value) { return static_cast<int16_t>(((value % kBufRows) + kBufRows) % kBufRows); }

}  // namespace

// Wrap is also used for columns because both sizes are seven; moving left from column 0 gives
// column 6.
void CursorUp(EditBuffer& buffer) { buffer.CursorRow = Wrap(buffer.CursorRow - 1); }
void CursorDown(EditBuffer& buffer) { buffer.CursorRow = Wrap(buffer.CursorRow + 1); }
void CursorLeft(EditBuffer& buffer) { buffer.CursorCol = Wrap(buffer.CursorCol - 1); }
void CursorRight(EditBuffer& buffer) { buffer.CursorCol = Wrap(buffer.CursorCol + 1); }

}  // namespace tavrin
