#include "ui/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDebug>

#include "base/native_path.h"
#include "base/text_file.h"
#include "ui/qt_text.h"

namespace tavrin {

QString PrivateFolder(const QStringList& folders) {
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    struct stat st {};
    const std::string native = NativePath(FromQString(folder));
    if (::lstat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) continue;
    return folder;
  }
  return {};
}

QString DefaultInstanceLockPath() {
  // Not the temporary folder: a fixed name there is free for any user to take first.
  const QString folder =
      PrivateFolder({qEnvironmentVariable("XDG_RUNTIME_DIR"), ToQString(SystemDirectory())});
  if (folder.isEmpty()) return {};
  return folder + QStringLiteral("/tavrin-") + QString::number(::getuid()) +
         QStringLiteral(".lock");
}

SingleInstanceLock::SingleInstanceLock(const QString& path) {
  if (path.isEmpty()) {
    qWarning("tavrin: no private folder for the instance lock; a second instance is not refused");
    return;
  }
  lock_ = std::make_unique<QLockFile>(path);
  // The lock of a live holder never goes stale, however old; one left by a process
  // that has died is taken over at once.
  lock_->setStaleLockTime(0);
}

bool SingleInstanceLock::tryAcquire() { return !lock_ || lock_->isLocked() || lock_->tryLock(0); }

}  // namespace tavrin
