/*
 * Starts an external program with posix_spawnp from an argument vector, waits for it and reads
 * back what it printed. RunTool sends the child's stdout and stderr into one log file in the work
 * folder and returns the exit status with at most the first 4096 bytes of that file. ToolInPath
 * answers beforehand whether PATH holds an executable of a given name.
 */
#include "verify/run_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace tavrin {
namespace {
constexpr size_t kOutputLimit = 4096;
}

bool ToolInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // PATH is split at colons and empty entries are skipped, so an unset or empty PATH finds
  // nothing.
  std::stringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& workDir) {
  ToolRun run;
  if (args.empty()) return run;
  std::vector<char*> argv;
  // The pointers point into |args|, which stays alive until the spawn is done; the trailing null
  // ends the vector as posix_spawnp requires.
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const std::filesystem::path logPath = workDir / "tool-output.log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // The order of the file actions matters: descriptor 1 is opened on the log first, then 2 is made
  // a copy of it, so both streams land in the same truncated file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return run;
  run.Started = true;

  int status = 0;
  pid_t waited;
  // Retried on EINTR so that a signal arriving during the wait does not lose the child's status.
  do {
    waited = ::waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  // A child that ends through a signal leaves ExitCode at -1 even though Started is true.
  if (waited == pid && WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);

  std::ifstream log(logPath, std::ios::binary);
  run.Output.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
  if (run.Output.size() > kOutputLimit) run.Output.resize(kOutputLimit);
  return run;
}

}  // namespace tavrin
