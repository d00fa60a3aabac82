// renumber: devices moved to other numbers, with their comments, as the editor's
// ﾃﾞﾊﾞｲｽ一括置換 moves them, written to a new program file.

#include <memory>
#include <ostream>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "editor/renumber.h"
#include "model/ladder_program.h"
#include "model/program_file.h"

namespace tavrin::cli {

int RunRenumber(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  if (parsed.Positional.size() != 3)
    return UsageError(err, "renumber needs a program file, FROM[-TO] and NEWFROM");
  if (!parsed.Has("-o")) return UsageError(err, "renumber needs -o OUT.lad");

  auto program = std::make_unique<LadderProgram>();
  if (!LoadProgram(parsed.Positional[0], *program, err)) return kExitBadInput;
  const RenumberPlan plan =
      PlanRenumber(*program, FromUtf8(parsed.Positional[1]), FromUtf8(parsed.Positional[2]));
  if (!plan.Ok()) {
    PrintText(err, plan.Refusal);
    return kExitBadInput;
  }
  if (!plan.Taken.empty() && !parsed.Has("--merge")) {
    PrintText(err, TakenText(plan));
    err << "tavrin-cli: renumber: nothing written; --merge joins them\n";
    return kExitBadInput;
  }
  for (const std::u16string& line : RenumberPreview(plan, *program)) PrintText(out, line);
  ApplyRenumber(*program, plan);

  // The reader ends the program comment with the line end the file gave its last
  // line, and the writer adds one: without it taken off, every renumbering would
  // add an empty line, and renumbering there and back would not give the file back.
  std::u16string& comment = program->ProgramComment;
  if (comment.ends_with(u"\r\n")) comment.resize(comment.size() - 2);
  program->FilePath = ArgText(parsed.Value("-o"));
  ScriptedUserPort port;
  if (!WriteProgramFile(*program, port)) {
    for (const std::u16string& message : port.messages()) PrintText(err, message);
    return kExitBadInput;
  }
  PrintText(out, u"ﾃﾞﾊﾞｲｽを置換しました。（ｾﾙ " + NumberText(plan.Cells) + u"、ｺﾒﾝﾄ " +
                     NumberText(plan.Comments) + u"）");
  return kExitOk;
}

}  // namespace tavrin::cli
