// How a save replaces its target: regular files by an exclusive temporary file and
// a rename that keeps permissions and links; devices and FIFOs written in place;
// folders and files the user may not write refused; nothing left behind on failure,
// nor when the save is killed; links planted in shared sticky folders not followed;
// a writable file in a folder the user may not change written in place.

#include "base/safe_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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

// Saves use named temporary files for the life of the object.
class NamedTemporaryFiles {
 public:
  NamedTemporaryFiles() { SetUnnamedTemporaryFilesForTesting(false); }
  ~NamedTemporaryFiles() { SetUnnamedTemporaryFilesForTesting(true); }
};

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
// points to is left alone, and a named temporary file is a new, unique, private one.
TEST_F(SafeReplaceTest, TheTemporaryFileIsNewAndUnique) {
  NamedTemporaryFiles named;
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

// The owner and the group are each kept, whichever of them is root's: a user id
// apart from the group id shows an owner or a group taken from the wrong field.
TEST_F(SafeReplaceTest, RootReplacingAUsersFileLeavesItTheirs) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can replace another user's file";
  constexpr uid_t kUser = testing::kNormalUserId;
  constexpr gid_t kGroup = 4321;  // no group of the user's: any id will do for root
  const struct {
    const char* label;
    uid_t owner;
    gid_t group;
  } cases[] = {
      {"the user's own group", kUser, kUser},
      {"another group", kUser, kGroup},
      {"root's file in another group", 0, kGroup},
      {"the user's file in root's group", kUser, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path target = At("theirs.lad");
    WriteBytes(U16(target), "old");
    ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
    ASSERT_TRUE(ReplaceFileBytes(U16(target), "new"));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.owner);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(ReadBytes(U16(target)), "new");
  }
}

// given a link in a shared folder such as /tmp (sticky, writable by all), then a
// save follows it only when it is the user's own or the folder owner's, as the
// system itself follows links there; another user's link is refused and the file it
// names is left alone.
TEST_F(SafeReplaceTest, ALinkPlantedInASharedStickyFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user (lchown)";
  constexpr uid_t kRoot = 0, kOther = testing::kNormalUserId;
  const struct {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool followed;
  } cases[] = {
      {"another user's link in a shared sticky folder", 01777, kRoot, kOther, false},
      {"the user's own link", 01777, kRoot, kRoot, true},
      {"the folder owner's link", 01777, kOther, kOther, true},
      {"the user's link in another user's sticky folder", 01777, kOther, kRoot, true},
      {"a sticky folder that not all may write", 01775, kRoot, kOther, true},
      {"a shared folder that is not sticky", 0777, kRoot, kOther, true},
  };
  const fs::path victim = At("victim");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path shared = At("shared");
    fs::remove_all(shared);
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    WriteBytes(U16(victim), "root's own");
    ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
    const fs::path link = shared / "out.c";
    fs::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

    EXPECT_EQ(ReplaceFileBytes(U16(link), "replaced"), c.followed);
    EXPECT_EQ(ReadBytes(U16(victim)), c.followed ? "replaced" : "root's own");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Entries(shared), std::set<std::string>{"out.c"});
    // The same link reached through the user's own link is refused just the same.
    fs::create_symlink(link, At("chain"));
    EXPECT_EQ(ReplaceFileBytes(U16(At("chain")), "chained"), c.followed);
    fs::remove(At("chain"));
  }
}

// given a link in a shared sticky folder or in a folder of another user, whether
// it is the file's own name or a folder on the way to it, then a save and the
// making of folders follow it only when it is the user's own, root's, or (in a
// sticky folder) the folder owner's; refused, nothing reaches the folder or the
// file it names.
TEST_F(SafeReplaceTest, LinksOnTheWayToAFileFollowTheSameRule) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user (lchown)";
  constexpr uid_t kRoot = 0, kOther = testing::kNormalUserId;
  const struct {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool toFolder;  // the link names a folder the file is written in
    bool followed;
  } cases[] = {
      {"another user's link to a folder in a shared sticky folder", 01777, kRoot, kOther, true,
       false},
      {"the user's own link to a folder there", 01777, kRoot, kRoot, true, true},
      {"another user's link to a folder in their own folder", 0755, kOther, kOther, true, false},
      {"another user's link to the file in their own folder", 0755, kOther, kOther, false, false},
      {"root's link in another user's folder", 0755, kOther, kRoot, true, true},
      {"another user's link in the user's own folder", 0777, kRoot, kOther, true, true},
  };
  const fs::path secret = At("secret"), victim = At("secret/victim");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(secret);
    fs::create_directory(secret);
    ASSERT_EQ(::chmod(secret.c_str(), 0700), 0);
    WriteBytes(U16(victim), "root's own");
    const fs::path folder = At("folder");
    fs::remove_all(folder);
    fs::create_directory(folder);
    const fs::path link = folder / "out";
    fs::create_symlink(c.toFolder ? secret : victim, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);

    const fs::path written = c.toFolder ? link / "victim" : link;
    EXPECT_EQ(ReplaceFileBytes(U16(written), "replaced"), c.followed);
    EXPECT_EQ(ReadBytes(U16(victim)), c.followed ? "replaced" : "root's own");
    // Through a chain: the user's own link to the planted one.
    fs::remove(At("chain"));
    fs::create_symlink(written, At("chain"));
    EXPECT_EQ(ReplaceFileBytes(U16(At("chain")), "chained"), c.followed);
    if (c.toFolder) {
      EXPECT_EQ(MakeFolders(U16(link / "made" / "deeper")), c.followed);
      EXPECT_EQ(fs::is_directory(secret / "made" / "deeper"), c.followed);
    }
    EXPECT_TRUE(fs::is_symlink(link));
  }
  fs::remove(At("chain"));
}

// given folders to make, then MakeFolders makes every missing one, takes one that
// is there, and refuses a file in the way.
TEST_F(SafeReplaceTest, MakeFoldersMakesWhatIsMissing) {
  WriteBytes(U16(At("file")), "x");
  const struct {
    const char* path;
    bool made;
  } cases[] = {
      {"a/b/c", true}, {"a/b", true}, {"a/./b/../b/d", true}, {"file/sub", false}, {"file", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(MakeFolders(U16(At(c.path))), c.made);
    EXPECT_EQ(fs::is_directory(At(c.path)), c.made);
  }
}

// True when the folder |dir| makes files with no name (O_TMPFILE).
bool MakesUnnamedFiles(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// given a save killed (kill -9) after it wrote part of its content, then the
// folder holds the old file alone: the new content had no name yet.
TEST_F(SafeReplaceTest, ASaveKilledMidwayLeavesNothingBehind) {
  if (!MakesUnnamedFiles(dir_.path()))
    GTEST_SKIP() << "the file system of the test folder makes no unnamed files";
  const fs::path target = At("motor.lad");
  WriteBytes(U16(target), "old");
  for (const char* name : {"motor.lad", "new.lad"}) {
    SCOPED_TRACE(name);
    const int code = testing::RunInChildProcess([&] {
      FileReplacement file;
      if (!file.Open(U16(At(name)))) return 2;
      file.Write(std::string(100000, 'x'));
      ::raise(SIGKILL);
      return 3;
    });
    EXPECT_EQ(code, -1);  // killed
    EXPECT_EQ(Entries(dir_.path()), std::set<std::string>{"motor.lad"});
    EXPECT_EQ(ReadBytes(U16(target)), "old");
  }
}

// given a file system with unnamed files, then nothing shows in the folder while a
// save runs; without them (as the seam makes it), a named temporary file stands
// beside the target until the save is done. Either way the result is the same.
TEST_F(SafeReplaceTest, WithoutUnnamedFilesASaveUsesANamedTemporaryFile) {
  const bool unnamedHere = MakesUnnamedFiles(dir_.path());
  for (const bool unnamed : {true, false}) {
    if (unnamed && !unnamedHere) continue;
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    std::optional<NamedTemporaryFiles> named;
    if (!unnamed) named.emplace();
    const fs::path target = At("motor.lad");
    WriteBytes(U16(target), "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    FileReplacement file;
    ASSERT_TRUE(file.Open(U16(target)));
    file.Write("new");
    EXPECT_EQ(Entries(dir_.path()).size(), unnamed ? 1u : 2u);
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadBytes(U16(target)), "new");
    EXPECT_EQ(ModeOf(target) & 07777, 0640u);
    const mode_t mask = ::umask(027);
    EXPECT_TRUE(ReplaceFileBytes(U16(At("fresh.lad")), "fresh"));
    ::umask(mask);
    EXPECT_EQ(ModeOf(At("fresh.lad")) & 07777, 0640u);
    EXPECT_EQ(Entries(dir_.path()), (std::set<std::string>{"motor.lad", "fresh.lad"}));
    fs::remove(At("fresh.lad"));
  }
}

// given no /proc (a bare chroot or container), through which an unnamed file gets
// its name, then the save uses a named temporary file and still succeeds.
TEST_F(SafeReplaceTest, WithoutProcASaveUsesANamedTemporaryFile) {
  const fs::path target = At("motor.lad");
  WriteBytes(U16(target), "old");
  constexpr int kCannotHideProc = 77;
  const int code = testing::RunInChildProcess([&] {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
      return kCannotHideProc;
    FileReplacement file;
    if (!file.Open(U16(target))) return 1;
    file.Write("new");
    if (Entries(dir_.path()).size() != 2) return 2;
    return file.Commit() ? 0 : 3;
  });
  if (code == kCannotHideProc)
    GTEST_SKIP() << "/proc cannot be hidden here (needs root, or mount namespaces)";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadBytes(U16(target)), "new");
  EXPECT_EQ(Entries(dir_.path()), std::set<std::string>{"motor.lad"});
}

// given a file the user may write in a folder they may not change (another user's
// folder, or another user's file in a shared sticky folder), then the save writes
// the file itself once the content is complete: the same file, its owner and mode,
// nothing else in the folder, and no tail of the longer old content. A file they
// may not write, or a new file where they may not make one, is still refused.
TEST_F(SafeReplaceTest, AWritableFileInAFolderTheUserMayNotChangeIsWrittenInPlace) {
  const bool root = ::geteuid() == 0;
  testing::GiveToNormalUser(dir_.path());
  const fs::path closed = At("closed"), sticky = At("sticky");
  fs::create_directory(closed);
  fs::create_directory(sticky);
  const std::string longOld = "old content, longer than any new one";
  for (const fs::path& folder : {closed, sticky}) {
    WriteBytes(U16(folder / "shared.lad"), longOld);
    WriteBytes(U16(folder / "readonly.lad"), "old");
    ASSERT_EQ(::chmod((folder / "shared.lad").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((folder / "readonly.lad").c_str(), 0444), 0);
  }
  // Not root, the folder is the user's own but closed to writing; as root it is
  // root's, and the normal user may not write it.
  ASSERT_EQ(::chmod(closed.c_str(), root ? 0755 : 0555), 0);
  ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
  struct stat before {};
  ASSERT_EQ(::stat((closed / "shared.lad").c_str(), &before), 0);

  const int code = testing::RunAsNormalUser([&] {
    if (!ReplaceFileBytes(U16(closed / "shared.lad"), "new")) return 2;
    if (ReadBytes(U16(closed / "shared.lad")) != "new") return 8;
    FileReplacement pieces;
    if (!pieces.Open(U16(closed / "shared.lad"))) return 3;
    pieces.Write("new ");
    pieces.Write("in pieces");
    if (!pieces.Commit()) return 4;
    if (ReplaceFileBytes(U16(closed / "readonly.lad"), "new")) return 5;
    if (ReplaceFileBytes(U16(closed / "other.lad"), "new")) return 6;
    // Only another user's file in a sticky folder refuses the rename.
    if (root && !ReplaceFileBytes(U16(sticky / "shared.lad"), "new")) return 7;
    return 0;
  });
  ::chmod(closed.c_str(), 0755);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadBytes(U16(closed / "shared.lad")), "new in pieces");
  EXPECT_EQ(ReadBytes(U16(closed / "readonly.lad")), "old");
  struct stat after {};
  ASSERT_EQ(::stat((closed / "shared.lad").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_mode & 07777, 0666u);
  EXPECT_EQ(Entries(closed), (std::set<std::string>{"shared.lad", "readonly.lad"}));
  if (root) {
    EXPECT_EQ(ReadBytes(U16(sticky / "shared.lad")), "new");
    EXPECT_EQ(Entries(sticky), (std::set<std::string>{"shared.lad", "readonly.lad"}));
  }
}

}  // namespace
}  // namespace tavrin
