#pragma once
// The one way the system writes a file. A regular file is replaced whole: the new
// content goes to a fresh temporary file in the target's folder (a unique name,
// created exclusively), is flushed, and only then takes the target's place, so a
// failed or interrupted write never leaves a broken file behind. The replacement
// keeps the old file's permission bits; a symbolic link is followed, so the file
// it names is replaced and the link stays a link; a file the user may not write is
// refused. A device or FIFO has no content to replace: it is written directly (so
// /dev/null takes the output and /dev/full reports the failure). A folder is refused.

#include <memory>
#include <string>
#include <string_view>

namespace tavrin {

/// Makes |bytes| the whole content of |path|. Returns false, leaving any old file
/// untouched, when the file cannot be written.
bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes);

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
  /// a file the user may not write, a folder the temporary file cannot be made in.
  bool Open(const std::u16string& path);
  /// Appends |bytes|; a failure is remembered and reported by Commit().
  void Write(std::string_view bytes);
  /// Flushes and puts the file in place. False when anything failed.
  bool Commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tavrin
