/*
 * Converts full-width characters to half-width with ICU's Fullwidth-Halfwidth transliterator,
 * built once on first use and shared.
 */
#include "editor/half_width.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace tavrin {
namespace {

// Building the transliterator parses its rules; one is kept for the whole run.
const icu::Transliterator* FullwidthToHalfwidth() {
  // A function-local static is built only once, even with several threads.
  static const std::unique_ptr<icu::Transliterator> instance = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
        icu::UnicodeString(u"Fullwidth-Halfwidth"), UTRANS_FORWARD, status));
    // A failed build leaves a null pointer, which ToHalfWidth reads as no conversion.
    if (U_FAILURE(status)) t.reset();
    return t;
  }();
  return instance.get();
}

}  // namespace

std::u16string ToHalfWidth(std::u16string_view text) {
  const icu::Transliterator* transliterator = FullwidthToHalfwidth();
  if (!transliterator) return std::u16string(text);
  icu::UnicodeString converted(text.data(), static_cast<int32_t>(text.size()));
  // The conversion works in place on the copy.
  transliterator->transliterate(converted);
  return std::u16string(converted.getBuffer(), static_cast<size_t>(converted.length()));
}

}  // namespace tavrin
