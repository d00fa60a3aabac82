#include "base/system_desktop.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "base/native_path.h"

extern char** environ;

namespace tavrin {
namespace {

// What one start needs, made before fork(): a child of a process with threads
// may only call what is safe in a signal handler, so it allocates nothing.
class Launch {
 public:
  Launch(const std::string& program, const std::vector<std::string>& arguments, bool takeFocus)
      : program_(program) {
    words_.push_back(program);
    words_.insert(words_.end(), arguments.begin(), arguments.end());
    for (std::string& word : words_) argv_.push_back(word.data());
    argv_.push_back(nullptr);
    // A startup notification whose time is 0 asks the window manager not to give the
    // new window the focus; a window manager without focus-stealing prevention may
    // still give it.
    static int launches = 0;
    const std::string notice = "DESKTOP_STARTUP_ID=tavrin-" + std::to_string(::getpid()) + "-" +
                               std::to_string(++launches) + "_TIME0";
    for (char** entry = environ; entry && *entry; ++entry)
      if (takeFocus || !std::string_view(*entry).starts_with("DESKTOP_STARTUP_ID="))
        variables_.emplace_back(*entry);
    if (!takeFocus) variables_.push_back(notice);
    for (std::string& variable : variables_) envp_.push_back(variable.data());
    envp_.push_back(nullptr);
    nullFd_ = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  }
  ~Launch() {
    if (nullFd_ >= 0) ::close(nullFd_);
  }

  // In the child: the program in place of the process, its output discarded.
  // Returns only when it cannot run (errno says why).
  void Exec() const {
    if (nullFd_ >= 0) {
      ::dup2(nullFd_, STDOUT_FILENO);
      ::dup2(nullFd_, STDERR_FILENO);
    }
    ::execve(program_.c_str(), argv_.data(), envp_.data());
  }

 private:
  std::string program_;
  std::vector<std::string> words_, variables_;
  std::vector<char*> argv_, envp_;
  int nullFd_ = -1;
};

// Waits for the child |pid|; its exit status, or -1 when it did not exit normally.
int ExitStatus(pid_t pid) {
  int status = 0;
  pid_t done;
  while ((done = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  return done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr int kCannotRun = 127;

long long NowMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

SystemDesktop::~SystemDesktop() {
  // A watcher still at work ends on its own; its report then goes nowhere.
  for (const LateOpener& opener : openers_) ::close(opener.Report);
}

// What the watcher writes on its pipe: the first byte by kOpenerWaitMs, the second
// (only after a "still running" first) when the opener has ended, by kOpenerLateMs.
namespace {
constexpr char kOpened = '0';
constexpr char kFailed = '1';
constexpr char kStillRunning = 'r';
}  // namespace

bool SystemDesktop::OpenWithHandler(const std::u16string& target, bool takeFocus,
                                    std::function<void()> failedLater) {
  std::u16string opener = FindProgram(u"xdg-open");
  std::vector<std::string> arguments{NativePath(target)};
  if (opener.empty()) {
    opener = FindProgram(u"gio");
    arguments.insert(arguments.begin(), "open");
  }
  if (opener.empty()) return false;
  const Launch launch(NativePath(opener), arguments, takeFocus);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  // The opener ends at once with a failure when no application takes the file; one
  // still running is trying the applications it knows, which takes seconds, and may
  // give up later. A child of ours waits for it and says on the pipe how it went.
  const pid_t watcher = ::fork();
  if (watcher < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (watcher == 0) {
    ::close(report[0]);
    const pid_t opening = ::fork();
    if (opening < 0) ::_exit(1);
    if (opening == 0) {
      ::setsid();
      launch.Exec();
      ::_exit(kCannotRun);
    }
    const long long start = NowMs();
    bool saidRunning = false;
    int status = 0;
    while (NowMs() < start + kOpenerLateMs) {
      if (!saidRunning && NowMs() >= start + kOpenerWaitMs) {
        if (::write(report[1], &kStillRunning, 1) != 1) ::_exit(0);
        saidRunning = true;
      }
      const pid_t done = ::waitpid(opening, &status, WNOHANG);
      if (done == opening || (done < 0 && errno != EINTR)) {
        const char said =
            done == opening && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kOpened : kFailed;
        [[maybe_unused]] const ssize_t n = ::write(report[1], &said, 1);
        ::_exit(0);
      }
      const timespec pause{0, 10 * 1000000};
      ::nanosleep(&pause, nullptr);
    }
    // Still running after all that time: the opener ends with the application it started.
    ::_exit(0);
  }
  ::close(report[1]);
  char first = kFailed;
  ssize_t got;
  while ((got = ::read(report[0], &first, 1)) < 0 && errno == EINTR) {
  }
  if (got == 1 && first == kStillRunning) {
    ::fcntl(report[0], F_SETFL, O_NONBLOCK);
    openers_.push_back({watcher, report[0], std::move(failedLater)});
    return true;
  }
  ::close(report[0]);
  ExitStatus(watcher);
  return got == 1 && first == kOpened;
}

void SystemDesktop::Poll() {
  for (size_t i = 0; i < openers_.size();) {
    LateOpener& opener = openers_[i];
    char said = 0;
    const ssize_t got = ::read(opener.Report, &said, 1);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
      ++i;
      continue;
    }
    // A byte, or the end of the pipe: the watcher has finished.
    ::close(opener.Report);
    ExitStatus(opener.Watcher);
    std::function<void()> failedLater = std::move(opener.FailedLater);
    openers_.erase(openers_.begin() + static_cast<std::ptrdiff_t>(i));
    if (got == 1 && said == kFailed && failedLater) failedLater();
  }
}

std::u16string SystemDesktop::FindProgram(const std::u16string& program) {
  const std::string name = NativePath(program);
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) {
    if (!IsExecutableFile(name)) return {};
    if (name[0] == '/') return program;
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return {};
    const std::string absolute = std::string(cwd) + "/" + name;
    std::free(cwd);
    return PathText(absolute);
  }
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty() || folder[0] != '/') continue;  // only folders named in full
    const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
    if (IsExecutableFile(candidate)) return PathText(candidate);
  }
  return {};
}

bool SystemDesktop::StartProgram(const std::u16string& program,
                                 const std::vector<std::u16string>& arguments, bool takeFocus) {
  std::vector<std::string> words;
  for (const std::u16string& argument : arguments) words.push_back(NativePath(argument));
  const Launch launch(NativePath(program), words, takeFocus);
  // A child of a child, left to the system once it runs; the pipe, closed by a
  // successful exec, brings back why it could not run.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t starter = ::fork();
  if (starter == 0) {
    ::close(report[0]);
    const pid_t started = ::fork();
    if (started == 0) {
      ::setsid();
      launch.Exec();
      const int error = errno;
      (void)!::write(report[1], &error, sizeof error);
      ::_exit(kCannotRun);
    }
    ::_exit(started < 0 ? 1 : 0);
  }
  ::close(report[1]);
  bool started = starter > 0 && ExitStatus(starter) == 0;
  int error = 0;
  ssize_t n;
  while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  return started && n == 0;
}

std::u16string SystemDesktop::Environment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? PathText(value) : std::u16string();
}

}  // namespace tavrin
