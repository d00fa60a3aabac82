// show: a program as readable text, for a version-control system's diff of .lad
// files (git's textconv).

#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "compare/circuit_picture.h"
#include "model/ladder_program.h"

namespace tavrin::cli {

int RunShow(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  if (parsed.Positional.size() != 1) return UsageError(err, "show needs one program file");
  auto program = std::make_unique<LadderProgram>();
  if (parsed.Has("--textconv")) {
    // git stops a whole `git log -p` at a conversion that fails: a file that does
    // not read (a damaged version in the history) becomes one line of its own.
    std::ostringstream why;
    if (!LoadProgram(parsed.Positional[0], *program, why)) {
      const std::string reason = why.str();
      out << "[読み込めないﾌﾟﾛｸﾞﾗﾑ] " << reason.substr(0, reason.find('\n')) << '\n';
      return kExitOk;
    }
  } else if (!LoadProgram(parsed.Positional[0], *program, err)) {
    return kExitBadInput;
  }
  for (const std::u16string& line : ProgramListing(*program)) PrintText(out, line);
  return kExitOk;
}

}  // namespace tavrin::cli
