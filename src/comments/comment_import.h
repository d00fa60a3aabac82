#pragma once
// Comment import (mnuEditInport): the pairs of a comment file added to the window's
// list, each replacing the item of the same I/O number.

#include <cstddef>
#include <string>

namespace tavrin {

class CommentList;
class UserPort;

/// At most this many pairs are read from one file: the I/O numbers of the four areas.
constexpr int kMaxImportPairs = 2432;

/// The largest comment file read: 2432 pairs of short fields take well under
/// 100 KiB; a file may go on beyond the pairs read, so the margin is wide.
constexpr size_t kMaxCommentFileBytes = size_t{16} << 20;

/// Reads the pairs of |path| into |list|: a pair with an empty comment is skipped; an
/// I/O number not in form, a comment refused by CheckCommentText (or its question
/// answered No) and a read error each stop the import with their message, keeping
/// the pairs taken in before. Every pair taken in sets |modified|. Gives the number
/// of pairs taken in.
int ImportCommentFile(const std::u16string& path, CommentList& list, bool& modified,
                      UserPort& port);

/// The import command: the open dialog, then ImportCommentFile. Gives the number of
/// pairs taken in (0 when cancelled).
int ImportComments(CommentList& list, bool& modified, UserPort& port);

}  // namespace tavrin
