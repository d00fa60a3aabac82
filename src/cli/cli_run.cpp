/*
 * Dispatches a tavrin-cli command line. The first argument picks help, --version or a command from
 * the command table; the rest is parsed against that command's option rules, and the command's Run
 * gives the exit code. Help texts are assembled by placing each command's synopses and
 * descriptions, indented line by line, between a fixed head and tail. UsageError and
 * FinishStandardOutput turn bad arguments and failed writes to standard output into exit code 2.
 */
#include "cli/cli_run.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "base/app_info.h"
#include "cli/cli_program.h"
#include "cli/commands.h"

namespace tavrin::cli {

namespace {

constexpr const char* kHelpHead = R"(Usage: tavrin-cli COMMAND [ARGUMENTS]

Checks, converts, simulates and verifies Tavrin ladder programs (.lad) without
the window. Files are read and written as the window does (code page 932, CR LF);
standard output is UTF-8.

Commands:
)";

constexpr const char* kHelpTail = R"(  --version   prints the version.
  --help      prints this text; COMMAND --help prints one command's.

Exit codes:
  0  success
  1  the ladder program has an error (check, expand, convert, simulate, verify,
     test, prove); diff: the programs differ (0: they are the same)
  2  bad arguments, a missing, unreadable or damaged input file, an unwritable
     output file, a verification that could not run at all, a program that
     diff --behaviour cannot run (its ladder check fails), or a renumbering
     refused
  3  verify: the machines disagree, or generated code was refused by its tool
     (a machine whose tool is not installed is skipped, and says so)
  4  test: a case failed
  5  prove: a property is violated
  6  prove: a property is undecided (判定不能), and none is violated
  7  prove: a property holds only up to the depth (N ｽｷｬﾝまで成立; not a proof),
     and none is violated or undecided (0 with --accept-bounded)
)";

// |text|'s lines, each after |first| (the first line) or |rest| (the others).
std::string Indented(std::string_view text, std::string_view first, std::string_view rest) {
  std::string lines;
  size_t at = 0;
  // The <= means a text that ends in "\n", or an empty text, still yields one more, empty indented
  // line. For example, "a\nb" gives first+"a\n" then rest+"b\n", and "a\n" gives first+"a\n" then
  // rest+"\n".
  while (at <= text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    lines.append(at == 0 ? first : rest).append(text.substr(at, end - at)).append("\n");
    at = end + 1;
  }
  return lines;
}

const Command* FindCommand(const std::string& name) {
  for (const Command& command : CommandTable())
    if (name == command.Name) return &command;
  return nullptr;
}

}  // namespace

std::string HelpText() {
  std::string text = kHelpHead;
  for (const Command& command : CommandTable())
    for (const CommandForm& form : command.Help)
      text += Indented(form.Synopsis, "  ", "  ") + Indented(form.Description, "      ", "      ");
  return text + kHelpTail;
}

std::string CommandHelpText(const Command& command) {
  // The synopsis's continued lines keep standing under its arguments.
  constexpr std::string_view kUsage = "Usage: tavrin-cli ";
  // "Usage: tavrin-cli " is 18 characters wide, so continued synopsis lines start 18 spaces in,
  // under the text after the prefix.
  const std::string under(kUsage.size(), ' ');
  std::string text;
  for (const CommandForm& form : command.Help) {
    // A blank line separates the forms of a command that has more than one, such as diff.
    if (!text.empty()) text += "\n";
    text += Indented(form.Synopsis, kUsage, under) + "\n" + Indented(form.Description, "  ", "  ");
  }
  return text;
}

int UsageError(std::ostream& err, const std::string& problem) {
  err << "tavrin-cli: " << problem << "\n"
      << "Try 'tavrin-cli --help'.\n";
  return kExitBadInput;
}

int FinishStandardOutput(int code, std::ostream& out, std::FILE* stream, std::ostream& err) {
  out.flush();
  bool failed = out.fail();
  // By default std::cout is synchronized with stdout, so its bytes may still sit in the C stream;
  // a failed fflush or a set error flag on it counts as a failed write.
  if (stream) failed = (std::fflush(stream) != 0 || std::ferror(stream)) || failed;
  if (!failed) return code;
  err << "tavrin-cli: cannot write standard output\n";
  err.flush();
  // A failed write replaces whatever code the command gave, even success or a test failure, with
  // 2.
  return kExitBadInput;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return UsageError(err, "no command given");
  const std::string& name = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // These words are recognized only as the first argument; after a command name, --help goes
  // through the option parser and prints that command's help.
  if (name == "--help" || name == "-h" || name == "help") {
    out << HelpText();
    return kExitOk;
  }
  if (name == "--version") {
    if (!rest.empty()) return UsageError(err, "--version takes no arguments");
    PrintText(out, FullVersionText());
    return kExitOk;
  }
  const Command* command = FindCommand(name);
  if (!command) return UsageError(err, "unknown command '" + name + "'");
  ParsedArgs parsed;
  std::string problem;
  switch (parsed.Parse(rest, command->Options, problem)) {
    case ParseResult::kHelp:
      out << CommandHelpText(*command);
      return kExitOk;
    case ParseResult::kRefused:
      // The command name prefixes the parser's message, for example "tavrin-cli: simulate: option
      // --scans given twice".
      return UsageError(err, name + ": " + problem);
    case ParseResult::kOk:
      break;
  }
  return command->Run(parsed, out, err);
}

}  // namespace tavrin::cli
