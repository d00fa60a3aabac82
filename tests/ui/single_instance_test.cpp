// The folder of the instance lock: one only this user can change, never a fixed
// name in a folder shared with other users.

#include "ui/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <filesystem>

#include "support/special_files.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)) {
    had_ = qEnvironmentVariableIsSet(name);
    qputenv(name, value);
  }
  ~ScopedEnv() { had_ ? (void)qputenv(name_, old_) : (void)qunsetenv(name_); }

 private:
  const char* name_;
  QByteArray old_;
  bool had_ = false;
};

// given folders of each kind, then only a real folder of this user that no one
// else may write is private.
TEST(SingleInstanceLock, OnlyAPrivateFolderHoldsTheLock) {
  TempDir dir;
  const fs::path own = dir.path() / "own", shared = dir.path() / "shared",
                 groupWritable = dir.path() / "group", link = dir.path() / "link",
                 other = dir.path() / "other";
  for (const auto& [folder, mode] :
       {std::pair{own, 0700}, {shared, 01777}, {groupWritable, 0770}}) {
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), static_cast<mode_t>(mode)), 0);
  }
  fs::create_directory_symlink(own, link);
  fs::create_directory(other);
  ::chmod(other.c_str(), 0700);
  testing::GiveToNormalUser(other);  // as root: another user's; else it stays ours

  EXPECT_EQ(PrivateFolder({Q(own)}), Q(own));
  EXPECT_EQ(
      PrivateFolder({Q(shared), Q(groupWritable), Q(link), Q(dir.path() / "missing"), Q(own)}),
      Q(own));
  EXPECT_EQ(PrivateFolder({Q(shared), Q(link), QString()}), QString());
  if (::geteuid() == 0) {
    EXPECT_EQ(PrivateFolder({Q(other)}), QString());
  }
}

// given a runtime folder others may write, then the lock goes to the per-user
// data folder; with neither usable there is no lock, and the instance still starts.
TEST(SingleInstanceLock, FallsBackToTheDataFolderNotTheTemporaryFolder) {
  TempDir dir;
  const fs::path runtime = dir.path() / "runtime", data = dir.path() / "data";
  fs::create_directory(runtime);
  ::chmod(runtime.c_str(), 01777);
  fs::create_directory(data);
  ::chmod(data.c_str(), 0700);
  {
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
    ScopedEnv dataHome("XDG_DATA_HOME", QByteArray::fromStdString(data.string()));
    ::chmod((data / "tavrin").c_str(), 0700);
    EXPECT_EQ(DefaultInstanceLockPath(),
              Q(data / "tavrin" / ("tavrin-" + std::to_string(::getuid()) + ".lock")));
    ::chmod((data / "tavrin").c_str(), 0777);
    EXPECT_EQ(DefaultInstanceLockPath(), QString());
  }
  SingleInstanceLock none{QString()};
  EXPECT_TRUE(none.tryAcquire());
  EXPECT_TRUE(fs::is_empty(runtime));
}

}  // namespace
}  // namespace tavrin
