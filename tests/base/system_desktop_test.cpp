// The system's desktop over stand-in openers and editors: shell scripts on a search
// path of their own that note their arguments and the startup notice they were
// given. File names reach them as the system's bytes.

#include "base/system_desktop.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "base/native_path.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

using testing::ScopedEnv;

class SystemDesktopTest : public ::testing::Test {
 protected:
  SystemDesktopTest() : path_("PATH", (dir_.path() / "bin").string()) {
    fs::create_directories(dir_.path() / "bin");
  }
  // A program |name| in |folder| (the search path's by default) that notes its
  // arguments in name.log and ends with |exitCode|, after |extra|.
  fs::path Script(const std::string& name, int exitCode, const std::string& extra = "",
                  const std::string& folder = "bin") {
    const fs::path file = dir_.path() / folder / name;
    fs::create_directories(file.parent_path());
    WriteBytes(PathText(file.string()), "#!/bin/sh\necho \"$DESKTOP_STARTUP_ID $*\" > \"" +
                                            (dir_.path() / (name + ".log")).string() + "\"\n" +
                                            extra + "exit " + std::to_string(exitCode) + "\n");
    ::chmod(file.c_str(), 0700);
    return file;
  }
  // What |name| noted; a started program runs on its own, so this waits for it.
  std::string Log(const std::string& name) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string log;
    while ((log = ReadBytes(PathText((dir_.path() / (name + ".log")).string()))).empty() &&
           std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return log;
  }
  std::u16string In(const std::string& name) const {
    return PathText((dir_.path() / name).string());
  }

  TempDir dir_;
  ScopedEnv path_;
  SystemDesktop desktop_;
};

TEST_F(SystemDesktopTest, TheOpenerDecidesWhetherAHandlerExists) {
  EXPECT_FALSE(desktop_.OpenWithHandler(u"/tmp/a.il", false, {}));  // no opener at all
  Script("gio", 0);
  EXPECT_TRUE(desktop_.OpenWithHandler(u"/tmp/a.il", false, {}));
  EXPECT_NE(Log("gio").find("_TIME0 open /tmp/a.il"), std::string::npos) << Log("gio");
  Script("xdg-open", 3);  // preferred when present: it says it found nothing
  EXPECT_FALSE(desktop_.OpenWithHandler(u"https://example.org/", true, {}));
  EXPECT_EQ(Log("xdg-open"), " https://example.org/\n");  // the focus is not held back
}

// given an opener still running when the wait is over (it started the application
// in front of itself), then the file counts as opened.
TEST_F(SystemDesktopTest, AnOpenerStillRunningHasOpenedTheFile) {
  Script("xdg-open", 4, "exec /bin/sleep 5\n");
  EXPECT_TRUE(desktop_.OpenWithHandler(u"/tmp/a.il", true, {}));
  EXPECT_EQ(Log("xdg-open"), " /tmp/a.il\n");
}

TEST_F(SystemDesktopTest, ProgramsStartFromArgumentLists) {
  Script("gedit", 0);
  const std::u16string gedit = desktop_.FindProgram(u"gedit");
  EXPECT_EQ(gedit, In("bin/gedit"));
  EXPECT_EQ(desktop_.FindProgram(gedit), gedit);
  EXPECT_EQ(desktop_.FindProgram(u"no-such-editor"), u"");
  EXPECT_EQ(desktop_.FindProgram(In("gedit.log")), u"");  // not executable
  EXPECT_EQ(desktop_.FindProgram(In("bin")), u"");        // a folder
  EXPECT_TRUE(desktop_.StartProgram(gedit, {u"--new-window", u"/tmp/a b;c.txt"}, false));
  EXPECT_NE(Log("gedit").find("_TIME0 --new-window /tmp/a b;c.txt"), std::string::npos);
  EXPECT_FALSE(desktop_.StartProgram(In("bin/missing"), {}, true));
  EXPECT_EQ(desktop_.Environment("PATH"), In("bin"));
}

// given names holding a byte that is not UTF-8 (a file, a program's folder, an
// editor setting), then the programs get those very bytes.
TEST_F(SystemDesktopTest, NamesThatAreNotUtf8PassAsTheirBytes) {
  const std::string file = "/tmp/a\xFF b.txt";
  Script("gedit", 0);
  Script("xdg-open", 0);
  EXPECT_TRUE(desktop_.StartProgram(desktop_.FindProgram(u"gedit"), {PathText(file)}, false));
  EXPECT_NE(Log("gedit").find("_TIME0 " + file + "\n"), std::string::npos) << Log("gedit");
  EXPECT_TRUE(desktop_.OpenWithHandler(PathText(file), true, {}));
  EXPECT_EQ(Log("xdg-open"), " " + file + "\n");

  const fs::path kate = Script("kate", 0, "", "b\xFFin");
  const ScopedEnv path("PATH", kate.parent_path().string());
  EXPECT_EQ(NativePath(desktop_.FindProgram(u"kate")), kate.string());
  EXPECT_TRUE(desktop_.StartProgram(desktop_.FindProgram(u"kate"), {PathText(file)}, true));
  EXPECT_EQ(Log("kate"), " " + file + "\n");
  const ScopedEnv visual("VISUAL", "kate --file=\xFF");
  EXPECT_EQ(NativePath(desktop_.Environment("VISUAL")), "kate --file=\xFF");
}

}  // namespace
}  // namespace tavrin
