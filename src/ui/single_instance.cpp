/*
 * Wraps base's InstanceLock for Qt callers: paths pass through QString conversion, and an empty
 * path only logs a warning before the lock is built from it anyway.
 */
#include "ui/single_instance.h"

#include <QDebug>

#include "ui/qt_text.h"

namespace tavrin {
namespace {

InstanceLock LockOf(const QString& path) {
  if (path.isEmpty())
    qWarning("tavrin: no private folder for the instance lock; a second instance is not refused");
  return InstanceLock(FromQString(path));
}

}  // namespace

QString DefaultInstanceLockPath() { return ToQString(UserInstanceLockPath()); }

SingleInstanceLock::SingleInstanceLock(const QString& path) : lock_(LockOf(path)) {}

bool SingleInstanceLock::tryAcquire() { return lock_.TryAcquire(); }

}  // namespace tavrin
