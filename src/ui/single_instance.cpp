#include "ui/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QStandardPaths>

namespace tavrin {

QString DefaultInstanceLockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  // The user id keeps users apart when the folder is shared (the temporary folder).
  return folder + QStringLiteral("/tavrin-") + QString::number(::getuid()) +
         QStringLiteral(".lock");
}

SingleInstanceLock::SingleInstanceLock(const QString& path) : lock_(path) {
  // The lock of a live holder never goes stale, however old; one left by a process
  // that has died is taken over at once.
  lock_.setStaleLockTime(0);
}

bool SingleInstanceLock::tryAcquire() { return lock_.isLocked() || lock_.tryLock(0); }

}  // namespace tavrin
