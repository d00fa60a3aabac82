/*
 * Turns a ladder program into checked instruction lines, hands them to VerifyInstructionList, and
 * shrinks failing programs for reports. CutDownProgram uses WithoutCircuit and ExpandForVerify to
 * try dropping each circuit in turn. It keeps a smaller program only if that program still expands
 * and still fails verification.
 */
#include "verify/verify_program.h"

#include "base/text.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "compiler/ladder_check.h"

namespace tavrin {

bool ExpandForVerify(const LadderProgram& program, InstructionList& list, std::u16string& error) {
  RowToLineTable rowToLine{};
  list.Clear();
  // The row-to-line table is filled but not used here; a non-zero Code is the check's error
  // number, and MarkRow is added to the message only when it is 0 or more.
  const LadderCheckOutcome outcome = ExpandAndCheck(program, true, {}, list, rowToLine);
  if (outcome.Code == 0) return true;
  error = u"error " + NumberText(outcome.Code);
  if (outcome.MarkRow >= 0) error += u" at row " + NumberText(outcome.MarkRow);
  return false;
}

LadderProgram WithoutCircuit(const LadderProgram& program, int16_t firstRow) {
  LadderProgram result;
  // GetNextCirc gives the first row after the circuit, so rows firstRow to next - 1 go: with 10
  // rows, firstRow 3 and next 5, rows 5 to 9 move to 3 to 7 and RowCount becomes 8.
  const int16_t next = GetNextCirc(program, firstRow);
  const int16_t removed = static_cast<int16_t>(next - firstRow);
  for (int16_t r = 0; r < program.RowCount; ++r) {
    if (r >= firstRow && r < next) continue;
    const int16_t to = r < firstRow ? r : static_cast<int16_t>(r - removed);
    result.Cells[static_cast<size_t>(to)] = program.Cells[static_cast<size_t>(r)];
  }
  result.RowCount = static_cast<int16_t>(program.RowCount - removed);
  result.Comments = program.Comments;
  result.CommentCount = program.CommentCount;
  return result;
}

VerifyResult VerifyLadderProgram(const LadderProgram& program, const VerifyOptions& options) {
  InstructionList list(kProgramListCapacity);
  std::u16string error;
  if (!ExpandForVerify(program, list, error)) {
    VerifyResult result;
    result.Error = u"the program does not pass the ladder check: " + error;
    return result;
  }
  return VerifyInstructionList(list, list.Count(), options);
}

LadderProgram CutDownProgram(const LadderProgram& program, const VerifyOptions& options) {
  LadderProgram best = program;
  bool removed = true;
  // Each pass removes at most one circuit and then starts over with fresh circuit tops, since the
  // old ones no longer match the shorter program; the loop ends when no single removal still
  // fails.
  while (removed) {
    removed = false;
    // Circuits from the last to the first, so a removal leaves earlier rows in place.
    std::vector<int16_t> tops;
    for (int16_t row = 0; row < best.RowCount; row = GetNextCirc(best, row)) tops.push_back(row);
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
      LadderProgram candidate = WithoutCircuit(best, *it);
      InstructionList list(kProgramListCapacity);
      std::u16string error;
      // A candidate that no longer passes the ladder check is skipped even if it would fail, so
      // the result stays a program that expands.
      if (!ExpandForVerify(candidate, list, error)) continue;
      // Any kind of failure keeps the candidate; it need not be the same difference as the
      // original's.
      if (VerifyInstructionList(list, list.Count(), options).Passed()) continue;
      best = std::move(candidate);
      removed = true;
      break;
    }
  }
  return best;
}

std::vector<std::u16string> InstructionLinesOf(const LadderProgram& program) {
  InstructionList list(kProgramListCapacity);
  RowToLineTable rowToLine{};
  std::vector<std::u16string> lines;
  // Expanded without the ladder check; lines that are empty or begin with '*' are dropped.
  if (!ExpandProgram(program, false, CaptionProgress{}, list, rowToLine).Ok()) return lines;
  for (const std::u16string& line : list.Lines()) {
    if (!line.empty() && line[0] != u'*') lines.push_back(line);
  }
  return lines;
}

}  // namespace tavrin
