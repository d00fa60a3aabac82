#pragma once
// The local rewrite rules that collapse a circuit's contact network into cell
// (0, 0). Each rule makes one pass over its windows in a fixed order; a rewrite
// takes effect at once, so later windows of the same pass see it. Each returns
// whether at least one window was rewritten.
//
// The first four only move contacts, lines and vertical links into a normal
// position and keep the network's meaning; the last two merge two contacts into
// one whose text (its "cell code") grows by the merged contact's instructions.

#include "model/edit_buffer.h"

namespace tavrin {

/// T1: a contact moves left over a bare line in front of it.
bool ShiftContactLeft(CellGrid& grid);
/// T2: a contact of a lower branch moves up into the empty cell between the same
/// two vertical links; links that then lead nowhere are removed.
bool LiftBranchContact(CellGrid& grid);
/// T3: a lower branch ending in a bare line that rises into a link loses the line;
/// the link moves one column left, under a bare line of the upper row.
bool ShiftLinkLeft(CellGrid& grid);
/// T4: the last element of a lower branch moves up into the empty cell above it
/// and the link moves to the element's left.
bool LiftBranchElement(CellGrid& grid);
/// T5: two contacts in series become one.
bool MergeSeries(CellGrid& grid);
/// T6: two contacts between the same two vertical links become one.
bool MergeParallel(CellGrid& grid);

using RewriteRule = bool (*)(CellGrid&);

/// Applies the rules in order, starting again with the first whenever one changed
/// something, until none does. Answers false if that never settles within a
/// generous bound (no drawing is known to need it; it keeps a fault from hanging).
bool RunPhase(CellGrid& grid, const RewriteRule* rules, int ruleCount);

/// The three phases of the translation: normal position (on the caller's
/// buffer), then lifting elements, then merging.
bool RunFirstPhase(CellGrid& grid);
bool RunSecondPhase(CellGrid& grid);
bool RunThirdPhase(CellGrid& grid);

}  // namespace tavrin
