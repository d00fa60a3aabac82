/*
 * Provides process helpers for tests that need an outside program. ToolAvailable looks for an
 * executable along PATH, and RunTool spawns a program in a chosen folder, sends both its output
 * streams to a log file, and waits for it to end.
 */
#include "external_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace tavrin::testing {

bool ToolAvailable(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  std::string folder;
  // PATH is split at ':'. An unset PATH searches nothing, and an empty entry checks the name
  // relative to the current folder.
  while (std::getline(folders, folder, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

int RunTool(const std::vector<std::string>& args, const std::string& workDir,
            const std::string& logPath) {
  // Returns -1 when args is empty, when the spawn fails, when the wait fails, or when the child
  // ends without a normal exit. Otherwise it returns the exit status.
  if (args.empty()) return -1;
  std::vector<char*> argv;
  // The pointers borrow from args, which outlives the spawn.
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // This must follow the open, so that stderr duplicates the log descriptor rather than the test's
  // own stdout.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tavrin::testing
