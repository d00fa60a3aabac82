#pragma once
// One running instance per user: a lock file in the user's runtime folder, held
// for the life of the process and freed by the system even after a crash.

#include <QLockFile>
#include <QString>

namespace tavrin {

constexpr char16_t kMsgAlreadyRunning[] = u"二重に起動できません｡ ";

/// The lock file of this user: in XDG_RUNTIME_DIR, else in the temporary folder.
QString DefaultInstanceLockPath();

class SingleInstanceLock {
 public:
  explicit SingleInstanceLock(const QString& path);
  /// True when no other live process holds the lock; it is then held until destruction.
  bool tryAcquire();

 private:
  QLockFile lock_;
};

}  // namespace tavrin
