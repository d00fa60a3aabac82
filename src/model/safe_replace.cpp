/*
 * Writes a file through a temporary file beside the target, which is renamed over the target only
 * after every write and an fsync succeed. Open creates the temporary file, Write appends to it and
 * remembers failures, and Commit flushes, closes and renames it. The destructor removes a
 * temporary file that was never committed.
 */
#include "model/safe_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "model/text_file.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;

bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    // write may store only part of the data; the loop resumes after it and retries after EINTR.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

struct FileReplacement::State {
  fs::path Target;
  fs::path Temp;
  int Fd = -1;
  bool Ok = true;
};

FileReplacement::FileReplacement() = default;

FileReplacement::~FileReplacement() {
  // Commit sets Fd to -1, so only an uncommitted temporary file is closed and removed here.
  if (!state_ || state_->Fd < 0) return;
  ::close(state_->Fd);
  std::error_code ec;
  fs::remove(state_->Temp, ec);
}

bool FileReplacement::Open(const std::u16string& path) {
  state_ = std::make_unique<State>();
  state_->Target = fs::path(NativePath(path));
  if (state_->Target.filename().empty()) return false;
  std::error_code ec;
  if (fs::is_directory(state_->Target, ec)) return false;
  state_->Temp = state_->Target;
  // The temporary file sits in the target's directory, so the rename stays within one file system.
  state_->Temp += ".tavrin-tmp";
  state_->Fd = ::open(state_->Temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return state_->Fd >= 0;
}

void FileReplacement::Write(std::string_view bytes) {
  if (!state_ || state_->Fd < 0) return;
  // After one failed write, later writes are skipped, and Commit reports the failure.
  state_->Ok = state_->Ok && WriteAll(state_->Fd, bytes);
}

bool FileReplacement::Commit() {
  if (!state_ || state_->Fd < 0) return false;
  bool ok = state_->Ok && ::fsync(state_->Fd) == 0;
  // A failed close also counts as failure, since buffered data may not have been stored.
  ok = (::close(state_->Fd) == 0) && ok;
  state_->Fd = -1;
  std::error_code ec;
  if (ok) {
    fs::rename(state_->Temp, state_->Target, ec);
    ok = !ec;
  }
  // The temporary file is removed on any failure, so the target stays untouched.
  if (!ok) fs::remove(state_->Temp, ec);
  return ok;
}

bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes) {
  FileReplacement file;
  if (!file.Open(path)) return false;
  file.Write(bytes);
  return file.Commit();
}

}  // namespace tavrin
