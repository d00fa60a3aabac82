#pragma once
// A comment input dialog played from a script: each attempt is what the user types
// before pressing OK, or a press of Cancel. Used by the tests and by callers that
// never wait for a user.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "comments/comment_input.h"

namespace tavrin {

class UserPort;

class ScriptedCommentDialog : public CommentInputDialog {
 public:
  /// One press of OK with the boxes holding these texts; nullopt is a press of Cancel.
  /// While the I/O box is locked, the typed I/O text is ignored.
  struct Typed {
    std::u16string Io;
    std::u16string Comment;
  };

  /// How the dialog was opened.
  struct Opening {
    std::u16string Io;
    std::u16string Comment;
    bool IoLocked = false;
  };

  /// Messages and questions of the OK button go to |port|.
  explicit ScriptedCommentDialog(UserPort& port) : port_(port) {}

  /// Plays attempts in order until one is accepted or cancelled; the dialog is
  /// cancelled when the script runs out while it is open.
  CommentInput Show(const std::u16string& io, const std::u16string& comment,
                    bool ioLocked) override;

  std::deque<std::optional<Typed>> attempts;
  std::vector<Opening> openings;

 private:
  UserPort& port_;
};

}  // namespace tavrin
