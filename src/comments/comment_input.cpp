#include "comments/comment_input.h"

#include "base/text.h"
#include "base/user_port.h"
#include "comments/comment_text.h"
#include "comments/comment_texts.h"
#include "model/io_number.h"

namespace tavrin {

CommentInput CommentInputOk(std::u16string_view ioText, std::u16string_view commentText,
                            UserPort& port) {
  // The I/O number is only put in form, not range-checked: M800 or S0FF may be named.
  std::u16string io = NormalizeIo(TrimBlanks(ioText));
  if (io.empty()) {
    port.inform(kMsgBadIoNumber, Icon::Warning);
    return {};
  }
  if (TrimBlanks(commentText).empty()) {
    port.inform(kMsgBadComment, Icon::Warning);
    return {};
  }
  std::u16string text = CheckCommentText(commentText, kCommentWidth, port);
  if (text.empty()) return {};
  return {std::move(io), std::move(text)};
}

}  // namespace tavrin
