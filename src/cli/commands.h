#pragma once
// The commands of tavrin-cli. Each takes its arguments as the table's options read
// them, writes its results to |out| and its messages to |err|, and gives the exit
// code. A new command is a Run function declared here and one row of
// CommandTable() (command_table.cpp) with its name, options and help.

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/cli_args.h"

namespace tavrin::cli {

using CommandRun = int (*)(const ParsedArgs& args, std::ostream& out, std::ostream& err);

/// One way to call a command: its synopsis, the command's name first (a line after
/// the first continues it, its indent counted from where the name begins), and
/// what it does, in lines.
struct CommandForm {
  const char* Synopsis;
  const char* Description;
};

struct Command {
  const char* Name;
  std::vector<OptionRule> Options;
  CommandRun Run;
  std::vector<CommandForm> Help;
};

/// Every command, in the order --help lists them.
const std::vector<Command>& CommandTable();

int RunCheck(const ParsedArgs& args, std::ostream& out, std::ostream& err);
int RunExpand(const ParsedArgs& args, std::ostream& out, std::ostream& err);
int RunConvert(const ParsedArgs& args, std::ostream& out, std::ostream& err);
int RunSimulate(const ParsedArgs& args, std::ostream& out, std::ostream& err);
int RunVerify(const ParsedArgs& args, std::ostream& out, std::ostream& err);
int RunConditions(const ParsedArgs& args, std::ostream& out, std::ostream& err);
int RunPrint(const ParsedArgs& args, std::ostream& out, std::ostream& err);
int RunXref(const ParsedArgs& args, std::ostream& out, std::ostream& err);
int RunTest(const ParsedArgs& args, std::ostream& out, std::ostream& err);
int RunProve(const ParsedArgs& args, std::ostream& out, std::ostream& err);
int RunDiff(const ParsedArgs& args, std::ostream& out, std::ostream& err);
int RunShow(const ParsedArgs& args, std::ostream& out, std::ostream& err);
int RunRenumber(const ParsedArgs& args, std::ostream& out, std::ostream& err);

/// Prints "tavrin-cli: " and |problem| to |err|, with a hint at --help; gives kExitBadInput.
int UsageError(std::ostream& err, const std::string& problem);

}  // namespace tavrin::cli
