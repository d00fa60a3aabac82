// How a save replaces its target: regular files by an exclusive temporary file and
// a rename that keeps permissions and links; devices and FIFOs written in place;
// folders and files the user may not write refused; nothing left behind on failure.

#include "base/safe_replace.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "base/text.h"
#include "base/text_file.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

std::u16string U16(const fs::path& path) { return PathText(path.string()); }

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode;
}

class SafeReplaceTest : public ::testing::Test {
 protected:
  fs::path At(const std::string& name) const { return dir_.path() / name; }

  TempDir dir_;
};

TEST_F(SafeReplaceTest, DevicesAndFifosAreWrittenInPlace) {
  // A reader on the FIFO takes what the save writes; the FIFO stays a FIFO.
  const fs::path fifo = At("pipe");
  ASSERT_TRUE(testing::MakeFifo(fifo));
  std::string received;
  std::thread reader([&] {
    std::ifstream in(fifo, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  EXPECT_TRUE(ReplaceFileBytes(U16(fifo), "through the pipe\r\n"));
  reader.join();
  EXPECT_EQ(received, "through the pipe\r\n");
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));

  const fs::path null = At("null"), full = At("full");
  if (!testing::MakeDeviceNode(null, testing::MemoryDevice::Null) ||
      !testing::MakeDeviceNode(full, testing::MemoryDevice::Full))
    GTEST_SKIP() << "device nodes cannot be made here";
  EXPECT_TRUE(ReplaceFileBytes(U16(null), "discarded"));
  EXPECT_FALSE(ReplaceFileBytes(U16(full), "no room"));
  FileReplacement pieces;
  ASSERT_TRUE(pieces.Open(U16(full)));
  pieces.Write("no room");
  EXPECT_FALSE(pieces.Commit());
  EXPECT_TRUE(S_ISCHR(ModeOf(null)));
  EXPECT_TRUE(S_ISCHR(ModeOf(full)));
  EXPECT_EQ(Entries(dir_.path()), (std::set<std::string>{"pipe", "null", "full"}));
}

TEST_F(SafeReplaceTest, FoldersAreRefused) {
  fs::create_directory(At("folder"));
  fs::create_directory_symlink(At("folder"), At("link"));
  for (const char* name : {"folder", "link", "folder/", "."}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ReplaceFileBytes(U16(At(name)), "x"));
  }
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(At("folder"))));
  EXPECT_TRUE(fs::is_empty(At("folder")));
}

// given a link planted at the name the temporary file once had, then the file it
// points to is left alone, and the temporary file is a new, unique, private one.
TEST_F(SafeReplaceTest, TheTemporaryFileIsNewAndUnique) {
  const fs::path target = At("motor.lad"), victim = At("victim");
  WriteBytes(U16(victim), "keep me");
  fs::create_symlink(victim, At("motor.lad.tavrin-tmp"));

  FileReplacement first, second;
  ASSERT_TRUE(first.Open(U16(target)));
  ASSERT_TRUE(second.Open(U16(target)));
  std::set<std::string> temporaries;
  for (const std::string& name : Entries(dir_.path())) {
    if (name == "victim" || name == "motor.lad.tavrin-tmp") continue;
    temporaries.insert(name);
    EXPECT_TRUE(S_ISREG(ModeOf(At(name)))) << name;
    EXPECT_LE(name.size(), 32u) << name;
  }
  EXPECT_EQ(temporaries.size(), 2u);
  first.Write("first");
  second.Write("second");
  ASSERT_TRUE(first.Commit());
  ASSERT_TRUE(second.Commit());
  EXPECT_EQ(ReadBytes(U16(target)), "second");
  EXPECT_EQ(ReadBytes(U16(victim)), "keep me");
  EXPECT_EQ(Entries(dir_.path()),
            (std::set<std::string>{"motor.lad", "victim", "motor.lad.tavrin-tmp"}));
}

TEST_F(SafeReplaceTest, EveryFailureRemovesTheTemporaryFile) {
  const fs::path target = At("motor.lad");
  WriteBytes(U16(target), "old");
  {
    FileReplacement abandoned;  // destroyed without Commit
    ASSERT_TRUE(abandoned.Open(U16(target)));
    abandoned.Write("new");
  }
  EXPECT_EQ(Entries(dir_.path()), std::set<std::string>{"motor.lad"});
  EXPECT_EQ(ReadBytes(U16(target)), "old");

  // The rename fails: the target became a folder in the meantime.
  FileReplacement renamed;
  ASSERT_TRUE(renamed.Open(U16(target)));
  renamed.Write("new");
  fs::remove(target);
  fs::create_directory(target);
  EXPECT_FALSE(renamed.Commit());
  EXPECT_EQ(Entries(dir_.path()), std::set<std::string>{"motor.lad"});
  fs::remove(target);

  // A write fails halfway: the file size limit stops it (a full disk does the same).
  WriteBytes(U16(target), "old");
  const int code = testing::RunInChildProcess([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    return ReplaceFileBytes(U16(target), std::string(5000, 'x')) ? 1 : 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadBytes(U16(target)), "old");
  EXPECT_EQ(Entries(dir_.path()), std::set<std::string>{"motor.lad"});
}

TEST_F(SafeReplaceTest, NamesUpToTheSystemLimitSave) {
  const long limit = ::pathconf(dir_.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 8);
  for (long length : {limit - 10, limit - 1, limit}) {
    const fs::path target = At(std::string(static_cast<size_t>(length) - 4, 'n') + ".lad");
    EXPECT_TRUE(ReplaceFileBytes(U16(target), "saved")) << length;
    EXPECT_EQ(ReadBytes(U16(target)), "saved") << length;
  }
  EXPECT_FALSE(ReplaceFileBytes(U16(At(std::string(static_cast<size_t>(limit) + 1, 'n'))), "x"));
  EXPECT_EQ(Entries(dir_.path()).size(), 3u);
}

TEST_F(SafeReplaceTest, AReplacedFileKeepsItsPermissionBits) {
  for (mode_t mode : {0600, 0640, 0604, 0755, 0666}) {
    SCOPED_TRACE(mode);
    const fs::path target = At("kept");
    WriteBytes(U16(target), "old");
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    ASSERT_TRUE(ReplaceFileBytes(U16(target), "new"));
    EXPECT_EQ(ModeOf(target) & 07777, mode);
    EXPECT_EQ(ReadBytes(U16(target)), "new");
  }
  // A new file is made as any program makes one: 0666 less the umask.
  const mode_t mask = ::umask(027);
  ASSERT_TRUE(ReplaceFileBytes(U16(At("new")), "new"));
  ::umask(mask);
  EXPECT_EQ(ModeOf(At("new")) & 07777, 0640u);
}

TEST_F(SafeReplaceTest, SavingThroughALinkReplacesTheFileItNames) {
  fs::create_directory(At("real"));
  const fs::path file = At("real/motor.lad");
  WriteBytes(U16(file), "old");
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  fs::create_symlink(file, At("absolute"));
  fs::create_symlink("real/motor.lad", At("relative"));
  fs::create_symlink("relative", At("chain"));
  for (const char* link : {"absolute", "relative", "chain"}) {
    SCOPED_TRACE(link);
    ASSERT_TRUE(ReplaceFileBytes(U16(At(link)), link));
    EXPECT_TRUE(fs::is_symlink(At(link)));
    EXPECT_EQ(ReadBytes(U16(file)), link);
    EXPECT_EQ(ModeOf(file) & 07777, 0600u);
  }
  EXPECT_EQ(Entries(At("real")), std::set<std::string>{"motor.lad"});

  // A link to a file not made yet makes that file; a loop of links is refused.
  fs::create_symlink("real/later.lad", At("dangling"));
  ASSERT_TRUE(ReplaceFileBytes(U16(At("dangling")), "later"));
  EXPECT_TRUE(fs::is_symlink(At("dangling")));
  EXPECT_EQ(ReadBytes(U16(At("real/later.lad"))), "later");
  fs::create_symlink("loop2", At("loop1"));
  fs::create_symlink("loop1", At("loop2"));
  EXPECT_FALSE(ReplaceFileBytes(U16(At("loop1")), "x"));
}

// given a read-only file in a folder the user may write, then a normal user's save
// is refused and the file stays as it was (root may write any file, so the piece
// runs as a normal user).
TEST_F(SafeReplaceTest, AFileTheUserMayNotWriteIsRefused) {
  testing::GiveToNormalUser(dir_.path());
  const fs::path target = At("readonly.lad"), link = At("link.lad");
  const int code = testing::RunAsNormalUser([&] {
    WriteBytes(U16(target), "old");
    if (::chmod(target.c_str(), 0444) != 0 || ::symlink(target.c_str(), link.c_str()) != 0)
      return 2;
    if (ReplaceFileBytes(U16(target), "new") || ReplaceFileBytes(U16(link), "new")) return 3;
    FileReplacement pieces;
    if (pieces.Open(U16(target))) return 4;
    return ReadBytes(U16(target)) == "old" ? 0 : 5;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Entries(dir_.path()), (std::set<std::string>{"readonly.lad", "link.lad"}));
}

TEST_F(SafeReplaceTest, RootReplacingAUsersFileLeavesItTheirs) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can replace another user's file";
  const fs::path target = At("theirs.lad");
  WriteBytes(U16(target), "old");
  ASSERT_EQ(::chown(target.c_str(), testing::kNormalUserId, testing::kNormalUserId), 0);
  ASSERT_TRUE(ReplaceFileBytes(U16(target), "new"));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, testing::kNormalUserId);
  EXPECT_EQ(st.st_gid, testing::kNormalUserId);
}

}  // namespace
}  // namespace tavrin
