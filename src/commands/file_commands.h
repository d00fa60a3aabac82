#pragma once
// The File menu's commands (New, Open, Save, Save As), the close sequence of the
// main window and the command-line step of its load, free of any window: every
// question and dialog goes through the UserPort.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

struct EditorState;
struct LadderProgram;
class UserPort;

constexpr char16_t kMsgAskSaveChanges[] =
    u"プログラムの内容が変更されています。\r\n変更を保存しますか？";
constexpr char16_t kMsgQuitWhileEditing[] =
    u"ただちに終了します。\r\n（保存していないプログラムは破棄されます。）";
constexpr char16_t kProgramFileFilter[] = u"ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)|*.lad|すべてのﾌｧｲﾙ(*.*)|*.*";
constexpr char16_t kTestModeSwitch[] = u"/TESTMODE";

/// "Tavrin [ ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙを開く ]", the title of the open dialog.
std::u16string OpenProgramDialogTitle();
/// "Tavrin [ ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙを保存 ]", the title of the save dialog.
std::u16string SaveProgramDialogTitle();

/// What the main window lends the file commands. Both hooks may be left empty.
struct FileCommandContext {
  LadderProgram& program;
  UserPort& port;
  /// Closes the program comment window, storing its text, when it is open.
  std::function<void()> CloseProgramComment;
  /// Told after every successful write, so the caption shows the new file name.
  std::function<void()> ProgramWritten;
};

enum class SaveResult { Saved, Cancelled, Failed };

/// Save: asks for a name only while FilePath is the untitled name.
SaveResult FileSave(FileCommandContext& context);
/// Save As: always asks for a name; a cancelled dialog changes nothing.
SaveResult FileSaveAs(FileCommandContext& context);
/// New: offers to save a modified program (Yes, No, Cancel), then starts a new
/// program. A failed write keeps the program, so nothing unsaved is thrown away.
void FileNew(FileCommandContext& context);
/// Open: offers to save a modified program (Yes, No), shows the open dialog and
/// reads the chosen file. Returns whether a file was read.
bool FileOpen(FileCommandContext& context);

/// The close sequence. |editing| is true in insert and change mode. Returns true
/// when the system may end; the clipboard file at |clipPath| has then been emptied.
/// A save whose write failed keeps the window open.
bool CloseSequence(FileCommandContext& context, bool editing, const std::u16string& clipPath);

/// Removes one leading double quote, then one trailing double quote.
std::u16string StripQuotes(std::u16string_view text);

/// The command line as one text: the arguments joined with single blanks.
std::u16string JoinArguments(const std::vector<std::u16string>& arguments);

/// What the command line asks of the start.
struct StartRequest {
  bool TestMenu = false;  // exactly "/TESTMODE"
  bool OpenFile = false;  // anything else but the empty text
  std::u16string Path;    // the file to read when OpenFile
};
StartRequest DecideCommandLine(std::u16string_view commandLine);

/// The command-line step of the main window's load: a new program, or the named
/// file read without the prelude (a failure shows its message and gives a new
/// program). Returns whether the system test menu is to be shown.
bool LoadCommandLineProgram(LadderProgram& program, std::u16string_view commandLine,
                            UserPort& port);

/// The main window's load once its grid stands: the comment boxes start shown
/// (CommentsOn), then the command line's program as LoadCommandLineProgram gives
/// it; |state| follows the new program through its ProgramReplaced subscription.
/// Returns whether the system test menu is to be shown.
bool LoadEditorFromCommandLine(EditorState& state, LadderProgram& program,
                               std::u16string_view commandLine, UserPort& port);

}  // namespace tavrin
