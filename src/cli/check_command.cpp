// check and expand: the ladder check, and the expanded list it checks.

#include <ostream>

#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "codegen/conversion_conditions.h"
#include "model/ladder_program.h"

namespace tavrin::cli {
namespace {

constexpr char16_t kMsgNoErrors[] = u"エラーはありません。";

}  // namespace

int RunCheck(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs parsed;
  std::string problem;
  if (!parsed.Parse(args, {}, problem)) return UsageError(err, "check: " + problem);
  if (parsed.Positional.size() != 1) return UsageError(err, "check needs one program file");

  LadderProgram program;
  if (!LoadProgram(parsed.Positional[0], program, err)) return kExitBadInput;
  const CheckOutcome outcome = CheckProgram(program, false);
  if (!outcome.Ok()) {
    PrintCheckFailure(out, outcome);
    return kExitProgramError;
  }
  PrintText(out, kMsgNoErrors);
  return kExitOk;
}

int RunExpand(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs parsed;
  std::string problem;
  if (!parsed.Parse(args, {{"--conditions"}, {"--picture"}}, problem))
    return UsageError(err, "expand: " + problem);
  if (parsed.Positional.size() != 1) return UsageError(err, "expand needs one program file");
  const std::string picture = parsed.Value("--picture");
  if (parsed.Has("--picture") && picture != "on" && picture != "off")
    return UsageError(err, "expand: --picture takes on or off");

  LadderProgram program;
  if (!LoadProgram(parsed.Positional[0], program, err)) return kExitBadInput;
  ConversionConditions conditions;
  if (parsed.Has("--conditions") && !LoadConditions(parsed.Value("--conditions"), conditions, err))
    return kExitBadInput;
  // The expansion reads the ladder flag as on only when it is exactly "1".
  const bool optLad = parsed.Has("--picture") ? picture == "on" : conditions.OptLad == u"1";

  const CheckOutcome outcome = CheckProgram(program, optLad);
  if (!outcome.Ok()) {
    PrintCheckFailure(out, outcome);
    return kExitProgramError;
  }
  for (const std::u16string& line : outcome.List.Lines()) PrintText(out, line);
  return kExitOk;
}

}  // namespace tavrin::cli
