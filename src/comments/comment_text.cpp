#include "comments/comment_text.h"

#include "base/text.h"
#include "base/user_port.h"
#include "base/width_forms.h"
#include "comments/comment_texts.h"

namespace tavrin {

std::u16string CheckCommentText(std::u16string_view text, int width, UserPort& port) {
  std::u16string converted = TrimBlanks(HalfWidthForm(text));
  for (size_t i = 0; i < converted.size(); i += CharLength(converted, i)) {
    // The conversion also yields half-width forms that comment and program files
    // cannot hold (○ becomes U+FFEE); such a comment would make
    // every later save of the program fail, so it is refused like a full-width one.
    if (CharWidth(std::u16string_view(converted).substr(i)) != 1 ||
        !IsSingleByteHalfWidth(converted[i])) {
      port.inform(kMsgFullWidthRefused, Icon::Warning);
      return {};
    }
  }
  const size_t fixedWidth = width > 0 ? static_cast<size_t>(width) : 0;
  converted.resize(fixedWidth, u' ');  // cuts, or pads with blanks
  const std::u16string shown = TrimBlanks(converted);
  if (shown != TrimBlanks(text)) {
    Answer answer = port.ask(u"'" + shown + kAskAcceptTextSuffix, Buttons::YesNo, Icon::Question);
    if (answer != Answer::Yes) return {};
  }
  return converted;
}

}  // namespace tavrin
