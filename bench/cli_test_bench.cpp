// tavrin-cli test as a user runs it: one whole process per iteration reading a
// 512-row program and a test file of 100 cases of 1000 scans each, checking,
// running every case and printing its line (items are scans).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "ladder_512_rows.h"
#include "model/program_file.h"

extern char** environ;

#ifdef TAVRIN_CLI_PATH
namespace tavrin {
namespace {

constexpr int kCases = 100;
constexpr int kScans = 1000;

// Each case presses a few of the program's inputs, holds one, answers one output
// with a plant rule and checks conditions after every scan, so that the whole case
// runs (no expectation fails early).
std::string TestFileText() {
  std::string text = "scans " + std::to_string(kScans) + "\n";
  for (int c = 0; c < kCases; ++c) {
    const std::string input = "M" + ToUtf8(bench::Hex3(c % 256));
    text += "case 負荷 " + std::to_string(c) + "\n";
    text += "  at 1 set " + input + " = 1\n";
    text += "  at " + std::to_string(2 + c) + " set " + input + " = 0\n";
    text += "  at 10 hold M" + ToUtf8(bench::Hex3(300 + c)) + " = 1\n";
    text += "  at 500 release all\n";
    text += "  when M400 then M7F0 = 1 after 3\n";
    text += "  expect always S01F and not M7FF\n";
    text += "  expect never M7FE or elapsed(T07F) > 0\n";
    text += "  expect M7F0 -> within 5 S01E or S01F\n";
  }
  return text;
}

void CliTestProcess(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  LadderProgram program = bench::Ladder512Rows();
  program.FilePath = FromUtf8((folder / "tavrin-bench-test.lad").string());
  ScriptedUserPort port;
  WriteProgramFile(program, port);
  std::ofstream(folder / "tavrin-bench-test.ltest") << TestFileText();

  const std::string lad = (folder / "tavrin-bench-test.lad").string();
  char* const argv[] = {const_cast<char*>(TAVRIN_CLI_PATH), const_cast<char*>("test"),
                        const_cast<char*>(lad.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, TAVRIN_CLI_PATH, &actions, nullptr, argv, environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("tavrin-cli test did not pass");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  state.SetItemsProcessed(state.iterations() * kCases * kScans);
}
BENCHMARK(CliTestProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tavrin
#endif  // TAVRIN_CLI_PATH
