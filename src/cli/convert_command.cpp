// convert: the window's conversion run with the result path given on the command
// line instead of asked for.

#include <ostream>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "codegen/conversion_conditions.h"
#include "codegen/conversion_run.h"
#include "model/ladder_program.h"

namespace tavrin::cli {

int RunConvert(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  if (parsed.Positional.size() != 1) return UsageError(err, "convert needs one program file");
  if (!parsed.Has("-o") || parsed.Value("-o").empty())
    return UsageError(err, "convert needs -o OUT");
  const std::string lang = parsed.Value("--lang");
  if (parsed.Has("--lang") && lang != "z80" && lang != "c" && lang != "il")
    return UsageError(err, "convert: --lang takes z80, c or il");

  LadderProgram program;
  if (!LoadProgram(parsed.Positional[0], program, err)) return kExitBadInput;
  ConversionConditions conditions;
  if (parsed.Has("--conditions") && !LoadConditions(parsed.Value("--conditions"), conditions, err))
    return kExitBadInput;
  if (lang == "z80") conditions.Mpu = kMpuZ80;
  if (lang == "c") conditions.Mpu = kMpuC;
  if (lang == "il") conditions.Mpu = kMpuIL;

  // The save dialog is answered with -o; everything else is the window's own run,
  // so the file is byte for byte what the window writes.
  ScriptedUserPort port;
  port.texts.push_back(ArgText(parsed.Value("-o")));
  int16_t markedRow = -1;
  ConversionRunState state;
  const RunOutcome outcome =
      ConvertLadderProgram(program, conditions, state, port, [&](int16_t row) { markedRow = row; });

  std::ostream& shown = outcome == RunOutcome::kWriteFailed ? err : out;
  for (const std::u16string& message : port.messages()) PrintText(shown, message);
  if (markedRow >= 0) PrintText(out, u"行番号 " + NumberText(markedRow));
  switch (outcome) {
    case RunOutcome::kWritten:
      return kExitOk;
    case RunOutcome::kWriteFailed:
    case RunOutcome::kCancelled:
      return kExitBadInput;
    case RunOutcome::kCheckFailed:
    case RunOutcome::kUnknownLanguage:
    case RunOutcome::kTooManyLines:
      return kExitProgramError;
  }
  return kExitProgramError;
}

}  // namespace tavrin::cli
