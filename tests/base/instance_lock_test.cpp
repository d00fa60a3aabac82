// The instance lock: held by the system for the life of its holder, so a holder
// killed outright or a lock file left behind never blocks the next start; and its
// folder: one only this user can change, never a fixed name in a shared folder.

#include "base/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/native_path.h"
#include "support/scoped_env.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

extern char** environ;

namespace tavrin {
namespace {

namespace fs = std::filesystem;
using testing::RunInChildProcess;
using testing::TempDir;

std::u16string U16(const fs::path& path) { return PathText(path.string()); }

using testing::ScopedEnv;

class InstanceLockTest : public ::testing::Test {
 protected:
  std::u16string Path() const { return U16(dir_.path() / "tavrin.lock"); }
  // Whether a lock of another process would be refused now.
  bool RefusedElsewhere() const {
    return RunInChildProcess([this] { return InstanceLock(Path()).TryAcquire() ? 0 : 1; }) == 1;
  }

  TempDir dir_;
};

TEST_F(InstanceLockTest, ASecondHolderIsRefusedWhileTheFirstHoldsIt) {
  {
    InstanceLock first(Path());
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.TryAcquire());  // still its own
    InstanceLock second(Path());
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_TRUE(RefusedElsewhere());
  }
  EXPECT_FALSE(RefusedElsewhere());
  InstanceLock later(Path());
  EXPECT_TRUE(later.TryAcquire());
}

// given a holder killed with kill -9 (nothing of it runs to let go), which had
// started a program that still runs, then the lock is free: the system let go of
// it, and the program never held it.
TEST_F(InstanceLockTest, AHolderKilledOutrightLetsGo) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    InstanceLock held(Path());
    pid_t started = 0;
    char sleepName[] = "sleep", seconds[] = "30";
    char* argv[] = {sleepName, seconds, nullptr};
    if (!held.TryAcquire() || ::posix_spawnp(&started, "sleep", nullptr, nullptr, argv, environ))
      started = 0;
    (void)!::write(ready[1], &started, sizeof started);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  pid_t started = 0;
  ASSERT_EQ(::read(ready[0], &started, sizeof started), static_cast<ssize_t>(sizeof started));
  ::close(ready[0]);
  EXPECT_GT(started, 0) << "the holder did not take the lock or start its program";
  EXPECT_FALSE(InstanceLock(Path()).TryAcquire());

  ASSERT_EQ(::kill(holder, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(InstanceLock(Path()).TryAcquire());
  if (started > 0) ::kill(started, SIGKILL);
}

// given a lock file naming a process that runs (in a container the next start may
// get the number the killed one had: here it is this very process), then it does
// not block.
TEST_F(InstanceLockTest, ALockFileLeftBehindDoesNotBlock) {
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  testing::WriteBytes(Path(), std::to_string(::getpid()) + "\ntavrin\n" + host + "\n");
  InstanceLock next(Path());
  EXPECT_TRUE(next.TryAcquire());
  EXPECT_TRUE(RefusedElsewhere());
}

TEST_F(InstanceLockTest, WithoutAPathNoLockIsTaken) {
  InstanceLock none{std::u16string()};
  EXPECT_TRUE(none.TryAcquire());
  InstanceLock another{std::u16string()};
  EXPECT_TRUE(another.TryAcquire());
}

// given folders of each kind, then only a real folder of this user that no one
// else may write is private.
TEST(InstanceLockFolder, OnlyAPrivateFolderHoldsTheLock) {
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

  EXPECT_EQ(PrivateFolder({U16(own)}), U16(own));
  EXPECT_EQ(PrivateFolder({U16(shared), U16(groupWritable), U16(link), U16(dir.path() / "missing"),
                           U16(own)}),
            U16(own));
  EXPECT_EQ(PrivateFolder({U16(shared), U16(link), u""}), u"");
  if (::geteuid() == 0) {
    EXPECT_EQ(PrivateFolder({U16(other)}), u"");
  }
}

// given a runtime folder others may write, then the lock goes to the per-user
// data folder; with neither usable there is no lock path.
TEST(InstanceLockFolder, FallsBackToTheDataFolderNotTheTemporaryFolder) {
  TempDir dir;
  const fs::path runtime = dir.path() / "runtime", data = dir.path() / "data";
  fs::create_directory(runtime);
  ::chmod(runtime.c_str(), 01777);
  fs::create_directory(data);
  ::chmod(data.c_str(), 0700);
  ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.string());
  ScopedEnv dataHome("XDG_DATA_HOME", data.string());
  fs::create_directory(data / "tavrin");
  ::chmod((data / "tavrin").c_str(), 0700);
  EXPECT_EQ(UserInstanceLockPath(),
            U16(data / "tavrin" / ("tavrin-" + std::to_string(::getuid()) + ".lock")));
  ::chmod((data / "tavrin").c_str(), 0777);
  EXPECT_EQ(UserInstanceLockPath(), u"");
  ::chmod(runtime.c_str(), 0700);
  EXPECT_EQ(UserInstanceLockPath(),
            U16(runtime / ("tavrin-" + std::to_string(::getuid()) + ".lock")));
  EXPECT_TRUE(fs::is_empty(runtime));
}

}  // namespace
}  // namespace tavrin
