// check and expand: the ladder check, and the expanded list it checks.

#include <ostream>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "codegen/conversion_conditions.h"
#include "compiler/ladder_check.h"
#include "model/ladder_program.h"

namespace tavrin::cli {

int RunCheck(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  if (parsed.Positional.size() != 1) return UsageError(err, "check needs one program file");

  LadderProgram program;
  if (!LoadProgram(parsed.Positional[0], program, err)) return kExitBadInput;
  // The window's own command: its answer, then the row it marks.
  const LadderCheckOutcome outcome = RunLadderCheck(program, DefaultOptLad(), {});
  // The port collects the texts ReportLadderCheck would show in the window, so the same messages
  // are printed here one by one.
  ScriptedUserPort port;
  ReportLadderCheck(port, outcome);
  for (const std::u16string& message : port.messages()) PrintText(out, message);
  if (outcome.MarkRow >= 0) PrintText(out, u"行番号 " + NumberText(outcome.MarkRow));
  // Any nonzero check code exits 1, whether or not a row was marked; a file that could not be
  // loaded has already exited 2.
  return outcome.Code == 0 ? kExitOk : kExitProgramError;
}

int RunExpand(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  if (parsed.Positional.size() != 1) return UsageError(err, "expand needs one program file");
  const std::string picture = parsed.Value("--picture");
  // An empty value is refused as well, since "" is neither on nor off.
  if (parsed.Has("--picture") && picture != "on" && picture != "off")
    return UsageError(err, "expand: --picture takes on or off");

  LadderProgram program;
  if (!LoadProgram(parsed.Positional[0], program, err)) return kExitBadInput;
  ConversionConditions conditions;
  if (parsed.Has("--conditions") && !LoadConditions(parsed.Value("--conditions"), conditions, err))
    return kExitBadInput;
  // An explicit --picture overrides the conditions file; when neither is given, the default
  // conditions decide.
  const bool optLad = parsed.Has("--picture") ? picture == "on" : WantsLadderPicture(conditions);

  // Unlike check, expand goes through CheckProgram, so a failing program prints only the error
  // text and row on standard output, lists nothing and exits 1.
  const CheckOutcome outcome = CheckProgram(program, optLad);
  if (!outcome.Ok()) {
    PrintCheckFailure(out, outcome);
    return kExitProgramError;
  }
  for (const std::u16string& line : outcome.List.Lines()) PrintText(out, line);
  return kExitOk;
}

}  // namespace tavrin::cli
