#include "base/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/native_path.h"
#include "base/text_file.h"

namespace tavrin {

std::u16string PrivateFolder(const std::vector<std::u16string>& folders) {
  for (const std::u16string& folder : folders) {
    if (folder.empty()) continue;
    struct stat st {};
    if (::lstat(NativePath(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) continue;
    return folder;
  }
  return {};
}

std::u16string UserInstanceLockPath() {
  // Not the temporary folder: a fixed name there is free for any user to take first.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::u16string folder =
      PrivateFolder({runtime ? PathText(runtime) : std::u16string(), SystemDirectory()});
  if (folder.empty()) return {};
  return folder + PathText("/tavrin-" + std::to_string(::getuid()) + ".lock");
}

InstanceLock::InstanceLock(std::u16string path) : path_(std::move(path)) {}

InstanceLock::~InstanceLock() {
  // Closing lets go of the lock. The file stays: removing it could let a starting
  // instance lock a file that is no longer the one others look at.
  if (fd_ >= 0) ::close(fd_);
}

bool InstanceLock::TryAcquire() {
  if (path_.empty() || fd_ >= 0) return true;
  // Close-on-exec: a program the application starts must not hold the lock on.
  const int fd =
      ::open(NativePath(path_).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  int locked;
  while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked == 0) {
    fd_ = fd;
    return true;
  }
  const bool held = errno == EWOULDBLOCK;
  ::close(fd);
  return !held;
}

}  // namespace tavrin
