/*
 * Chooses and starts a text editor or a browser for the user. SplitCommandWords turns the VISUAL
 * and EDITOR variables into words, and IsGraphicalEditor keeps only commands that open their own
 * window. TextEditorCandidates resolves those commands, then a built-in list, to programs on the
 * search path without duplicates. OpenInTextEditor first asks the desktop's handler to open the
 * file, with the candidates as fallback, and tells the user through the port when none starts.
 * OpenAddress uses only the handler.
 */
#include "base/desktop_launcher.h"

#include <algorithm>

#include "base/user_port.h"

namespace tavrin {
namespace {

// Editors that open a window of their own, in the order they are looked for on
// the search path when the user named none.
constexpr std::u16string_view kGraphicalEditors[] = {u"gnome-text-editor",
                                                     u"gedit",
                                                     u"kate",
                                                     u"kwrite",
                                                     u"mousepad",
                                                     u"pluma",
                                                     u"xed",
                                                     u"featherpad",
                                                     u"l3afpad",
                                                     u"leafpad",
                                                     u"geany",
                                                     u"gvim",
                                                     u"code",
                                                     u"codium",
                                                     u"subl",
                                                     u"xedit"};

// Graphical only when its arguments do not keep it in the terminal.
constexpr std::u16string_view kEmacs = u"emacs";
// Each flag is matched only as a whole word, anywhere in the command.
constexpr std::u16string_view kEmacsTerminalFlags[] = {u"-nw", u"-t", u"--no-window-system",
                                                       u"--terminal"};

std::u16string BaseName(std::u16string_view path) {
  const size_t slash = path.rfind(u'/');
  // A path without '/' is its own base name.
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

bool Contains(const std::vector<EditorCommand>& commands, const EditorCommand& command) {
  return std::find(commands.begin(), commands.end(), command) != commands.end();
}

}  // namespace

// Splits like a shell without escapes: blanks end a word, and quotes group text and join it with
// the text next to them. "a'b c'd e" gives "ab cd" and "e", '""' gives one empty word, and an
// unclosed quote runs to the end.
std::vector<std::u16string> SplitCommandWords(std::u16string_view text) {
  std::vector<std::u16string> words;
  std::u16string word;
  bool inWord = false;
  char16_t quote = 0;
  for (char16_t c : text) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == u'\'' || c == u'"') {
      quote = c;
      inWord = true;
    } else if (c == u' ' || c == u'\t') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

bool IsGraphicalEditor(const std::vector<std::u16string>& words) {
  if (words.empty()) return false;
  const std::u16string name = BaseName(words.front());
  // emacs counts as graphical unless a terminal flag is given, as in "emacs -nw".
  if (name == kEmacs) {
    for (const std::u16string& word : words)
      for (std::u16string_view flag : kEmacsTerminalFlags)
        if (word == flag) return false;
    return true;
  }
  return std::find(std::begin(kGraphicalEditors), std::end(kGraphicalEditors), name) !=
         std::end(kGraphicalEditors);
}

std::vector<EditorCommand> TextEditorCandidates(Desktop& desktop) {
  std::vector<EditorCommand> candidates;
  auto add = [&](std::vector<std::u16string> words) {
    if (!IsGraphicalEditor(words)) return;
    EditorCommand command{desktop.FindProgram(words.front()),
                          std::vector<std::u16string>(words.begin() + 1, words.end())};
    // An empty result from FindProgram skips a program that was not found, and equal commands from
    // VISUAL, EDITOR or the list are kept once, in their first place.
    if (!command.Program.empty() && !Contains(candidates, command))
      candidates.push_back(std::move(command));
  };
  // The user's choices come first; a terminal editor named there is dropped by IsGraphicalEditor.
  add(SplitCommandWords(desktop.Environment("VISUAL")));
  add(SplitCommandWords(desktop.Environment("EDITOR")));
  for (std::u16string_view name : kGraphicalEditors) add({std::u16string(name)});
  return candidates;
}

bool OpenInTextEditor(Desktop& desktop, UserPort& port, const std::u16string& path,
                      std::u16string_view nothingToOpen) {
  constexpr bool kTakeFocus = false;
  // The candidate editors, and the message when none of them starts.
  auto editors = [&desktop, &port, path, nothing = std::u16string(nothingToOpen)] {
    for (EditorCommand& editor : TextEditorCandidates(desktop)) {
      // A path that looks like an option is still read as a file.
      if (!path.empty()) editor.Arguments.push_back(path.front() == u'-' ? u"./" + path : path);
      // The first editor that starts ends the search.
      if (desktop.StartProgram(editor.Program, editor.Arguments, kTakeFocus)) return true;
    }
    if (path.empty())
      port.inform(nothing, Icon::Information);
    else
      port.inform(kMsgNoTextEditor + path, Icon::Warning);
    return false;
  };
  // With a file, the desktop's handler is tried first, with the editors as its fallback; with no
  // file, the editors start at once with no file argument.
  if (!path.empty() && desktop.OpenWithHandler(path, kTakeFocus, [editors] { editors(); }))
    return true;
  return editors();
}

bool OpenAddress(Desktop& desktop, UserPort& port, const std::u16string& url) {
  auto noBrowser = [&port, url] { port.inform(kMsgNoBrowser + url, Icon::Warning); };
  // A true result ends here; otherwise the message is shown at once, and the handler also holds
  // noBrowser as its fallback.
  if (desktop.OpenWithHandler(url, true, noBrowser)) return true;
  noBrowser();
  return false;
}

}  // namespace tavrin
