#pragma once
// The one seam through which commands talk to the user: message boxes, input
// boxes and file dialogs. The window shows real dialogs; tests and the command-line
// tool answer from a script.

#include <string>

namespace tavrin {

enum class Icon { None, Information, Question, Warning };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class UserPort {
 public:
  virtual ~UserPort() = default;

  /// A modal message box titled with the application title; gives the button chosen.
  virtual Answer ask(const std::u16string& text, Buttons buttons, Icon icon) = 0;
  /// A message box with the OK button alone.
  void inform(const std::u16string& text, Icon icon) { ask(text, Buttons::Ok, icon); }

  /// An input box; gives the typed text, or the empty text when cancelled.
  virtual std::u16string inputText(const std::u16string& prompt, const std::u16string& title,
                                   const std::u16string& defaultText) = 0;

  /// The file-open dialog (existing files only); the empty text when cancelled.
  /// |filter| holds "description|pattern" pairs separated by "|".
  virtual std::u16string chooseOpenPath(const std::u16string& title,
                                        const std::u16string& filter) = 0;
  /// The file-open dialog starting from |initialName| (a path chosen before, or
  /// empty); otherwise as chooseOpenPath.
  virtual std::u16string chooseOpenPathFrom(const std::u16string& title,
                                            const std::u16string& filter,
                                            const std::u16string& initialName) {
    (void)initialName;
    return chooseOpenPath(title, filter);
  }
  /// The file-save dialog, which asks before overwriting; the empty text when cancelled.
  virtual std::u16string chooseSavePath(const std::u16string& title, const std::u16string& filter,
                                        const std::u16string& initialName) = 0;
};

}  // namespace tavrin
