/*
 * Drives the ladder check: the program is expanded into an instruction list, the whole list is
 * grammar-checked, and any fault becomes a row to mark and a code to show. ExpandAndCheck works on
 * the caller's list and row-to-line table, so later steps can reuse them. RunLadderCheck supplies
 * its own list and table. GrammarFaultOutcome maps a blamed line back to a row through the table,
 * and ReportLadderCheck turns the outcome into a message.
 */
#include "compiler/ladder_check.h"

#include <memory>

#include "base/user_port.h"
#include "compiler/check_error.h"

namespace tavrin {

LadderCheckOutcome ExpandAndCheck(const LadderProgram& program, bool optLad,
                                  const CaptionProgress& caption, InstructionList& list,
                                  RowToLineTable& rowToLine) {
  // Cleared first so that entries left by an earlier run cannot map a line to a stale row.
  rowToLine.fill(0);
  const ExpandResult expanded = ExpandProgram(program, optLad, caption, list, rowToLine);
  if (!expanded.Ok()) return {expanded.ErrorRow, expanded.ErrorCode};
  // Reached only after a clean expansion, and it covers every line the expansion produced.
  const GrammarResult grammar = CheckGrammar(list, list.Count(), caption);
  if (grammar.Ok()) return {};
  return GrammarFaultOutcome(program, rowToLine, grammar);
}

LadderCheckOutcome RunLadderCheck(const LadderProgram& program, bool optLad,
                                  const CaptionProgress& caption) {
  InstructionList list(kProgramListCapacity);
  auto rowToLine = std::make_unique<RowToLineTable>();
  return ExpandAndCheck(program, optLad, caption, list, *rowToLine);
}

LadderCheckOutcome GrammarFaultOutcome(const LadderProgram& program,
                                       const RowToLineTable& rowToLine,
                                       const GrammarResult& fault) {
  // With no rows the table holds nothing to search, so row 0 is marked with the grammar code.
  if (program.RowCount <= 0) return {0, fault.ErrorCode};
  const int16_t row = RowOfLine(rowToLine, program.RowCount, fault.ErrorLine);
  // A negative row means no circuit holds the blamed line; that is reported as its own code with
  // no mark.
  if (row < 0) return {-1, kCodeNoRowForLine};
  return {row, fault.ErrorCode};
}

void ReportLadderCheck(UserPort& port, const LadderCheckOutcome& outcome) {
  if (outcome.Code == 0)
    port.inform(u"エラーはありません。", Icon::Information);
  else
    ShowCheckError(port, outcome.Code);
}

}  // namespace tavrin
