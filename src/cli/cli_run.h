#pragma once
// The command-line tool's entry: picks the command and gives its exit code.

#include <iosfwd>
#include <string>
#include <vector>

namespace tavrin::cli {

/// Exit codes, as the help text documents them.
enum ExitCode : int {
  kExitOk = 0,
  kExitProgramError = 1,  // the ladder program has an error
  kExitBadInput = 2,      // bad arguments, unreadable or damaged input, unwritable output
  kExitDifference = 3,    // the verification found machines that disagree
};

/// Runs the tool with |args| (without the program name), writing results to |out|
/// and messages to |err| in UTF-8. Never throws.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The --help text.
std::string HelpText();

}  // namespace tavrin::cli
