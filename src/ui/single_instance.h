#pragma once
// One running instance per user: a lock file in a folder only this user can
// change, held for the life of the process and freed by the system even after a
// crash.

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace tavrin {

constexpr char16_t kMsgAlreadyRunning[] = u"二重に起動できません｡ ";

/// The first of |folders| that is this user's own: a real folder (no link), owned
/// by the user and writable by no one else, so no other user can put a file of
/// the lock's name there first. Empty when none is.
QString PrivateFolder(const QStringList& folders);

/// The lock file of this user: in XDG_RUNTIME_DIR, else in the per-user data
/// folder, whichever is private (PrivateFolder); empty when neither is.
QString DefaultInstanceLockPath();

class SingleInstanceLock {
 public:
  /// An empty |path| means no private folder was found: no lock is taken.
  explicit SingleInstanceLock(const QString& path);
  /// True when no other live process holds the lock; it is then held until destruction.
  bool tryAcquire();

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace tavrin
