#pragma once
// One running instance per user: a lock that the system holds on a file for the
// life of the process. The system lets go of it however the process ends (kill -9
// and a crash included), so a lock file left behind never keeps the next instance
// from starting, whatever it holds and whichever process number it names.

#include <string>
#include <vector>

namespace tavrin {

/// The first of |folders| that is this user's own: a real folder (no link), owned
/// by the user and writable by no one else, so no other user can put a file of
/// the lock's name there first. Empty when none is.
std::u16string PrivateFolder(const std::vector<std::u16string>& folders);

/// The lock file of this user: in $XDG_RUNTIME_DIR, else in the per-user data
/// folder, whichever is private (PrivateFolder); empty when neither is.
std::u16string UserInstanceLockPath();

class InstanceLock {
 public:
  /// An empty |path| means no private folder was found: no lock is taken.
  explicit InstanceLock(std::u16string path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  /// False only when another holder (another process, or another lock of this
  /// one) holds the lock; it is then held until destruction. A lock file that
  /// cannot be made takes no lock and refuses no one.
  bool TryAcquire();

 private:
  std::u16string path_;
  int fd_ = -1;
};

}  // namespace tavrin
