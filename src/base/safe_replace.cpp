#include "base/safe_replace.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <vector>

#include "base/native_path.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit (ELOOP)
constexpr int kNameAttempts = 100;

std::atomic<bool> gUnnamedFiles{true};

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

// Writes the whole content of |from| (from its start) to |to|.
bool CopyAll(int from, int to) {
  char block[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(from, block, sizeof block, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(to, std::string_view(block, static_cast<size_t>(n)))) return false;
    at += n;
  }
}

// The system's rule for links in shared folders such as /tmp (protected_symlinks):
// in a folder that is sticky and writable by all, a link is followed only when it is
// the user's own or the folder owner's, so no other user can send a save to a file
// of their choosing. A save reads its links itself, so the rule is kept here. A
// folder of another user is theirs to fill with links as they like: there a link
// is followed only when it is the user's own or root's.
bool MayFollow(const std::string& link, const struct stat& linkStatus) {
  const fs::path parent = fs::path(link).parent_path();
  struct stat folder {};
  if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0) return false;
  const uid_t user = ::geteuid();
  if (linkStatus.st_uid == user) return true;
  if ((folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH))
    return linkStatus.st_uid == folder.st_uid;
  return folder.st_uid == user || linkStatus.st_uid == 0;
}

// |path| with every symbolic link on its way replaced by what it names, each one
// allowed by MayFollow; the last name is followed too when |last|. Names that do
// not exist yet stay as they are. False for a loop of links or a link not to be
// followed.
bool ResolveLinks(std::string& path, bool last) {
  std::vector<std::string> todo;  // the names still to walk, the next one last
  auto push = [&todo](const std::string& text) {
    std::vector<std::string> names;
    for (const fs::path& name : fs::path(text)) {
      const std::string piece = name.string();
      if (!piece.empty() && piece != "/" && piece != ".") names.push_back(piece);
    }
    todo.insert(todo.end(), names.rbegin(), names.rend());
  };
  std::string done = !path.empty() && path[0] == '/' ? "/" : "";
  push(path);
  int hops = 0;
  while (!todo.empty()) {
    const std::string name = std::move(todo.back());
    todo.pop_back();
    if (name == "..") {
      const size_t slash = done.find_last_of('/');
      if (done.empty() || done == ".." || done.ends_with("/.."))
        done += done.empty() ? ".." : "/..";
      else if (done != "/")
        done.erase(slash == std::string::npos ? 0 : std::max<size_t>(slash, 1));
      continue;
    }
    const std::string at = done.empty() ? name : done == "/" ? "/" + name : done + "/" + name;
    struct stat st {};
    if ((todo.empty() && !last) || ::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      done = at;
      continue;
    }
    if (++hops > kMaxLinkHops || !MayFollow(at, st)) return false;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return false;
    target.resize(static_cast<size_t>(n));
    if (target[0] == '/') done = "/";
    push(target);
  }
  path = done.empty() ? "." : done;
  return true;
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

// A new, empty file under a fresh temporary name in |dirFd|; -1 (with errno) when
// none can be made.
int CreateNamed(int dirFd, mode_t mode, std::string& name) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = TemporaryName();
    const int fd =
        ::openat(dirFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Unnamed files are given their name through /proc (the system lets any user link
// a file of their own from there); without /proc a save uses a named file.
constexpr char kOwnFiles[] = "/proc/self/fd/";

bool UnnamedFilesUsable() { return gUnnamedFiles && ::access(kOwnFiles, X_OK) == 0; }

// Gives the unnamed file |fd| a fresh temporary name in |dirFd|.
bool LinkUnnamed(int fd, int dirFd, std::string& name) {
  const std::string self = kOwnFiles + std::to_string(fd);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string fresh = TemporaryName();
    if (::linkat(AT_FDCWD, self.c_str(), dirFd, fresh.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name = fresh;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// The refusals of a folder the user may not change (its permissions, a read-only
// file system), as opposed to a missing folder or a full disk.
bool FolderRefused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

void SetUnnamedTemporaryFilesForTesting(bool allowed) { gUnnamedFiles = allowed; }

// Where the new content is until Commit():
//  - Direct: in the device or FIFO itself;
//  - Unnamed: in a file of the target's folder that has no name yet, so a save
//    killed midway leaves nothing; it is named and renamed into place at the end;
//  - Named: in a temporary file of the folder (a file system without unnamed
//    files, or no /proc), renamed into place at the end;
//  - InPlace: in a file in memory, for a file the user may write in a folder they
//    may not change; the file itself is rewritten once the content is complete.
struct FileReplacement::State {
  enum class Kind { Direct, Unnamed, Named, InPlace };
  Kind Where = Kind::Named;
  int Fd = -1;
  bool Ok = true;
  int DirFd = -1;  // the target's folder
  std::string TempName;
  std::string TargetName;
  bool Existed = false;  // the target was a regular file when the save began

  ~State() {
    if (Fd >= 0) ::close(Fd);
    if (!TempName.empty()) ::unlinkat(DirFd, TempName.c_str(), 0);
    if (DirFd >= 0) ::close(DirFd);
  }

  bool StartInPlace() {
    Where = Kind::InPlace;
    Fd = ::memfd_create("tavrin-save", MFD_CLOEXEC);
    return Fd >= 0;
  }

  // Rewrites the target with the content of Fd: the open that empties it comes only
  // now that the whole content is ready.
  bool WriteInPlace() {
    const int target =
        ::openat(DirFd, TargetName.c_str(),
                 O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (target < 0) return false;
    struct stat st {};
    bool ok = ::fstat(target, &st) == 0 && S_ISREG(st.st_mode) && CopyAll(Fd, target) &&
              ::fsync(target) == 0;
    ok = ::close(target) == 0 && ok;
    return ok;
  }

  // Puts the named temporary file in the target's place. A shared sticky folder lets
  // no one but the owner replace another user's file, though they may write it.
  bool Rename() {
    if (::renameat(DirFd, TempName.c_str(), DirFd, TargetName.c_str()) == 0) {
      TempName.clear();
      // The rename itself lasts only once the folder is on disk.
      const int dir = ::openat(DirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
      }
      return true;
    }
    return Existed && FolderRefused(errno) &&
           ::faccessat(DirFd, TargetName.c_str(), W_OK, AT_EACCESS) == 0 && WriteInPlace();
  }
};

FileReplacement::FileReplacement() = default;

FileReplacement::~FileReplacement() = default;

bool FileReplacement::Open(const std::u16string& path) {
  state_ = std::make_unique<State>();
  State& s = *state_;
  std::string target = NativePath(path);
  const std::string named = fs::path(target).filename().string();
  if (named.empty() || named == "." || named == "..") return false;
  if (!ResolveLinks(target, true)) return false;
  const fs::path targetPath(target);
  s.TargetName = targetPath.filename().string();
  if (s.TargetName.empty() || s.TargetName == "." || s.TargetName == "..") return false;

  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return false;
  if (exists && !S_ISREG(st.st_mode)) {
    s.Where = State::Kind::Direct;
    s.Fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    return s.Fd >= 0;
  }
  // Replacing by rename needs only the folder's permission; the file's own says
  // whether this user may change it.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
  s.Existed = exists;

  const fs::path folder = targetPath.has_parent_path() ? targetPath.parent_path() : fs::path(".");
  s.DirFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (s.DirFd < 0) return false;
  // A new file gets the usual mode less the umask; a replaced one starts private
  // and takes the old file's bits below.
  const mode_t mode = exists ? 0600 : 0666;
  if (UnnamedFilesUsable()) {
    s.Fd = ::openat(s.DirFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (s.Fd >= 0) s.Where = State::Kind::Unnamed;
  }
  // A file system without unnamed files: a named one.
  if (s.Fd < 0) {
    s.Fd = CreateNamed(s.DirFd, mode, s.TempName);
    if (s.Fd < 0) {
      s.TempName.clear();
      return exists && FolderRefused(errno) && s.StartInPlace();
    }
  }
  if (exists) {
    // Another owner's file stays theirs where the system allows it (as root).
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
      (void)!::fchown(s.Fd, st.st_uid, st.st_gid);
    if (::fchmod(s.Fd, st.st_mode & 0777) != 0) return false;
  }
  return true;
}

void FileReplacement::Write(std::string_view bytes) {
  if (!state_ || state_->Fd < 0) return;
  state_->Ok = state_->Ok && WriteAll(state_->Fd, bytes);
}

bool FileReplacement::Failed() const { return state_ && !state_->Ok; }

bool FileReplacement::Commit() {
  if (!state_ || state_->Fd < 0) return false;
  State& s = *state_;
  bool ok = s.Ok;
  switch (s.Where) {
    case State::Kind::Direct:
      break;
    case State::Kind::InPlace:
      ok = ok && s.WriteInPlace();
      break;
    case State::Kind::Unnamed:
      ok = ok && ::fsync(s.Fd) == 0 && LinkUnnamed(s.Fd, s.DirFd, s.TempName) && s.Rename();
      break;
    case State::Kind::Named:
      ok = ok && ::fsync(s.Fd) == 0 && s.Rename();
      break;
  }
  ok = ::close(s.Fd) == 0 && ok;
  s.Fd = -1;
  state_.reset();  // removes a temporary file that did not take the target's place
  return ok;
}

bool MakeFolders(const std::u16string& path) {
  const std::string wanted = NativePath(path);
  // One missing folder at a time, each time through the links as they are then.
  for (int made = 0; made <= kMaxLinkHops * 4; ++made) {
    std::string resolved = wanted;
    if (!ResolveLinks(resolved, true)) return false;
    struct stat st {};
    if (::stat(resolved.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // The first folder on the way that is missing.
    fs::path missing(resolved);
    while (missing.has_parent_path() && missing.parent_path() != missing &&
           ::stat(missing.parent_path().c_str(), &st) != 0)
      missing = missing.parent_path();
    if (::mkdir(missing.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return false;
}

bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes) {
  FileReplacement file;
  if (!file.Open(path)) return false;
  file.Write(bytes);
  return file.Commit();
}

}  // namespace tavrin
