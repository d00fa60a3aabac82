#include "base/safe_replace.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>

#include "base/native_path.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit (ELOOP)
constexpr int kNameAttempts = 100;

bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The file a chain of symbolic links ends at (the path itself when it is no link),
// which may not exist yet. False for a loop of links.
bool FollowLinks(std::string& path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return false;
    target.resize(static_cast<size_t>(n));
    path = target[0] == '/' ? target : (fs::path(path).parent_path() / target).string();
  }
  return false;
}

// A name no one can guess: a link planted in advance cannot be at it, and
// O_EXCL | O_NOFOLLOW refuse whatever is.
std::string TemporaryName() {
  unsigned char random[8] = {};
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != sizeof random) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    for (size_t i = 0; i < sizeof random; ++i)
      random[i] ^= static_cast<unsigned char>((now >> (8 * i)) ^ (::getpid() >> (i % 4)));
  }
  static const char kHex[] = "0123456789abcdef";
  std::string name = ".tavrin-";
  for (unsigned char byte : random) {
    name += kHex[byte >> 4];
    name += kHex[byte & 15];
  }
  return name + ".tmp";
}

}  // namespace

struct FileReplacement::State {
  int Fd = -1;
  bool Ok = true;
  bool Direct = false;  // a device or FIFO, written in place
  int DirFd = -1;       // the target's folder
  std::string TempName;
  std::string TargetName;

  ~State() {
    if (Fd >= 0) ::close(Fd);
    if (!TempName.empty()) ::unlinkat(DirFd, TempName.c_str(), 0);
    if (DirFd >= 0) ::close(DirFd);
  }
};

FileReplacement::FileReplacement() = default;

FileReplacement::~FileReplacement() = default;

bool FileReplacement::Open(const std::u16string& path) {
  state_ = std::make_unique<State>();
  std::string target = NativePath(path);
  if (!FollowLinks(target)) return false;
  const fs::path targetPath(target);
  state_->TargetName = targetPath.filename().string();
  if (state_->TargetName.empty() || state_->TargetName == "." || state_->TargetName == "..")
    return false;

  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return false;
  if (exists && !S_ISREG(st.st_mode)) {
    state_->Direct = true;
    state_->Fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    return state_->Fd >= 0;
  }
  // Replacing by rename needs only the folder's permission; the file's own says
  // whether this user may change it.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;

  const fs::path folder = targetPath.has_parent_path() ? targetPath.parent_path() : fs::path(".");
  state_->DirFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (state_->DirFd < 0) return false;
  // A new file gets the usual mode less the umask; a replaced one starts private
  // and takes the old file's bits below.
  const mode_t mode = exists ? 0600 : 0666;
  for (int attempt = 0; attempt < kNameAttempts && state_->Fd < 0; ++attempt) {
    const std::string name = TemporaryName();
    state_->Fd = ::openat(state_->DirFd, name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (state_->Fd >= 0) state_->TempName = name;
    if (state_->Fd < 0 && errno != EEXIST) return false;
  }
  if (state_->Fd < 0) return false;
  if (exists) {
    // Another owner's file stays theirs where the system allows it (as root).
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
      (void)!::fchown(state_->Fd, st.st_uid, st.st_gid);
    if (::fchmod(state_->Fd, st.st_mode & 0777) != 0) return false;
  }
  return true;
}

void FileReplacement::Write(std::string_view bytes) {
  if (!state_ || state_->Fd < 0) return;
  state_->Ok = state_->Ok && WriteAll(state_->Fd, bytes);
}

bool FileReplacement::Commit() {
  if (!state_ || state_->Fd < 0) return false;
  State& s = *state_;
  bool ok = s.Ok && (s.Direct || ::fsync(s.Fd) == 0);
  ok = (::close(s.Fd) == 0) && ok;
  s.Fd = -1;
  if (ok && !s.Direct) {
    ok = ::renameat(s.DirFd, s.TempName.c_str(), s.DirFd, s.TargetName.c_str()) == 0;
    if (ok) {
      s.TempName.clear();
      // The rename itself lasts only once the folder is on disk.
      const int dir = ::openat(s.DirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
      }
    }
  }
  state_.reset();  // removes the temporary file when it did not take the target's place
  return ok;
}

bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes) {
  FileReplacement file;
  if (!file.Open(path)) return false;
  file.Write(bytes);
  return file.Commit();
}

}  // namespace tavrin
