#pragma once
// The structural comparison of two programs. A circuit is the unit: circuits are
// matched by their content, so a circuit inserted early leaves every later one
// matched. Of the circuits left over, one with the same content elsewhere has
// moved, one in the same stretch between matched circuits that still looks alike
// has changed (with the cells that differ), and the rest were inserted or deleted.
// The I/O comments are compared by I/O number, the program comment as text.

#include <cstdint>
#include <string>
#include <vector>

#include "model/ladder_program.h"

namespace tavrin {

/// Rows of a program: the first row and how many. A range of no rows names the
/// place where a circuit would stand (for a circuit the other program lacks).
struct RowRange {
  int16_t First = 0;
  int16_t Rows = 0;

  int16_t Last() const { return static_cast<int16_t>(First + Rows - 1); }
  bool operator==(const RowRange&) const = default;
};

enum class CircuitChange : uint8_t { Matched, Moved, Changed, Inserted, Deleted };

/// A cell of a changed circuit that differs: its row counted from the circuit's
/// first row, and its column. A row only one side has differs wherever the other
/// side's (missing) empty cell differs from it.
struct CellDifference {
  int16_t Row = 0;
  int16_t Column = 0;

  bool operator==(const CellDifference&) const = default;
};

struct CircuitDifference {
  CircuitChange Kind = CircuitChange::Matched;
  RowRange Old;                       // in the old program (no rows for Inserted)
  RowRange New;                       // in the new program (no rows for Deleted)
  std::vector<CellDifference> Cells;  // Changed only

  bool operator==(const CircuitDifference&) const = default;
};

enum class CommentChange : uint8_t { Added, Removed, Changed };

/// An I/O comment that differs. Texts without their trailing blanks; a key's first
/// entry answers, as FindCmnt does, and an entry of blanks only is no comment.
struct CommentDifference {
  CommentChange Kind = CommentChange::Changed;
  std::u16string Io;
  std::u16string Old;
  std::u16string New;

  bool operator==(const CommentDifference&) const = default;
};

struct ProgramDiff {
  /// Every circuit of both programs once, in the order of the new program; a
  /// deleted circuit stands where it stood among the matched ones.
  std::vector<CircuitDifference> Circuits;
  /// By I/O number.
  std::vector<CommentDifference> Comments;
  /// The program comments differ. Line ends at the end do not count: every save
  /// and read of a file adds one.
  bool ProgramCommentChanged = false;

  /// The circuits that are not matched, in the order of Circuits.
  std::vector<const CircuitDifference*> CircuitChanges() const;
  /// Nothing differs.
  bool Equal() const;
};

/// Compares |oldProgram| with |newProgram| (rows 0 to RowCount - 1 of each).
ProgramDiff CompareProgramStructure(const LadderProgram& oldProgram,
                                    const LadderProgram& newProgram);

/// The program comment without the line ends at its end.
std::u16string ProgramCommentBody(const LadderProgram& program);

}  // namespace tavrin
