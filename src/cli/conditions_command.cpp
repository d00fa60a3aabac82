// conditions --defaults: the default conversion conditions file.

#include <ostream>

#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "codegen/conditions_file.h"
#include "codegen/conversion_conditions.h"

namespace tavrin::cli {

// No positional arguments are allowed, and only the presence of --defaults and -o is checked.
int RunConditions(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  if (!parsed.Positional.empty() || !parsed.Has("--defaults") || !parsed.Has("-o"))
    return UsageError(err, "conditions needs --defaults and -o F.cdt");

  // A default-constructed ConversionConditions is saved, so the file holds that type's defaults.
  const ConversionConditions defaults;
  std::u16string failure;
  if (!SaveConditionsFile(ArgText(parsed.Value("-o")), defaults, failure)) {
    // SaveConditionsFile gives its own reason in failure.
    PrintText(err, failure);
    return kExitBadInput;
  }
  PrintText(out, kMsgConditionsSaved);
  return kExitOk;
}

}  // namespace tavrin::cli
