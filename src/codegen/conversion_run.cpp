/*
 * Turns a ladder program into a result file. The program is expanded and checked into an
 * instruction list, the list goes to the language dispatch, and the generated lines are written
 * wherever the user's save dialog points. ConvertLadderProgram builds the hooks that RunConversion
 * calls, so the check runs before any generation and the dialog opens only after generation
 * succeeded. ConversionRunState lasts across runs: the last dialog answer, the program it belonged
 * to and the folder used feed OfferedResultName on the next run.
 */
#include "codegen/conversion_run.h"

#include <memory>

#include "base/app_info.h"
#include "base/save_name.h"
#include "base/text_file.h"
#include "base/user_port.h"
#include "codegen/conversion_conditions.h"
#include "compiler/check_error.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "compiler/instruction_list.h"
#include "compiler/ladder_check.h"
#include "model/ladder_program.h"

namespace tavrin {

const char16_t* ResultFilter(const std::u16string& mpu) {
  if (mpu == kMpuZ80) return kFilterAsm;
  if (mpu == kMpuC) return kFilterC;
  // Any text other than the Z80 or C names, an unknown one included, falls to the instruction-list
  // filter.
  return kFilterIL;
}

std::u16string OfferedResultName(const ConversionRunState& state, const std::u16string& programPath,
                                 const std::u16string& mpu) {
  const std::u16string extension = FilterExtension(ResultFilter(mpu), 0);
  // A name answered earlier for this same program is offered again with the current language's
  // extension, so a change of language from C to Z80 offers out.asm for out.c.
  if (!state.CnvFileName.empty() && state.CnvProgramPath == programPath)
    return ReplaceExtension(state.CnvFileName, extension);
  const bool untitled = programPath.empty() || programPath == kUntitledPath;
  const std::u16string program = untitled ? std::u16string(kUntitledPath) : programPath;
  const std::u16string name = ReplaceExtension(FileNameOf(program), extension);
  // A saved program's result sits beside it: /work/pump.lad gives /work/ followed by pump with the
  // language's extension.
  if (!untitled) return program.substr(0, program.size() - FileNameOf(program).size()) + name;
  const std::u16string& folder = state.LastFolder.empty() ? state.HomeFolder : state.LastFolder;
  if (folder.empty()) return name;
  // The separator is added only when the folder has no trailing slash.
  return folder.back() == u'/' ? folder + name : folder + u"/" + name;
}

RunOutcome RunConversion(const ConversionConditions& conditions, ConversionRunState& state,
                         UserPort& port, const ConversionRunHooks& hooks) {
  // Cleared first so that every failing path below leaves it empty.
  state.LastResultPath.clear();

  InstructionList list(kProgramListCapacity);
  // Without this hook the list is converted as constructed.
  if (hooks.expandAndCheck && !hooks.expandAndCheck(list)) return RunOutcome::kCheckFailed;

  ConversionOutput output;
  const ConvertStatus status =
      ConvertProgram(list, list.Count(), conditions, output, hooks.caption);
  // Recorded before the status is judged, so an overflowing run still reports its line count.
  state.LastOutputLines = output.Count();
  switch (status) {
    case ConvertStatus::kOk:
      break;
    case ConvertStatus::kUnknownLanguage:
      if (hooks.markError) hooks.markError(0);
      ShowCheckError(port, kCodeOk);  // code 0: the fatal-error text
      return RunOutcome::kUnknownLanguage;
    case ConvertStatus::kTooManyLines:
      port.inform(kMsgTooManyResultLines, Icon::Warning);
      return RunOutcome::kTooManyLines;
  }

  state.CnvFileName = port.chooseSavePath(
      std::u16string(kAppTitle) + kResultDialogTitleSuffix, ResultFilter(conditions.Mpu),
      OfferedResultName(state, hooks.programPath, conditions.Mpu));
  state.CnvProgramPath = hooks.programPath;
  // CnvProgramPath is set even on a cancel, but the emptied CnvFileName keeps the next offer from
  // reusing it.
  if (state.CnvFileName.empty()) return RunOutcome::kCancelled;
  const std::u16string name = FileNameOf(state.CnvFileName);
  // Only an answer with a folder part moves LastFolder: /home/u/out.c gives /home/u, the separator
  // dropped.
  if (name.size() < state.CnvFileName.size())
    state.LastFolder = state.CnvFileName.substr(0, state.CnvFileName.size() - name.size() - 1);

  // The same safe replace as program files: an old result survives a failure.
  if (!WriteTextLines(state.CnvFileName, output.Lines())) {
    port.inform(kMsgResultWriteFailed, Icon::Warning);
    return RunOutcome::kWriteFailed;
  }
  port.inform(kMsgConverted, Icon::Information);
  state.LastResultPath = state.CnvFileName;
  return RunOutcome::kWritten;
}

RunOutcome ConvertLadderProgram(const LadderProgram& program,
                                const ConversionConditions& conditions, ConversionRunState& state,
                                UserPort& port, const std::function<void(int16_t row)>& markError,
                                const CaptionProgress& caption) {
  // Rows below zero mean there is nothing to mark, and an empty markError marks nothing.
  auto mark = [&markError](int16_t row) {
    if (markError && row >= 0) markError(row);
  };
  ConversionRunHooks hooks;
  hooks.markError = mark;
  hooks.caption = caption;
  hooks.programPath = program.FilePath;
  // Captures by reference; it is called only within the RunConversion call below, while everything
  // it refers to is alive.
  hooks.expandAndCheck = [&](InstructionList& list) {
    auto rowToLine = std::make_unique<RowToLineTable>();
    const LadderCheckOutcome outcome =
        ExpandAndCheck(program, WantsLadderPicture(conditions), caption, list, *rowToLine);
    // Code 0 means the check passed; the row table is discarded either way.
    if (outcome.Code == 0) return true;
    mark(outcome.MarkRow);
    ShowCheckError(port, outcome.Code);
    return false;
  };
  return RunConversion(conditions, state, port, hooks);
}

}  // namespace tavrin
