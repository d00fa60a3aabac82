#pragma once
// The comment input dialog (frmInput): what it is opened with, what it gives
// back, and the logic of its OK button.

#include <string>
#include <string_view>

namespace tavrin {

class UserPort;

/// What the dialog gives back: the normalised I/O number and the stored comment.
/// An empty Io means the dialog was cancelled.
struct CommentInput {
  std::u16string Io;
  std::u16string Text;

  bool Cancelled() const { return Io.empty(); }
};

/// The dialog as the comment commands see it. The window shows frmInput and runs
/// CommentInputOk on each press of OK; tests play a user with ScriptedCommentDialog.
class CommentInputDialog {
 public:
  virtual ~CommentInputDialog() = default;

  /// Shows the dialog with |io| and |comment| in its boxes; with |ioLocked| the I/O
  /// box cannot be changed. Gives the pair of the accepted OK, or an empty Io when
  /// cancelled.
  virtual CommentInput Show(const std::u16string& io, const std::u16string& comment,
                            bool ioLocked) = 0;
};

/// The OK button: checks the boxes' texts as typed. Gives the pair to return and
/// close with, or an empty Io when the dialog must stay open (the user has been told
/// why: a bad I/O number, an empty comment, or a comment the check refused).
CommentInput CommentInputOk(std::u16string_view ioText, std::u16string_view commentText,
                            UserPort& port);

}  // namespace tavrin
