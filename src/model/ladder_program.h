#pragma once
// The ladder program held in memory: the grid of cells, the I/O comment table,
// the program comment, its file path and the modified flag.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/signal.h"

namespace tavrin {

/// The highest row index a program may use; a program holds at most 512 rows.
constexpr int16_t MaxRowIndex = 511;
constexpr int kColumns = 7;
constexpr int kCommentSlots = 2433;
constexpr char16_t kUntitledPath[] = u"未定義.lad";

/// One grid cell. The four links describe the node at the cell's left edge.
struct LadderCell {
  char16_t Symbol = u'S';     // S blank, A/B contact, L line, C output element
  char16_t UpLink = u'N';     // U or N
  char16_t DownLink = u'N';   // D or N
  char16_t LeftLink = u'N';   // L or N
  char16_t RightLink = u'N';  // R or N
  std::u16string IoText;

  bool operator==(const LadderCell&) const = default;
};

using LadderRow = std::array<LadderCell, kColumns>;

/// One I/O comment: a four-character I/O number and a 12-character comment.
struct CommentEntry {
  std::u16string Key;
  std::u16string Text;

  bool operator==(const CommentEntry&) const = default;
};

/// The one document the system edits.
struct LadderProgram {
  LadderProgram();

  std::vector<LadderRow> Cells;  // MaxRowIndex + 1 rows
  int16_t RowCount = 0;
  std::vector<CommentEntry> Comments;  // kCommentSlots slots
  int16_t CommentCount = 0;
  std::u16string ProgramComment;
  std::u16string FilePath = kUntitledPath;
  bool Modified = false;

  /// The `ProgramReplaced` notice: given after NewProgram and after a successful
  /// read of a program file. The editor connects to it to reset its view.
  Signal<> ProgramReplaced;
  /// Given by every command after a confirmed change of the rows, the comment table
  /// or the program comment; the undo history records the change as one step.
  Signal<> ProgramChanged;
  /// Given after a successful write of the program file.
  Signal<> ProgramSaved;

  void NotifyProgramReplaced() const;
  void NotifyProgramChanged() const;
  void NotifyProgramSaved() const;
};

/// Resets |program| to a new, empty, unmodified program and gives the notice.
void NewProgram(LadderProgram& program);

/// True when no cell in columns 1 to 6 of |row| has an up link.
bool IsCircTop(const LadderProgram& program, int16_t row);
/// True when no cell in columns 1 to 6 of |row| has a down link.
bool IsCircEnd(const LadderProgram& program, int16_t row);
/// The first row of the circuit holding |row|; RowCount for RowCount.
int16_t GetCircTop(const LadderProgram& program, int16_t row);
/// The row after the end of the circuit holding |row|; RowCount for RowCount.
int16_t GetNextCirc(const LadderProgram& program, int16_t row);

/// The comment text of |ioNumber|, or 12 blanks when the table has no entry.
std::u16string FindCmnt(const LadderProgram& program, std::u16string_view ioNumber);

}  // namespace tavrin
