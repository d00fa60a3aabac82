/*
 * Keeps one copy of the program's rows, comment entries and program comment as last recorded; each
 * step holds only the Splice between that copy and the next state. Record diffs the program
 * against the copy and applies the splice forward, so the copy always equals the state after
 * steps_[0, done_). Undo and Redo first record any pending change. They then apply one step
 * backward or forward to the copy and write the changed part back into the program. saved_ holds
 * the done_ value that matches the written file, from which Modified is recomputed.
 */
#include "editor/undo_history.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace tavrin {
namespace {

// The run between the longest equal head and the longest equal tail of |before|
// and |after|: for a change at one place, exactly what the change replaced.
template <typename Seq, typename View>
Splice<Seq> Diff(const View& before, const View& after) {
  const size_t n = before.size();
  const size_t m = after.size();
  size_t head = 0;
  while (head < n && head < m && before[head] == after[head]) ++head;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && before[n - 1 - tail] == after[m - 1 - tail]) ++tail;
  return {head, Seq(before.begin() + head, before.end() - tail),
          Seq(after.begin() + head, after.end() - tail)};
}

template <typename Seq>
void Apply(Seq& seq, const Splice<Seq>& splice, bool forward) {
  // Going backward swaps the runs: the After run is erased and the Before run is put back at the
  // same place.
  const Seq& from = forward ? splice.Before : splice.After;
  const Seq& to = forward ? splice.After : splice.Before;
  const auto at = seq.begin() + static_cast<std::ptrdiff_t>(splice.At);
  // erase returns the iterator at the erase point, which is where the replacement is inserted.
  seq.insert(seq.erase(at, at + static_cast<std::ptrdiff_t>(from.size())), to.begin(), to.end());
}

std::span<const LadderRow> RowsOf(const LadderProgram& program) {
  // A negative or oversized count is clamped, so the span stays inside the Cells array.
  const size_t count =
      std::clamp<size_t>(program.RowCount < 0 ? 0 : program.RowCount, 0, program.Cells.size());
  return {program.Cells.data(), count};
}

std::span<const CommentEntry> CommentsOf(const LadderProgram& program) {
  const size_t count = std::clamp<size_t>(program.CommentCount < 0 ? 0 : program.CommentCount, 0,
                                          program.Comments.size());
  return {program.Comments.data(), count};
}

size_t TextBytes(const std::u16string& text) {
  // A short text lives inside its string object; a longer one on the heap.
  return text.capacity() > 7 ? (text.capacity() + 1) * sizeof(char16_t) : 0;
}

size_t RowBytes(const std::vector<LadderRow>& rows) {
  size_t bytes = rows.size() * sizeof(LadderRow);
  for (const LadderRow& row : rows)
    for (const LadderCell& cell : row) bytes += TextBytes(cell.IoText);
  return bytes;
}

size_t CommentBytes(const std::vector<CommentEntry>& entries) {
  size_t bytes = entries.size() * sizeof(CommentEntry);
  for (const CommentEntry& entry : entries) bytes += TextBytes(entry.Key) + TextBytes(entry.Text);
  return bytes;
}

}  // namespace

// A depth below 1 is raised to 1, so the latest step is always kept.
UndoHistory::UndoHistory(int depth) : depth_(static_cast<size_t>(std::max(depth, 1))) {}

void UndoHistory::Reset(const LadderProgram& program) {
  steps_.clear();
  done_ = 0;
  // A program that is already modified has no saved state in the history, so no undo can clear
  // Modified until the next save.
  saved_ = program.Modified ? std::nullopt : std::optional<size_t>(0);
  const auto rows = RowsOf(program);
  rows_.assign(rows.begin(), rows.end());
  const auto comments = CommentsOf(program);
  comments_.assign(comments.begin(), comments.end());
  text_ = program.ProgramComment;
}

bool UndoHistory::Record(const LadderProgram& program) {
  Step step{Diff<std::vector<LadderRow>>(std::span<const LadderRow>(rows_), RowsOf(program)),
            Diff<std::vector<CommentEntry>>(std::span<const CommentEntry>(comments_),
                                            CommentsOf(program)),
            Diff<std::u16string>(std::u16string_view(text_),
                                 std::u16string_view(program.ProgramComment))};
  // When all three splices are empty, nothing is applied or pushed.
  if (step.Rows.Empty() && step.Comments.Empty() && step.Text.Empty()) return false;
  Apply(rows_, step.Rows, true);
  Apply(comments_, step.Comments, true);
  Apply(text_, step.Text, true);

  // A new change ends the road the undone steps were on.
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  // Example: with done_ 3 and saved_ 5, the saved state lay among the steps just dropped and can
  // no longer be reached.
  if (saved_ && *saved_ > done_) saved_.reset();
  steps_.push_back(std::move(step));
  ++done_;
  if (steps_.size() > depth_) {
    steps_.pop_front();
    --done_;
    // Dropping the oldest step shifts every index down by one. A saved state at 0 preceded the
    // dropped step and is lost; saved_ 150 becomes 149.
    if (saved_) saved_ = *saved_ == 0 ? std::nullopt : std::optional<size_t>(*saved_ - 1);
  }
  return true;
}

void UndoHistory::MarkSaved(const LadderProgram& program) {
  // Recording first puts the saved mark on a step boundary that equals the written content.
  Record(program);
  saved_ = done_;
}

UndoOutcome UndoHistory::Undo(LadderProgram& program) {
  // Recording first turns an unrecorded change into the step that is undone, instead of letting
  // the copy written back overwrite it.
  Record(program);
  if (!CanUndo()) return {};
  --done_;
  // After the decrement, steps_[done_] is the latest applied step.
  return Take(program, steps_[done_], false);
}

UndoOutcome UndoHistory::Redo(LadderProgram& program) {
  Record(program);
  if (!CanRedo()) return {};
  ++done_;
  // After the increment, done_ - 1 indexes the step being redone.
  return Take(program, steps_[done_ - 1], true);
}

UndoOutcome UndoHistory::Take(LadderProgram& program, const Step& step, bool forward) {
  Apply(rows_, step.Rows, forward);
  Apply(comments_, step.Comments, forward);
  Apply(text_, step.Text, forward);

  // Only the rows from the step's place on can differ; rows beyond the new count
  // are never read and keep what they hold.
  for (size_t r = step.Rows.At; r < rows_.size(); ++r) program.Cells[r] = rows_[r];
  program.RowCount = static_cast<int16_t>(rows_.size());
  for (size_t i = step.Comments.At; i < comments_.size(); ++i) program.Comments[i] = comments_[i];
  program.CommentCount = static_cast<int16_t>(comments_.size());
  program.ProgramComment = text_;
  // Modified is false only when done_ equals saved_; an empty saved_ never matches, so Modified
  // stays true.
  program.Modified = saved_ != done_;

  const bool rowsChanged = !step.Rows.Empty();
  // The splice start is the first changed row. It is -1 when only comment entries or the program
  // comment changed.
  return {true, rowsChanged ? static_cast<int16_t>(step.Rows.At) : int16_t{-1}};
}

size_t UndoHistory::StepBytes() const {
  // Counts each step's fixed size and each stored row and entry. Texts stored in the rows and
  // entries add the heap space that TextBytes estimates. The program-comment runs add their
  // capacity in characters.
  size_t bytes = steps_.size() * sizeof(Step);
  for (const Step& step : steps_) {
    bytes += RowBytes(step.Rows.Before) + RowBytes(step.Rows.After);
    bytes += CommentBytes(step.Comments.Before) + CommentBytes(step.Comments.After);
    bytes += (step.Text.Before.capacity() + step.Text.After.capacity()) * sizeof(char16_t);
  }
  return bytes;
}

}  // namespace tavrin
