#pragma once
// A UserPort that answers from a script and records every exchange: used by the
// tests to play the user and by the command-line tool, which never waits for one.

#include <deque>
#include <string>
#include <vector>

#include "base/user_port.h"

namespace tavrin {

class ScriptedUserPort : public UserPort {
 public:
  enum class Kind { Message, Input, OpenDialog, SaveDialog };

  /// One exchange as the user saw it. For dialogs |text| is the title and
  /// |detail| the filter; for input boxes |text| is the prompt and |detail| the title.
  struct Exchange {
    Kind kind;
    std::u16string text;
    std::u16string detail;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    std::u16string initialName;  // a file dialog's initial file name, an input box's default
  };

  Answer ask(const std::u16string& text, Buttons buttons, Icon icon) override;
  std::u16string inputText(const std::u16string& prompt, const std::u16string& title,
                           const std::u16string& defaultText) override;
  std::u16string chooseOpenPath(const std::u16string& title, const std::u16string& filter) override;
  std::u16string chooseOpenPathFrom(const std::u16string& title, const std::u16string& filter,
                                    const std::u16string& initialName) override;
  std::u16string chooseSavePath(const std::u16string& title, const std::u16string& filter,
                                const std::u16string& initialName) override;

  /// Queued answers, used in order. With the queue empty a message box gets the
  /// first button's answer (OK or Yes), an input box and a dialog the empty text.
  std::deque<Answer> answers;
  std::deque<std::u16string> texts;  // for input boxes and file dialogs

  std::vector<Exchange> log;

  /// The texts of the message boxes shown so far, in order.
  std::vector<std::u16string> messages() const;
};

}  // namespace tavrin
