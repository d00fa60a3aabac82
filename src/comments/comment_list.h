#pragma once
// The I/O comment window's list: the working copy of the comment table while the
// window is open. Each item reads as its key, "-" and its text.

#include <string>
#include <string_view>
#include <vector>

#include "model/ladder_program.h"

namespace tavrin {

class CommentList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }

  /// The entry behind item |index| (0 <= index < Count()).
  const CommentEntry& Item(int index) const { return items_[static_cast<size_t>(index)]; }
  /// The item as the list shows it: Key, "-", Text, bytes that stand for no
  /// character as their replacement marks.
  std::u16string ItemText(int index) const;

  /// The first item whose key equals |key|, or -1.
  int FindKey(std::u16string_view key) const;

  /// Adds |entry| at its sorted place: before the first item whose text sorts
  /// after the new item's text. Gives the new item's index.
  int AddSorted(CommentEntry entry);
  /// Adds |entry| after the last item, whatever its place in the order.
  void Append(CommentEntry entry);
  /// Removes item |index|; an index outside the list removes nothing.
  void RemoveAt(int index);
  void Clear() { items_.clear(); }

 private:
  // Entries rather than joined texts, so that a key from a damaged file that is
  // not 4 characters long comes back out of the list unchanged.
  std::vector<CommentEntry> items_;
};

/// Empties |list| and fills it with the table entries 0 to CommentCount - 1, in table order.
void FillCommentList(const LadderProgram& program, CommentList& list);

/// Rebuilds the table from |list| in list order and sets CommentCount. Returns false,
/// leaving the table untouched, when the list holds more items than the table's slots.
bool StoreCommentList(const CommentList& list, LadderProgram& program);

}  // namespace tavrin
