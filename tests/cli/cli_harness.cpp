/*
 * Runs an executable as a child process through posix_spawnp, with its standard output and error
 * sent to files in a fresh temporary folder, then reads those files back into a CliRun once the
 * child has been waited for. RunCli and RunCliWithStdout fix the executable to the built
 * tavrin-cli. The latter appends standard output to a file the caller names, so Out is read from
 * the untouched temporary file and stays empty. DrawProgram and SaveProgram build and write the
 * program files the tool then reads.
 */
#include "cli_harness.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "base/scripted_user_port.h"
#include "model/program_file.h"
#include "support/ladder_drawing.h"
#include "support/temp_dir.h"

extern char** environ;

namespace tavrin::testing {
namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args) { return RunProgram(TAVRIN_CLI_PATH, args); }

CliRun RunCliWithStdout(const std::vector<std::string>& args, const std::string& stdoutPath) {
  return RunProgram(TAVRIN_CLI_PATH, args, stdoutPath);
}

CliRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& stdoutPath) {
  TempDir dir;
  const std::string outPath = (dir.path() / "stdout").string();
  const std::string errPath = (dir.path() / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdoutPath.empty())
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  else
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_APPEND, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<std::string> argStore = {program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into argStore's strings, so argStore must outlive the spawn call.
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  CliRun run;
  pid_t pid = 0;
  // ExitCode keeps -1 when the spawn fails or the child ends by a signal, since only WIFEXITED
  // sets it.
  if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // Read only after the wait, so the files hold all the child wrote; dir still exists until the
  // return.
  run.Out = Slurp(outPath);
  run.Err = Slurp(errPath);
  return run;
}

LadderProgram DrawProgram(const std::vector<std::vector<std::u16string>>& circuits) {
  LadderProgram program;
  for (const std::vector<std::u16string>& tokens : circuits)
    testing::DrawCircuit(program, {tokens});
  return program;
}

bool SaveProgram(LadderProgram program, const std::u16string& path) {
  program.FilePath = path;
  ScriptedUserPort port;
  return WriteProgramFile(program, port);
}

std::string ExamplePath(const std::string& name) {
  return std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name;
}

}  // namespace tavrin::testing
