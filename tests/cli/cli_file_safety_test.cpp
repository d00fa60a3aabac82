// tavrin-cli on files that are not plain regular files: devices and FIFOs as
// outputs and inputs, standard output that cannot be written, and file names that
// are not UTF-8. Every device here is a node made for the test in its own folder.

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
#include <vector>

#include "base/native_path.h"
#include "base/text.h"
#include "cli_harness.h"
#include "model/program_file.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

namespace fs = std::filesystem;

const std::string kConvertFailed = "変換結果の保存中に異常が発生しました。\n";

class CliFileSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::u16string> end = {u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"};
    ASSERT_TRUE(SaveProgram(DrawProgram({{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M010"}, end}),
                            U16(program_)));
  }
  fs::path At(const std::string& name) const { return dir_.path() / name; }
  static std::u16string U16(const fs::path& path) { return PathText(path.string()); }
  // Makes the private null and full devices; false when this system forbids it.
  bool MakeDevices() {
    return MakeDeviceNode(null_, MemoryDevice::Null) && MakeDeviceNode(full_, MemoryDevice::Full);
  }

  TempDir dir_;
  const fs::path program_ = At("relay.lad");
  const fs::path null_ = At("null"), full_ = At("full");
};

bool IsCharDevice(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

TEST_F(CliFileSafetyTest, OutputsOntoDevicesAreWrittenNotReplaced) {
  if (!MakeDevices()) GTEST_SKIP() << "device nodes cannot be made here";
  const std::string program = program_.string(), null = null_.string(), full = full_.string();
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {{"convert", program, "--lang", "c", "-o", null}, 0, "変換しました。\n", ""},
      {{"convert", program, "--lang", "z80", "-o", full}, 2, "", kConvertFailed},
      {{"conditions", "--defaults", "-o", null}, 0, "現在の変換条件を保存しました。\n", ""},
      {{"conditions", "--defaults", "-o", full},
       2,
       "",
       "現在の変換条件保存中に異常が発生しました。\n"
       "（保存先にあったファイルは、元のまま残っています。）\n"},
      {{"simulate", program, "--scans", "3", "--vcd", null},
       0,
       "scan M010\n   1    0\n   2    0\n   3    0\n",
       ""},
      {{"simulate", program, "--scans", "3", "--vcd", full},
       2,
       "scan M010\n   1    0\n   2    0\n   3    0\n",
       "tavrin-cli: cannot write " + full + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.ExitCode, c.exitCode);
    EXPECT_EQ(run.Out, c.out);
    EXPECT_EQ(run.Err, c.err);
    EXPECT_TRUE(IsCharDevice(null_));
    EXPECT_TRUE(IsCharDevice(full_));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 3);
}

TEST_F(CliFileSafetyTest, AConversionIntoAFifoReachesItsReader) {
  const fs::path fifo = At("fifo");
  ASSERT_TRUE(MakeFifo(fifo));
  std::string received;
  std::thread reader([&] {
    std::ifstream in(fifo, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  const CliRun run = RunCli({"convert", program_.string(), "--lang", "il", "-o", fifo.string()});
  reader.join();
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  ASSERT_EQ(
      RunCli({"convert", program_.string(), "--lang", "il", "-o", At("file.il").string()}).ExitCode,
      0);
  EXPECT_EQ(received, ReadBytes(U16(At("file.il"))));
  EXPECT_FALSE(received.empty());
}

// given a FIFO without a writer, a device and an over-large file as inputs, then
// each is refused at once with a message and exit 2, without reading from it.
// given links another user planted in a shared sticky folder (to a folder only
// root may enter), or in a folder of their own made there in advance (named as
// the output will be), then no output goes through them: the command exits 2 and
// the folder and the file they name stay as they were.
TEST_F(CliFileSafetyTest, OutputsGoThroughNoLinkAnotherUserPlanted) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user (lchown)";
  const uid_t other = kNormalUserId;
  WriteBytes(U16(At("relay.ltest")),
             "property 出ない: never M010\ncase 出る\n  scans 2\n  expect M010 at 1\n");
  const std::string program = program_.string(), tests = At("relay.ltest").string();
  const fs::path secret = At("secret"), shared = At("stk");
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* planted;    // the link, under the shared folder
    const char* ownFolder;  // a folder of the other user it stands in, or nothing
    bool toFolder;          // the link names the secret folder, else the file in it
  } cases[] = {
      {"prove --cex", {"prove", program, tests, "--cex", "stk/cex"}, "cex", nullptr, true},
      {"test --vcd", {"test", program, tests, "--vcd", "stk/vcd/deeper"}, "vcd", nullptr, true},
      {"convert -o", {"convert", program, "-o", "stk/dir/out.c"}, "dir", nullptr, true},
      {"prove --cex into their folder",
       {"prove", program, tests, "--cex", "stk/own"},
       "own/001_出ない.ltest",
       "own",
       false},
      {"test --vcd into their folder",
       {"test", program, tests, "--vcd", "stk/own"},
       "own/001_出る.vcd",
       "own",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(secret);
    fs::remove_all(shared);
    fs::create_directory(secret);
    ASSERT_EQ(::chmod(secret.c_str(), 0700), 0);
    WriteBytes(U16(secret / "victim"), "root's own");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    if (c.ownFolder) {
      fs::create_directory(shared / c.ownFolder);
      ASSERT_EQ(::chown((shared / c.ownFolder).c_str(), other, other), 0);
    }
    const fs::path link = shared / c.planted;
    fs::create_symlink(c.toFolder ? secret : secret / "victim", link);
    ASSERT_EQ(::lchown(link.c_str(), other, other), 0);

    std::vector<std::string> args = c.args;
    for (std::string& arg : args)
      if (arg.starts_with("stk/")) arg = (dir_.path() / arg).string();
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.ExitCode, 2) << run.Out << run.Err;
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(secret))
      names.insert(entry.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"victim"});
    EXPECT_EQ(ReadBytes(U16(secret / "victim")), "root's own");
  }
}

TEST_F(CliFileSafetyTest, InputsMustBeRegularFilesOfASensibleSize) {
  const fs::path fifo = At("fifo"), zero = At("zero"), big = At("big.lad"), bigCdt = At("big.cdt");
  ASSERT_TRUE(MakeFifo(fifo));
  WriteBytes(U16(big), "");
  fs::resize_file(big, kMaxProgramFileBytes + 1);
  WriteBytes(U16(bigCdt), "");
  fs::resize_file(bigCdt, (size_t{1} << 20) + 1);
  std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"check", fifo.string()}, fifo.string() + ": not a regular file"},
      {{"expand", fifo.string()}, fifo.string() + ": not a regular file"},
      {{"simulate", fifo.string(), "--scans", "1"}, fifo.string() + ": not a regular file"},
      {{"convert", program_.string(), "--conditions", fifo.string(), "-o", At("o").string()},
       fifo.string() + ": not a regular file"},
      {{"check", big.string()},
       big.string() + ": larger than such a file can be (" + std::to_string(kMaxProgramFileBytes) +
           " bytes at most)"},
      {{"expand", program_.string(), "--conditions", bigCdt.string()},
       bigCdt.string() + ": larger than such a file can be (1048576 bytes at most)"},
  };
  if (MakeDeviceNode(zero, MemoryDevice::Zero))
    cases.push_back({{"check", zero.string()}, zero.string() + ": not a regular file"});
  for (const auto& [args, problem] : cases) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "tavrin-cli: " + problem + "\n");
  }
  EXPECT_FALSE(fs::exists(At("o")));
}

std::vector<std::vector<std::string>> PrintingCommands(const std::string& program,
                                                       const std::string& out) {
  return {
      {"check", program},
      {"expand", program},
      {"simulate", program, "--scans", "5000"},
      {"simulate", program, "--scans", "3", "--format", "json"},
      {"convert", program, "-o", out},
      {"--help"},
      {"--version"},
  };
}

TEST_F(CliFileSafetyTest, AFailedWriteToStandardOutputExits2) {
  if (!MakeDevices()) GTEST_SKIP() << "device nodes cannot be made here";
  for (const auto& args : PrintingCommands(program_.string(), At("out.asm").string())) {
    SCOPED_TRACE(args[0]);
    const CliRun full = RunCliWithStdout(args, full_.string());
    EXPECT_EQ(full.ExitCode, 2);
    EXPECT_EQ(full.Err, "tavrin-cli: cannot write standard output\n");
    const CliRun null = RunCliWithStdout(args, null_.string());
    EXPECT_EQ(null.ExitCode, 0);
    EXPECT_EQ(null.Err, "");
  }
}

// The same without a device node, for a user who may not make one: standard output
// is appended to a file already as large as the file size limit allows.
TEST_F(CliFileSafetyTest, StandardOutputStoppedByTheFileSizeLimitExits2) {
  const fs::path out = At("stdout");
  for (const auto& args : PrintingCommands(program_.string(), At("out.asm").string())) {
    SCOPED_TRACE(args[0]);
    constexpr rlim_t kLimit = 1 << 16;
    WriteBytes(U16(out), std::string(kLimit, '.'));
    const int code = RunInChildProcess([&] {
      // Ignored, the signal stays ignored in the tool; its write then fails with EFBIG.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{kLimit, kLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
      const CliRun run = RunCliWithStdout(args, out.string());
      if (run.Err != "tavrin-cli: cannot write standard output\n") return 11;
      return run.ExitCode;
    });
    EXPECT_EQ(code, 2);
  }
}

TEST_F(CliFileSafetyTest, PathsThatAreNotUtf8NameTheFilesGiven) {
  const fs::path program = At("relay\xFF.lad"), output = At("out\xFF\xFE.c"),
                 backslash = At("a\\b.c");
  fs::copy_file(program_, program);
  for (const fs::path& out : {output, backslash}) {
    SCOPED_TRACE(out.string());
    const CliRun run = RunCli({"convert", program.string(), "--lang", "c", "-o", out.string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_TRUE(fs::is_regular_file(out));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 4);
}

}  // namespace
}  // namespace tavrin::testing
