// The window's instance lock over a lock file that the Qt lock file of earlier
// versions left behind. The lock itself is tested in tests/base/instance_lock_test.

#include "ui/single_instance.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QLockFile>
#include <filesystem>

#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::TempDir;

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// given a lock file that an instance killed outright left behind, naming a process
// that now runs (in a container the next instance may get the same process number:
// here it is this very process), then it does not keep the next instance from
// starting, and that instance then holds the lock.
TEST(SingleInstanceLock, ALockFileLeftBehindDoesNotBlock) {
  TempDir dir;
  const QString path = Q(dir.path() / "tavrin.lock");
  // What a lock file of this very process holds, as the Qt lock file writes it.
  QByteArray content;
  {
    QLockFile probe(Q(dir.path() / "probe.lock"));
    ASSERT_TRUE(probe.tryLock(0));
    QFile written(Q(dir.path() / "probe.lock"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    content = written.readAll();
  }
  QFile left(path);
  ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  left.write(content);
  left.close();
  SingleInstanceLock next(path);
  EXPECT_TRUE(next.tryAcquire());
  SingleInstanceLock second(path);
  EXPECT_FALSE(second.tryAcquire());
}

// given no private folder, then no lock is taken and the instance still starts.
TEST(SingleInstanceLock, WithoutAPrivateFolderTheInstanceStarts) {
  SingleInstanceLock none{QString()};
  EXPECT_TRUE(none.tryAcquire());
}

}  // namespace
}  // namespace tavrin
