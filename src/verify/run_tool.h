#pragma once
// Running an external program (compiler, assembler, linker) with an argument list,
// never through a shell.

#include <filesystem>
#include <string>
#include <vector>

namespace tavrin {

struct ToolRun {
  bool Started = false;  // false when the program could not be started (not found)
  int ExitCode = -1;     // the exit status; -1 when it did not exit normally
  std::string Output;    // what it wrote to stdout and stderr, cut to a few KB
};

/// Runs |args| (args[0] looked up in PATH) in |workDir|, its output collected in a
/// file of that folder.
ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& workDir);

/// True when |program| is an executable file in a folder of PATH.
bool ToolInPath(const std::string& program);

}  // namespace tavrin
