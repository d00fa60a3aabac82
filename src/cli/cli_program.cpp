/*
 * Shared helpers that turn command-line paths into the core's text and refuse devices, folders and
 * oversized files before reading. Program and conditions files are read through the routines the
 * window uses, and the program is expanded and checked. Messages come from a ScriptedUserPort that
 * collects what the window would show, and PrintText writes them as UTF-8 with LF line ends.
 * LoadCheckedProgram chains LoadProgram and CheckProgram with the default conditions. It sends
 * file problems to the error stream and program errors to the output stream.
 */
#include "cli/cli_program.h"

#include <filesystem>
#include <ostream>

#include "base/native_path.h"
#include "base/safe_replace.h"
#include "base/scripted_user_port.h"
#include "base/text.h"
#include "base/text_file.h"
#include "cli/cli_run.h"
#include "codegen/conditions_file.h"
#include "codegen/conversion_conditions.h"
#include "compiler/check_error.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "compiler/ladder_check.h"
#include "model/ladder_program.h"
#include "model/program_file.h"

namespace tavrin::cli {

void PrintText(std::ostream& out, std::u16string_view text) {
  std::u16string lines;
  lines.reserve(text.size());
  // A lone CR and a CR LF pair each become one LF, and any other character is copied as it is. For
  // example, u"a\r\nb\rc" prints a, b and c on three lines.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      lines += u'\n';
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      lines += text[i];
    }
  }
  out << ToUtf8(lines) << '\n';
}

std::u16string ArgText(const std::string& arg) { return PathText(arg); }

bool InputFileUsable(const std::string& path, size_t maxBytes, std::ostream& err) {
  // Named, so that of two inputs (diff) the missing one is known.
  std::error_code unknown;
  // The missing-file message is given only when exists reports false without an error; when the
  // check itself fails, the path goes on to InputFileProblem.
  if (!std::filesystem::exists(NativePath(ArgText(path)), unknown) && !unknown) {
    err << "tavrin-cli: " << path << ": ファイルがありません。\n";
    return false;
  }
  switch (InputFileProblem(ArgText(path), maxBytes)) {
    case ReadFailure::kNotRegular:
      err << "tavrin-cli: " << path << ": not a regular file\n";
      return false;
    case ReadFailure::kTooLarge:
      err << "tavrin-cli: " << path << ": larger than such a file can be (" << maxBytes
          << " bytes at most)\n";
      return false;
    default:
      return true;
  }
}

bool LoadProgram(const std::string& path, LadderProgram& program, std::ostream& err) {
  if (!InputFileUsable(path, kMaxProgramFileBytes, err)) return false;
  ScriptedUserPort port;
  if (ReadProgramFile(program, ArgText(path), port)) return true;
  // A second line that is not a size line ends the read without a message in the
  // window; the tool still says why it stops.
  const std::vector<std::u16string> messages = port.messages();
  if (messages.empty()) PrintText(err, kMsgDamagedFile);
  for (const std::u16string& message : messages) PrintText(err, message);
  return false;
}

bool LoadConditions(const std::string& path, ConversionConditions& conditions, std::ostream& err) {
  if (!InputFileUsable(path, kMaxConditionsFileBytes, err)) return false;
  if (LoadConditionsFile(ArgText(path), conditions)) return true;
  PrintText(err, kMsgConditionsRejected);
  return false;
}

CheckOutcome CheckProgram(const LadderProgram& program, bool optLad) {
  CheckOutcome outcome;
  // ExpandAndCheck fills the outcome's list and row table in place; only the code and the marked
  // row are copied from its result.
  const LadderCheckOutcome fault =
      ExpandAndCheck(program, optLad, {}, outcome.List, outcome.RowToLine);
  outcome.Code = fault.Code;
  outcome.Row = fault.MarkRow;
  return outcome;
}

bool DefaultOptLad() { return WantsLadderPicture(ConversionConditions()); }

void PrintCheckFailure(std::ostream& out, const CheckOutcome& outcome) {
  PrintText(out, CheckErrorMessage(outcome.Code));
  if (outcome.Row >= 0) PrintText(out, u"行番号 " + NumberText(outcome.Row));
}

int LoadCheckedProgram(const std::string& path, LadderProgram& program, CheckOutcome& outcome,
                       std::ostream& out, std::ostream& err) {
  if (!LoadProgram(path, program, err)) return kExitBadInput;
  outcome = CheckProgram(program, DefaultOptLad());
  // 0 equals kExitOk; any other value is already the exit code to return.
  if (outcome.Ok()) return 0;
  PrintCheckFailure(out, outcome);
  return kExitProgramError;
}

bool MakeOutputFolder(const std::string& folder, std::ostream& err) {
  if (MakeFolders(ArgText(folder))) return true;
  err << "tavrin-cli: cannot make the folder " << folder << "\n";
  return false;
}

}  // namespace tavrin::cli
