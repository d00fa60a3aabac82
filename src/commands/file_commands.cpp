/*
 * Carries out the File menu commands, the window's close sequence and the command-line load
 * against a FileCommandContext, asking every question through its UserPort. Each public command
 * first runs the optional CloseProgramComment hook, then asks about unsaved changes where needed.
 * Every save ends in WriteTo, which sets FilePath, writes the file and, on success, calls the
 * optional ProgramWritten hook. The command-line helpers choose between the test menu, a named
 * file and a new program.
 */
#include "commands/file_commands.h"

#include "base/app_info.h"
#include "base/user_port.h"
#include "editor/editor_state.h"
#include "model/ladder_program.h"
#include "model/program_file.h"

namespace tavrin {
namespace {

void RunCloseProgramComment(FileCommandContext& context) {
  // Either hook may be an empty std::function, so it is tested before the call.
  if (context.CloseProgramComment) context.CloseProgramComment();
}

SaveResult WriteTo(FileCommandContext& context, const std::u16string& path) {
  // FilePath takes the new path before the write is attempted, whatever the write's outcome.
  context.program.FilePath = path;
  if (!WriteProgramFile(context.program, context.port)) return SaveResult::Failed;
  if (context.ProgramWritten) context.ProgramWritten();
  return SaveResult::Saved;
}

// Save As without its own CloseProgramComment: the commands that start it from
// their save question have already run it.
SaveResult SaveAsAfterComment(FileCommandContext& context) {
  std::u16string path = context.port.chooseSavePath(SaveProgramDialogTitle(), kProgramFileFilter,
                                                    context.program.FilePath);
  // An empty path means the dialog was cancelled: nothing is written and FilePath keeps its old
  // value.
  if (path.empty()) return SaveResult::Cancelled;
  return WriteTo(context, path);
}

}  // namespace

std::u16string OpenProgramDialogTitle() {
  return std::u16string(kAppTitle) + u" [ ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙを開く ]";
}

std::u16string SaveProgramDialogTitle() {
  return std::u16string(kAppTitle) + u" [ ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙを保存 ]";
}

SaveResult FileSave(FileCommandContext& context) {
  RunCloseProgramComment(context);
  // While the program still has the untitled path, Save behaves as Save As.
  if (context.program.FilePath == kUntitledPath) return SaveAsAfterComment(context);
  return WriteTo(context, context.program.FilePath);
}

SaveResult FileSaveAs(FileCommandContext& context) {
  RunCloseProgramComment(context);
  return SaveAsAfterComment(context);
}

void FileNew(FileCommandContext& context) {
  RunCloseProgramComment(context);
  if (context.program.Modified) {
    // Cancel abandons New with the program intact, while No falls to default and discards the
    // changes.
    switch (context.port.ask(kMsgAskSaveChanges, Buttons::YesNoCancel, Icon::Question)) {
      case Answer::Cancel:
        return;
      case Answer::Yes:
        // A cancelled dialog is the user's choice to discard; a failed write is not.
        if (SaveAsAfterComment(context) == SaveResult::Failed) return;
        break;
      default:
        break;
    }
  }
  NewProgram(context.program);
}

bool FileOpen(FileCommandContext& context) {
  RunCloseProgramComment(context);
  // The question is asked only for a modified program, and the save's result is ignored.
  if (context.program.Modified &&
      context.port.ask(kMsgAskSaveChanges, Buttons::YesNo, Icon::Question) == Answer::Yes) {
    // The open goes on whatever the save did: the open dialog still lets the
    // user cancel and keep the program.
    SaveAsAfterComment(context);
  }
  std::u16string path = context.port.chooseOpenPath(OpenProgramDialogTitle(), kProgramFileFilter);
  // A cancelled open dialog returns false and leaves the program as it is.
  if (path.empty()) return false;
  return ReadProgramFile(context.program, path, context.port);
}

bool CloseSequence(FileCommandContext& context, bool editing, const std::u16string& clipPath) {
  RunCloseProgramComment(context);
  if (editing) {
    // While editing, no save is offered, and any answer but Ok keeps the window open.
    if (context.port.ask(kMsgQuitWhileEditing, Buttons::OkCancel, Icon::Warning) != Answer::Ok)
      return false;
  } else if (context.program.Modified) {
    switch (context.port.ask(kMsgAskSaveChanges, Buttons::YesNoCancel, Icon::Question)) {
      case Answer::Cancel:
        return false;
      case Answer::Yes:
        if (SaveAsAfterComment(context) == SaveResult::Failed) return false;
        break;
      default:
        break;
    }
  }
  // The clipboard file is emptied only once closing is certain.
  EmptyClipFile(clipPath);
  return true;
}

std::u16string StripQuotes(std::u16string_view text) {
  // Each end loses at most one quote, independently: "abc becomes abc, and a lone " becomes empty.
  if (!text.empty() && text.front() == u'"') text.remove_prefix(1);
  if (!text.empty() && text.back() == u'"') text.remove_suffix(1);
  return std::u16string(text);
}

std::u16string JoinArguments(const std::vector<std::u16string>& arguments) {
  std::u16string line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // The blank goes only between arguments, so an empty list gives the empty text.
    if (i > 0) line += u' ';
    line += arguments[i];
  }
  return line;
}

StartRequest DecideCommandLine(std::u16string_view commandLine) {
  StartRequest request;
  if (commandLine.empty()) return request;
  // Only an exact match selects the test menu; "/testmode" or the switch followed by a path is
  // taken as a file name.
  if (commandLine == kTestModeSwitch) {
    request.TestMenu = true;
    return request;
  }
  request.OpenFile = true;
  request.Path = StripQuotes(commandLine);
  return request;
}

bool LoadCommandLineProgram(LadderProgram& program, std::u16string_view commandLine,
                            UserPort& port) {
  StartRequest request = DecideCommandLine(commandLine);
  // Modified is cleared before either load.
  program.Modified = false;
  if (request.OpenFile)
    ReadProgramFile(program, request.Path, port);
  else
    NewProgram(program);
  return request.TestMenu;
}

bool LoadEditorFromCommandLine(EditorState& state, LadderProgram& program,
                               std::u16string_view commandLine, UserPort& port) {
  // Comment display is switched on before the program is loaded.
  state.CommentsOn = true;
  return LoadCommandLineProgram(program, commandLine, port);
}

}  // namespace tavrin
