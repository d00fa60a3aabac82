#pragma once
// The working copy of one circuit (7 x 7 cells, a cursor and the last translation
// error), and the row operations that load circuits into it and move program rows.

#include <array>
#include <cstdint>

#include "model/ladder_program.h"

namespace tavrin {

/// Rows of an EditBuffer: the tallest circuit the editor makes.
constexpr int kBufRows = 7;
/// Cells of an EditBuffer, index = row * kColumns + column.
constexpr int kBufCells = kBufRows * kColumns;

/// The 49 cells of a buffer, index = row * kColumns + column.
using CellGrid = std::array<LadderCell, kBufCells>;

inline LadderCell& CellAt(CellGrid& grid, int row, int col) {
  return grid[static_cast<size_t>(row * kColumns + col)];
}
inline const LadderCell& CellAt(const CellGrid& grid, int row, int col) {
  return grid[static_cast<size_t>(row * kColumns + col)];
}

struct EditBuffer {
  CellGrid Cells;
  int16_t CursorCol = 0;  // 0..6
  int16_t CursorRow = 0;  // 0..6
  int16_t ErrorCode = 0;  // left by TranslateCircuit

  LadderCell& At(int row, int col) { return CellAt(Cells, row, col); }
  const LadderCell& At(int row, int col) const { return CellAt(Cells, row, col); }

  bool operator==(const EditBuffer&) const = default;
};

/// Empties all 49 cells and puts the cursor at (0, 0); ErrorCode keeps its value.
void ClearEditBuf(EditBuffer& buffer);

/// Gives column 0 of every row the rail's up and down links.
void SetLeftBus(EditBuffer& buffer);

/// r + 1 for the first row r with no down link in columns 1..6; 0 if every row has one.
int16_t GetBufLines(const EditBuffer& buffer);

/// Clears |buffer|, then copies the circuit starting at |row| into it. Answers false
/// at the row after the last circuit (and for rows outside 0..RowCount). Of a
/// circuit taller than seven rows (only a foreign file holds one) only the first
/// seven rows are copied; CircuitRows tells the caller how tall it really is.
bool LoadCirc(const LadderProgram& program, int16_t row, EditBuffer& buffer);

/// LoadCirc, and on success |row| advances to the first row of the next circuit.
bool LoadNextCirc(const LadderProgram& program, int16_t& row, EditBuffer& buffer);

/// The number of rows of the circuit starting at |row| (GetNextCirc(row) - row).
int16_t CircuitRows(const LadderProgram& program, int16_t row);

/// Opens (d > 0) or closes (d < 0) a gap of |d| rows at |row| and adds |d| to
/// RowCount. Refuses (false, nothing changed) a shift that would leave the grid:
/// |row| outside 0..RowCount, a new RowCount above 512, or a close above row 0.
bool ShiftRows(LadderProgram& program, int16_t row, int16_t d);

/// Moves the cursor by one cell in a direction, wrapping at every edge.
void CursorUp(EditBuffer& buffer);
void CursorDown(EditBuffer& buffer);
void CursorLeft(EditBuffer& buffer);
void CursorRight(EditBuffer& buffer);

}  // namespace tavrin
