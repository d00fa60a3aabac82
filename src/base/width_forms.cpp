#include "base/width_forms.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

#include "base/kept_bytes.h"

namespace tavrin {
namespace {

// One transliterator of each kind per thread, built on first use: building one
// parses its rules, far dearer than running it over a short text.
const icu::Transliterator* Transliterator(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
      icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
  if (U_FAILURE(status)) return nullptr;
  return made.release();
}

const icu::Transliterator* FullToHalf() {
  thread_local std::unique_ptr<const icu::Transliterator> t(Transliterator("Fullwidth-Halfwidth"));
  return t.get();
}

const icu::Transliterator* KanaAndFullToHalf() {
  thread_local std::unique_ptr<const icu::Transliterator> t(
      Transliterator("Hiragana-Katakana; Fullwidth-Halfwidth"));
  return t.get();
}

const icu::Transliterator* HalfToFull() {
  thread_local std::unique_ptr<const icu::Transliterator> t(Transliterator("Halfwidth-Fullwidth"));
  return t.get();
}

std::u16string Transliterate(const icu::Transliterator* t, std::u16string_view text) {
  if (!t) return std::u16string(text);
  icu::UnicodeString u(text.data(), static_cast<int32_t>(text.size()));
  t->transliterate(u);
  return std::u16string(u.getBuffer(), u.getBuffer() + u.length());
}

}  // namespace

std::u16string ToHalfWidth(std::u16string_view text) { return Transliterate(FullToHalf(), text); }

std::u16string HalfWidthForm(std::u16string_view text) {
  std::u16string half = Transliterate(KanaAndFullToHalf(), text);
  // The half-width yen sign of code page 932 is byte 5C, which decodes to U+005C;
  // U+00A5, the form the conversion gives "￥", has no code in the page at all.
  std::replace(half.begin(), half.end(), u'\u00A5', u'\\');
  return half;
}

bool IsSingleByteHalfWidth(char16_t ch) {
  return (ch >= 0x20 && ch <= 0x7E) || (ch >= 0xFF61 && ch <= 0xFF9F);
}

size_t CharLength(std::u16string_view text, size_t i) {
  if (U16_IS_LEAD(text[i]) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) return 2;
  return 1;
}

int CharWidth(std::u16string_view text) {
  if (text.empty()) return 0;
  const std::u16string_view first = text.substr(0, CharLength(text, 0));
  // Bytes kept from a file are as wide as they are many: a double-byte code is full-width.
  if (IsKept(first[0])) return IsKeptByte(first[0]) ? 1 : 2;
  const icu::Transliterator* full = HalfToFull();
  // Without ICU's transliteration data the single-byte set is the half-width set all the same.
  if (!full) return first.size() == 1 && IsSingleByteHalfWidth(first[0]) ? 1 : 2;
  return Transliterate(full, first) == first ? 2 : 1;
}

}  // namespace tavrin
