#pragma once
// The ladder check command's logic: expansion and grammar check of the whole
// program, and which row the window marks and which message it shows.

#include <cstdint>

#include "compiler/caption_progress.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"

namespace tavrin {

class UserPort;

/// What the window does after a check: mark a row (CurrentRow and TopRow become
/// it, SelectionEnd -1, DispLadder), then show the message for Code.
struct LadderCheckOutcome {
  int16_t MarkRow = -1;  // -1: mark nothing
  int16_t Code = 0;      // 0: no error

  bool operator==(const LadderCheckOutcome&) const = default;
};

/// Expands |program| into |list| (filling |rowToLine|) and checks the grammar of the
/// whole list: the one road of the ladder check, the conversion, the simulation start,
/// the command-line tool and the verifier. On a fault the outcome marks the faulty
/// row of the expansion, or for a grammar fault the first row of the circuit holding
/// the line (row 0 of an empty program; code 1 and no mark when no row holds it).
LadderCheckOutcome ExpandAndCheck(const LadderProgram& program, bool optLad,
                                  const CaptionProgress& caption, InstructionList& list,
                                  RowToLineTable& rowToLine);

/// Runs the expansion and the grammar check of |program|.
LadderCheckOutcome RunLadderCheck(const LadderProgram& program, bool optLad,
                                  const CaptionProgress& caption);

/// Where `ExpandAndCheck` marks a grammar fault: row 0 of an empty program, else the
/// first row of the circuit holding the faulty line; code 1 and no mark when no row
/// holds it.
LadderCheckOutcome GrammarFaultOutcome(const LadderProgram& program,
                                       const RowToLineTable& rowToLine, const GrammarResult& fault);

/// Shows "エラーはありません。" for code 0, else ShowCheckError(code).
void ReportLadderCheck(UserPort& port, const LadderCheckOutcome& outcome);

}  // namespace tavrin
