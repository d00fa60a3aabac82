#pragma once
// Running the external tools that check generated code (C compiler, Z80
// assemblers) with an argument list, never through a shell.

#include <string>
#include <vector>

namespace tavrin::testing {

/// True when |program| is an executable file in a folder of PATH.
bool ToolAvailable(const std::string& program);

/// Runs |args| (args[0] looked up in PATH) in |workDir| with stdout and stderr
/// going to |logPath|; gives the exit status, or -1 when it could not start.
int RunTool(const std::vector<std::string>& args, const std::string& workDir,
            const std::string& logPath);

}  // namespace tavrin::testing
