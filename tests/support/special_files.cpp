/*
 * Wraps POSIX calls for the tests: device nodes and FIFOs inside a test's folder, and running a
 * function in a forked child, as root first dropped to kNormalUserId. Results travel as exit
 * codes, so a piece reports its outcome through its int return value.
 */
#include "support/special_files.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrin::testing {

bool MakeDeviceNode(const std::filesystem::path& path, MemoryDevice device) {
  // Major number 1 with the enum's value as the minor number.
  if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, static_cast<unsigned>(device))) != 0)
    return false;
  // A folder mounted nodev holds the node but will not open it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    ::unlink(path.c_str());
    return false;
  }
  ::close(fd);
  return true;
}

bool MakeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

void GiveToNormalUser(const std::filesystem::path& path) {
  if (::geteuid() == 0) (void)!::chown(path.c_str(), kNormalUserId, kNormalUserId);
}

int RunInChildProcess(const std::function<int()>& piece) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  // The child leaves through _exit with the piece's value, so only its low 8 bits reach the
  // parent.
  if (pid == 0) ::_exit(piece());
  int status = 0;
  // A failed wait or a child killed by a signal both give -1.
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

int RunAsNormalUser(const std::function<int()>& piece) {
  // Not root: the piece runs in this process, with no fork.
  if (::geteuid() != 0) return piece();
  return RunInChildProcess([&piece] {
    // Supplementary groups and the group id go before the user id, as a process that has given up
    // root can no longer change them; 126 reports a failed drop.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNormalUserId) != 0 ||
        ::setuid(kNormalUserId) != 0)
      return 126;
    return piece();
  });
}

}  // namespace tavrin::testing
