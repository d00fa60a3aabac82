#include "comments/comment_list.h"

#include <algorithm>

#include "base/kept_bytes.h"

namespace tavrin {
namespace {

// The order of the items' texts (Key, "-", Text), compared without building them:
// the import adds thousands of items one by one.
bool ItemLess(const CommentEntry& a, const CommentEntry& b) {
  auto at = [](const CommentEntry& e, size_t i) -> int {
    if (i < e.Key.size()) return e.Key[i];
    if (i == e.Key.size()) return u'-';
    i -= e.Key.size() + 1;
    return i < e.Text.size() ? e.Text[i] : -1;  // -1: the shorter text sorts first
  };
  for (size_t i = 0;; ++i) {
    const int x = at(a, i);
    const int y = at(b, i);
    if (x != y) return x < y;
    if (x < 0) return false;
  }
}

}  // namespace

std::u16string CommentList::ItemText(int index) const {
  const CommentEntry& entry = Item(index);
  return ShowKeptBytes(entry.Key + u"-" + entry.Text);
}

int CommentList::FindKey(std::u16string_view key) const {
  for (int i = 0; i < Count(); ++i)
    if (Item(i).Key == key) return i;
  return -1;
}

int CommentList::AddSorted(CommentEntry entry) {
  // A linear walk rather than a binary search: a table read from a file may be in
  // any order, and the new item still goes in front of the first greater one.
  int index = 0;
  while (index < Count() && !ItemLess(entry, Item(index))) ++index;
  items_.insert(items_.begin() + index, std::move(entry));
  return index;
}

void CommentList::Append(CommentEntry entry) { items_.push_back(std::move(entry)); }

void CommentList::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

void FillCommentList(const LadderProgram& program, CommentList& list) {
  list.Clear();
  // A damaged count never reads past the table.
  const int count =
      std::clamp<int>(program.CommentCount, 0, static_cast<int>(program.Comments.size()));
  for (int i = 0; i < count; ++i) list.Append(program.Comments[static_cast<size_t>(i)]);
}

bool StoreCommentList(const CommentList& list, LadderProgram& program) {
  if (list.Count() > kCommentSlots || static_cast<size_t>(list.Count()) > program.Comments.size())
    return false;
  for (int i = 0; i < list.Count(); ++i) program.Comments[static_cast<size_t>(i)] = list.Item(i);
  program.CommentCount = static_cast<int16_t>(list.Count());
  return true;
}

}  // namespace tavrin
