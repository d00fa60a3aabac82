#pragma once
// The undo history of the program. Each confirmed change (a circuit written back,
// deleted or cleared, a cut, a paste, the comment table or the program comment
// stored) is one step. A step keeps only what the change replaced: the run of rows,
// of comment entries and of program-comment characters between the parts that
// stayed equal, before and after. Two hundred steps of one-circuit edits on a full
// program thus take some hundred kilobytes beside the one copy of the program the
// history measures the next change against.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/ladder_program.h"

namespace tavrin {

/// The number of steps the history keeps; the oldest goes first.
constexpr int kUndoDepth = 200;

/// One run of a sequence replaced by another at the same place.
template <typename Seq>
struct Splice {
  size_t At = 0;
  Seq Before;
  Seq After;

  bool Empty() const { return Before.empty() && After.empty(); }
};

/// What Undo and Redo did: whether a step was taken and the first program row it
/// changed (-1 when it changed only comments).
struct UndoOutcome {
  bool Applied = false;
  int16_t Row = -1;
};

class UndoHistory {
 public:
  explicit UndoHistory(int depth = kUndoDepth);

  /// Empties the history: |program| is the state the next change is measured from,
  /// and the saved state when its Modified is false (after New and Open).
  void Reset(const LadderProgram& program);
  /// Records how |program| differs from the last recorded state as one step, and
  /// drops the steps that could be redone. Gives false, recording nothing, when
  /// nothing differs.
  bool Record(const LadderProgram& program);
  /// The program was written: its present content is the saved state.
  void MarkSaved(const LadderProgram& program);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  size_t UndoCount() const { return done_; }
  size_t RedoCount() const { return steps_.size() - done_; }

  /// Takes |program| back by one step; a change not yet recorded is recorded first,
  /// so it is the one undone. Modified becomes false exactly at the saved state.
  UndoOutcome Undo(LadderProgram& program);
  /// Takes the last undone step again; nothing when a change came in between.
  UndoOutcome Redo(LadderProgram& program);

  /// The bytes the steps hold (rows, entries, characters and their texts), for
  /// measuring; the copy of the program is not counted.
  size_t StepBytes() const;

 private:
  struct Step {
    Splice<std::vector<LadderRow>> Rows;
    Splice<std::vector<CommentEntry>> Comments;
    Splice<std::u16string> Text;
  };

  UndoOutcome Take(LadderProgram& program, const Step& step, bool forward);

  size_t depth_;
  std::deque<Step> steps_;
  size_t done_ = 0;              // steps_[0, done_) are in the program
  std::optional<size_t> saved_;  // the value of done_ at the saved state
  std::vector<LadderRow> rows_;  // rows 0 to RowCount - 1 as last recorded
  std::vector<CommentEntry> comments_;
  std::u16string text_;
};

}  // namespace tavrin
