/*
 * Carries out the test command as a chain of steps. StartSim checks and expands the program into a
 * fresh SimMemory, ChooseTestFile picks the file, LoadTestFile reads it, and a TestResults is
 * built from the expanded program and its row table. Each step that stops the command makes the
 * chain give nullptr, and nothing runs.
 */
#include "cases/test_run.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/app_info.h"
#include "base/native_path.h"
#include "base/user_port.h"
#include "cases/test_file.h"
#include "editor/editor_state.h"
#include "model/ladder_program.h"
#include "sim/sim_memory.h"
#include "simrun/sim_start.h"

namespace tavrin {

std::u16string ChooseTestFile(const std::u16string& programPath, UserPort& port) {
  // An untitled program has no file of its own, so no default is looked for and the dialog opens
  // with no starting path.
  const bool hasPath = !programPath.empty() && programPath != kUntitledPath;
  const std::u16string own = hasPath ? DefaultTestFilePath(programPath) : std::u16string();
  // An error from the file check counts as no file and falls through to the dialog.
  std::error_code ignored;
  if (hasPath && std::filesystem::is_regular_file(NativePath(own), ignored)) return own;
  return port.chooseOpenPathFrom(std::u16string(kAppTitle) + kTestOpenTitleSuffix, kTestFileFilter,
                                 own);
}

std::unique_ptr<TestResults> PrepareTestRun(const EditorState& state, const LadderProgram& program,
                                            bool optLad, const CaptionProgress& caption,
                                            UserPort& port) {
  if (InEditMode(state) || state.Simulating) return nullptr;
  // The simulation start's own steps, so that a program runs here exactly when it
  // would run there, with the same question and the same message.
  auto memory = std::make_unique<SimMemory>();
  // Filled by StartSim only; the cases count their own scans in TestRunner.
  int16_t scanCounter = 0;
  RowToLineTable rowToLine{};
  if (!StartSim(program, optLad, caption, port, *memory, scanCounter, &rowToLine)) return nullptr;

  // The file is chosen only after the program has passed StartSim, so a program that cannot start
  // never asks for a file.
  const std::u16string path = ChooseTestFile(program.FilePath, port);
  if (path.empty()) return nullptr;
  TestFile file;
  std::u16string error;
  if (!LoadTestFile(path, file, error)) {
    port.inform(error, Icon::Warning);
    return nullptr;
  }
  // TestRunner copies the program into its own memory, so the SimMemory made here can be freed
  // when this returns.
  return std::make_unique<TestResults>(memory->SimProgram, memory->SimLineCount, rowToLine, path,
                                       std::move(file));
}

std::unique_ptr<TestResults> RunProgramTests(const EditorState& state, const LadderProgram& program,
                                             bool optLad, const CaptionProgress& caption,
                                             UserPort& port) {
  std::unique_ptr<TestResults> results = PrepareTestRun(state, program, optLad, caption, port);
  // A refused preparation passes nullptr through without running anything.
  if (results) results->Run();
  return results;
}

}  // namespace tavrin
