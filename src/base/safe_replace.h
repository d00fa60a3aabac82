#pragma once
// The one way the system writes a file. A regular file is replaced whole: the new
// content goes to a temporary file in the target's folder, is flushed, and only then
// takes the target's place, so a failed or interrupted write never leaves a broken
// file behind. The temporary file has no name while it is written (where the file
// system allows it), so a save killed midway leaves nothing; elsewhere it gets a
// fresh, unguessable name, created exclusively. The replacement keeps the old file's
// permission bits. A symbolic link is followed, so the file it names is replaced and
// the link stays a link, except another user's link in a shared sticky folder (such
// as /tmp), which the system itself would not follow, or in a folder of another
// user: the save is refused. The same holds for every link on the way to the file. A file the
// user may not write is refused. A file the user may write in a folder they may not
// change (another user's folder, another user's file in a sticky folder) cannot be
// replaced: it is rewritten in place once the whole new content is ready. A device
// or FIFO has no content to replace: it is written directly (so /dev/null takes the
// output and /dev/full reports the failure). A folder is refused.

#include <memory>
#include <string>
#include <string_view>

namespace tavrin {

/// Makes |bytes| the whole content of |path|. Returns false, leaving any old file
/// untouched, when the file cannot be written (a file rewritten in place may be
/// left part-written by a failure on the way, a full disk).
bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes);

/// Makes the folder |path| and the missing folders above it. False when it cannot,
/// or when the way to it goes through a link a save would not follow.
bool MakeFolders(const std::u16string& path);

/// ReplaceFileBytes for content written piece by piece (a long dump): Write()
/// appends, Commit() puts the file in place. Destroyed without a successful
/// Commit(), it leaves an old regular file as it was (what went to a device or
/// FIFO has gone).
class FileReplacement {
 public:
  FileReplacement();
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  /// Starts the new content of |path|. False when it cannot be written: a folder,
  /// a file the user may not write, a link not to be followed, a new file in a
  /// folder the user may not write.
  bool Open(const std::u16string& path);
  /// Appends |bytes|; a failure is remembered and reported by Commit().
  void Write(std::string_view bytes);
  /// True once a write has failed: a long writer may stop there.
  bool Failed() const;
  /// Flushes and puts the file in place. False when anything failed.
  bool Commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// For tests: false makes saves use named temporary files, as on a file system
/// without unnamed ones. True from the start.
void SetUnnamedTemporaryFilesForTesting(bool allowed);

}  // namespace tavrin
