#pragma once
// Opening a file in a text editor, or an address in the web browser, the way a
// Linux desktop offers: the desktop's own handler first, then a graphical editor
// the user named ($VISUAL, $EDITOR) or one found on the search path, and a message
// naming the file when nothing can show it. Programs start from argument lists.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class UserPort;

/// The desktop as the launcher sees it. The window answers with the desktop's
/// opener and QProcess; the tests with a fake.
class Desktop {
 public:
  virtual ~Desktop() = default;
  /// Opens |target| (a file path or a URL) with the application the desktop
  /// associates with it. False when the desktop has none or it did not start.
  /// |takeFocus| false asks that the new window leave the focus where it is.
  /// The desktop's opener may still be at work when this gives true (trying the
  /// browsers it knows one by one takes it seconds); when it then gives up without
  /// having opened |target|, |failedLater| runs.
  virtual bool OpenWithHandler(const std::u16string& target, bool takeFocus,
                               std::function<void()> failedLater) = 0;
  /// The full path of |program| (a name looked up on the search path, or a path),
  /// or the empty text when there is no such executable.
  virtual std::u16string FindProgram(const std::u16string& program) = 0;
  /// Starts |program| with |arguments| without waiting for it; false when it did not start.
  virtual bool StartProgram(const std::u16string& program,
                            const std::vector<std::u16string>& arguments, bool takeFocus) = 0;
  /// The value of the environment variable |name|; empty when unset.
  virtual std::u16string Environment(std::string_view name) = 0;
};

/// A program with the arguments that come before the file.
struct EditorCommand {
  std::u16string Program;  // full path, as FindProgram gave it
  std::vector<std::u16string> Arguments;

  bool operator==(const EditorCommand&) const = default;
};

constexpr char16_t kMsgNoTextEditor[] =
    u"テキストエディタを起動できません。\r\n次のファイルを別のエディタで開いてください。\r\n";
constexpr char16_t kMsgNoBrowser[] =
    u"ＷＷＷブラウザを起動できません。\r\n次のアドレスをブラウザで開いてください。\r\n";

/// Splits an editor setting such as "gedit --new-window" into words: blanks
/// separate them, single or double quotes keep blanks inside one. No shell runs.
std::vector<std::u16string> SplitCommandWords(std::u16string_view text);

/// True when |words| start a program that opens a window of its own (gedit, kate,
/// code, gvim, emacs without -nw, ...); a terminal editor (vi, nano, ...) or an
/// unknown program is not started without a terminal.
bool IsGraphicalEditor(const std::vector<std::u16string>& words);

/// The graphical editors to try, in order: $VISUAL, $EDITOR, then the well-known
/// graphical editors installed on the search path. Each appears once.
std::vector<EditorCommand> TextEditorCandidates(Desktop& desktop);

/// Opens |path| in a text editor without taking the focus: the desktop's handler
/// for the file, then each candidate editor; when none starts, a warning names the
/// file. A handler that gives up late hands over to the editors then, and so to the
/// warning. With an empty |path| the first candidate editor starts without a file;
/// when there is none, |nothingToOpen| is shown (information icon). Gives whether
/// something started (as far as is known at once). |desktop| and |port| must outlive
/// the desktop's openers.
bool OpenInTextEditor(Desktop& desktop, UserPort& port, const std::u16string& path,
                      std::u16string_view nothingToOpen);

/// Opens the web address |url| with the desktop's handler in a normally shown
/// window; when none takes it, at once or when the opener gives up later, a warning
/// names the address. |port| must outlive the desktop's openers.
bool OpenAddress(Desktop& desktop, UserPort& port, const std::u16string& url);

}  // namespace tavrin
