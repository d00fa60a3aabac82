#pragma once
// The command-line tool's entry: picks the command and gives its exit code.

#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

namespace tavrin::cli {

/// Exit codes, as the help text documents them.
enum ExitCode : int {
  kExitOk = 0,
  kExitProgramError = 1,      // the ladder program has an error
  kExitBadInput = 2,          // bad arguments, unreadable or damaged input, unwritable output
  kExitDifference = 3,        // the verification found machines that disagree
  kExitTestFailed = 4,        // a case of a test file failed
  kExitPropertyViolated = 5,  // the prover found a property violated
  kExitUndecided = 6,         // the prover left a property undecided (and found none violated)
  kExitBounded = 7,           // a property holds only up to the depth (none violated or undecided)
  kExitNotEqual = 1,          // diff: the programs differ (as diff(1) says so)
};

/// Runs the tool with |args| (without the program name), writing results to |out|
/// and messages to |err| in UTF-8. Never throws.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// Ends a run whose results went to |out| (and, below it, to the C stream
/// |stream|, which may be null): flushes both, and when any write to them failed
/// (a full disk, a closed pipe end) says so on |err| and gives kExitBadInput
/// instead of |code|. Whatever a command printed, it is judged here, once.
int FinishStandardOutput(int code, std::ostream& out, std::FILE* stream, std::ostream& err);

/// The --help text: every command of the table, then the exit codes.
std::string HelpText();

struct Command;
/// What COMMAND --help prints: "Usage: tavrin-cli " and each way to call the
/// command, with what it does.
std::string CommandHelpText(const Command& command);

}  // namespace tavrin::cli
