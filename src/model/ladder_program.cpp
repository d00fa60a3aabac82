/*
 * Holds the program grid and finds circuit bounds in it. A circuit is a run of rows joined by up
 * and down links in columns 1 to 6. IsCircTop and IsCircEnd test one row, and GetCircTop and
 * GetNextCirc walk up or down from a row until those tests hold.
 */
#include "model/ladder_program.h"

#include <algorithm>

#include "base/text.h"

namespace tavrin {

// Both tables are allocated at full size once; RowCount and CommentCount say how much of each is
// in use.
LadderProgram::LadderProgram() : Cells(MaxRowIndex + 1), Comments(kCommentSlots) {}

void LadderProgram::NotifyProgramReplaced() const { ProgramReplaced.notify(); }
void LadderProgram::NotifyProgramChanged() const { ProgramChanged.notify(); }
void LadderProgram::NotifyProgramSaved() const { ProgramSaved.notify(); }

void NewProgram(LadderProgram& program) {
  // All 512 rows are cleared. The comment entries stay in place, hidden by a CommentCount of 0.
  for (LadderRow& row : program.Cells) row.fill(LadderCell{});
  program.RowCount = 0;
  program.ProgramComment.clear();
  program.CommentCount = 0;
  program.FilePath = kUntitledPath;
  program.Modified = false;
  program.NotifyProgramReplaced();
}

namespace {

bool RowInGrid(int16_t row) { return row >= 0 && row <= MaxRowIndex; }

}  // namespace

bool IsCircTop(const LadderProgram& program, int16_t row) {
  // A row outside the grid counts as both top and end, so walks stop there.
  if (!RowInGrid(row)) return true;
  const LadderRow& cells = program.Cells[row];
  for (int col = 1; col < kColumns; ++col)
    if (cells[col].UpLink == u'U') return false;
  return true;
}

bool IsCircEnd(const LadderProgram& program, int16_t row) {
  if (!RowInGrid(row)) return true;
  const LadderRow& cells = program.Cells[row];
  for (int col = 1; col < kColumns; ++col)
    if (cells[col].DownLink == u'D') return false;
  return true;
}

int16_t GetCircTop(const LadderProgram& program, int16_t row) {
  // RowCount is the append position just after the last row and belongs to no circuit.
  if (row == program.RowCount) return program.RowCount;
  for (int r = row; r >= 0; --r)
    if (IsCircTop(program, static_cast<int16_t>(r))) return static_cast<int16_t>(r);
  return 0;
}

int16_t GetNextCirc(const LadderProgram& program, int16_t row) {
  if (row == program.RowCount) return program.RowCount;
  // Example: row 3 links down in column 2 and row 4 does not, so the walk from 3 returns 5.
  for (int r = row; r < program.RowCount; ++r)
    if (IsCircEnd(program, static_cast<int16_t>(r))) return static_cast<int16_t>(r + 1);
  return program.RowCount;
}

std::u16string FindCmnt(const LadderProgram& program, std::u16string_view ioNumber) {
  const std::u16string wanted = TrimBlanks(ioNumber);
  // The clamp keeps a damaged count from indexing past the slots; keys are compared after trimming
  // both, and the first match wins.
  const int count = std::min<int>(program.CommentCount, kCommentSlots);
  for (int i = 0; i < count; ++i)
    if (TrimBlanks(program.Comments[i].Key) == wanted) return program.Comments[i].Text;
  return std::u16string(12, u' ');
}

}  // namespace tavrin
