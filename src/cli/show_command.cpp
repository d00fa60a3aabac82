// show: a program as readable text, for a version-control system's diff of .lad
// files (git's textconv).

#include <memory>
#include <ostream>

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
  if (!LoadProgram(parsed.Positional[0], *program, err)) return kExitBadInput;
  for (const std::u16string& line : ProgramListing(*program)) PrintText(out, line);
  return kExitOk;
}

}  // namespace tavrin::cli
