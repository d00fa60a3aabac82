#pragma once
// One running instance per user, for the window: the lock of base/instance_lock in
// the per-user folder, with the folders as Qt names them.

#include <QString>

#include "base/instance_lock.h"

namespace tavrin {

constexpr char16_t kMsgAlreadyRunning[] = u"二重に起動できません｡ ";

/// The lock file of this user (UserInstanceLockPath); empty when no folder is private.
QString DefaultInstanceLockPath();

class SingleInstanceLock {
 public:
  /// An empty |path| means no private folder was found: no lock is taken.
  explicit SingleInstanceLock(const QString& path);
  /// True when no other instance holds the lock; it is then held until destruction.
  bool tryAcquire();

 private:
  InstanceLock lock_;
};

}  // namespace tavrin
