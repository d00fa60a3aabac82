#include "comments/comment_text.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

#include "comments/comment_texts.h"
#include "model/text.h"
#include "model/user_port.h"

namespace tavrin {
namespace {

// One transliterator of each kind per thread, built on first use: building one
// parses its rules, far dearer than running it over a 12-character comment.
const icu::Transliterator* Transliterator(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
      icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
  if (U_FAILURE(status)) return nullptr;
  return made.release();
}

const icu::Transliterator* ToHalfWidth() {
  thread_local std::unique_ptr<const icu::Transliterator> t(
      Transliterator("Hiragana-Katakana; Fullwidth-Halfwidth"));
  return t.get();
}

const icu::Transliterator* ToFullWidth() {
  thread_local std::unique_ptr<const icu::Transliterator> t(Transliterator("Halfwidth-Fullwidth"));
  return t.get();
}

std::u16string Transliterate(const icu::Transliterator* t, std::u16string_view text) {
  icu::UnicodeString u(text.data(), static_cast<int32_t>(text.size()));
  if (t) t->transliterate(u);
  return std::u16string(u.getBuffer(), u.getBuffer() + u.length());
}

// The characters code page 932 holds in one byte: printable ASCII and the half-width
// katakana. Without ICU's transliteration data they are the half-width set all the same.
bool IsKnownHalfWidth(char16_t ch) {
  return (ch >= 0x20 && ch <= 0x7E) || (ch >= 0xFF61 && ch <= 0xFF9F);
}

// The length of the character at |i|: a surrogate pair is one character.
size_t CharLength(std::u16string_view text, size_t i) {
  if (U16_IS_LEAD(text[i]) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) return 2;
  return 1;
}

}  // namespace

std::u16string HalfWidthForm(std::u16string_view text) {
  std::u16string half = Transliterate(ToHalfWidth(), text);
  // The half-width yen sign of code page 932 is byte 5C, which decodes to U+005C;
  // U+00A5, the form the conversion gives "￥", has no code in the page at all.
  std::replace(half.begin(), half.end(), u'\u00A5', u'\\');
  return half;
}

int CharWidth(std::u16string_view text) {
  if (text.empty()) return 0;
  const std::u16string_view first = text.substr(0, CharLength(text, 0));
  const icu::Transliterator* full = ToFullWidth();
  if (!full) return first.size() == 1 && IsKnownHalfWidth(first[0]) ? 1 : 2;
  return Transliterate(full, first) == first ? 2 : 1;
}

std::u16string CheckCommentText(std::u16string_view text, int width, UserPort& port) {
  std::u16string converted = TrimBlanks(HalfWidthForm(text));
  for (size_t i = 0; i < converted.size(); i += CharLength(converted, i)) {
    // The conversion also yields half-width forms that comment and program files
    // cannot hold (○ becomes U+FFEE); such a comment would make
    // every later save of the program fail, so it is refused like a full-width one.
    if (CharWidth(std::u16string_view(converted).substr(i)) != 1 ||
        !IsKnownHalfWidth(converted[i])) {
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
