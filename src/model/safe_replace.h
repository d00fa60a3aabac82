#pragma once
// The one way the system writes a file: the new content goes to a temporary file
// beside the target, is flushed, and only then takes the target's place, so a
// failed or interrupted write never leaves a broken file behind.

#include <memory>
#include <string>
#include <string_view>

namespace tavrin {

/// Makes |bytes| the whole content of |path|. Returns false, leaving any old file
/// untouched, when the file cannot be written.
bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes);

/// ReplaceFileBytes for content written piece by piece (a long dump): Write()
/// appends, Commit() puts the file in place. Destroyed without a successful
/// Commit(), it leaves the old file as it was.
class FileReplacement {
 public:
  FileReplacement();
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  /// Starts the new content of |path|. False when it cannot be created.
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
