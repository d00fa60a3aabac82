/*
 * Each call is recorded in openings, then attempts are taken from the front of the script until a
 * Cancel, an OK whose CommentInputOk result is not cancelled, or an empty script.
 */
#include "comments/scripted_comment_dialog.h"

namespace tavrin {

CommentInput ScriptedCommentDialog::Show(const std::u16string& io, const std::u16string& comment,
                                         bool ioLocked) {
  openings.push_back({io, comment, ioLocked});
  while (!attempts.empty()) {
    std::optional<Typed> typed = std::move(attempts.front());
    attempts.pop_front();
    if (!typed) return {};
    CommentInput result = CommentInputOk(ioLocked ? io : typed->Io, typed->Comment, port_);
    if (!result.Cancelled()) return result;
  }
  return {};
}

}  // namespace tavrin
