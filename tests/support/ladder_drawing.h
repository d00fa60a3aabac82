#pragma once
// Drawing ladder circuits for tests and benchmarks, in two forms:
//  - Drawing: one circuit drawn in an EditBuffer with the cell patterns of the
//    editor's symbol commands, so a test reads like the user's drawing steps;
//    AppendCircuit puts it after a program's last row.
//  - DrawCircuit: rows written as tokens straight into a program, for short
//    one-row circuits and for circuits taller than the editor's seven rows.
// Both give the same cells for the same circuit. A test that needs a malformed
// cell draws a good circuit and then changes that one field itself.

#include <string>
#include <utility>
#include <vector>

#include "model/edit_buffer.h"
#include "model/ladder_program.h"

namespace tavrin::testing {

/// One circuit in an EditBuffer, built step by step. Starts empty with the left rail.
class Drawing {
 public:
  Drawing();

  /// An A or B contact at (r, c), c < 6.
  Drawing& Contact(int r, int c, char16_t symbol, std::u16string io);
  Drawing& A(int r, int c, std::u16string io) { return Contact(r, c, u'A', std::move(io)); }
  Drawing& B(int r, int c, std::u16string io) { return Contact(r, c, u'B', std::move(io)); }

  /// An OR contact: the contact at (r, c), r > 0, with both its nodes linked to the row above.
  Drawing& OrContact(int r, int c, char16_t symbol, std::u16string io);
  Drawing& OrA(int r, int c, std::u16string io) { return OrContact(r, c, u'A', std::move(io)); }
  Drawing& OrB(int r, int c, std::u16string io) { return OrContact(r, c, u'B', std::move(io)); }

  /// Lines from (r, c) rightwards, on as long as the next cell is an empty blank,
  /// up to column 5: the line command's run.
  Drawing& Line(int r, int c);
  /// A line in the one cell (r, c), c < 6.
  Drawing& ShortLine(int r, int c);

  /// A vertical link from node (r, c) down to node (r + 1, c).
  Drawing& LeftDown(int r, int c);
  /// The vertical link from the right node of (r, c) up to the row above.
  Drawing& RightUp(int r, int c) { return LeftDown(r - 1, c + 1); }
  /// Takes the vertical link from node (r, c) down to node (r + 1, c) away.
  Drawing& Unlink(int r, int c);

  /// The coil text in column 6 of row r ("M010", "T001 5", "[END]", ...).
  Drawing& Coil(int r, std::u16string text);

  /// Makes (r, c) an empty blank again, its right neighbour's left link included.
  Drawing& ClearCell(int r, int c);

  EditBuffer buffer;
};

/// Appends the circuit of |drawing| after the program's last row: as many rows as
/// the circuit has (GetBufLines), all seven when every row links down.
void AppendCircuit(LadderProgram& program, const Drawing& drawing);

/// Row 0: an A contact on |in|, lines, the coil |out|.
Drawing SimpleCircuit(std::u16string in, std::u16string out);

/// Row 0: lines and the coil [END].
Drawing EndCircuit();

/// Seven rows of six contacts each, all in parallel: 42 contacts, one coil; the
/// numbers follow from |seed|.
Drawing DenseCircuit(int seed);

/// The token form: appends one circuit after the program's last row. Each row gives
/// up to seven tokens: columns 0 to 5 "A M000", "B M000" (a contact), "-" (a line)
/// or "" (blank), column 6 the coil text or "" (no coil). |links| join the node of a
/// column in a row to the row above: (lower row, column). The left rail and the
/// left/right links are set; whatever the rows held before is gone. Unlike Drawing
/// it takes circuits of any height.
void DrawCircuit(LadderProgram& program, const std::vector<std::vector<std::u16string>>& rows,
                 const std::vector<std::pair<int, int>>& links = {});

/// Three circuits for the instruction window: row 0 "LD M000", "OUT M010"; rows 1-2
/// "LD M002", "ORNOT M004", "OUT M003"; row 3 a contact with [MCR], which does not
/// translate. The row after the last circuit is 4.
void DrawCircuitILSample(LadderProgram& program);

}  // namespace tavrin::testing
