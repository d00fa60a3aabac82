/*
 * Holds the defaults and the readings of the conversion-condition texts: "なし" as empty, LblFld as
 * a width, the label-width closing rule, and OptLad as a check-box value. The fields stay as
 * typed, and each reading is made from the text when asked for. So " 1" and "1" both give the
 * check-box value 1, yet only the exact "1" turns the ladder picture on.
 */
#include "codegen/conversion_conditions.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"

namespace tavrin {
namespace {

bool IsDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

}  // namespace

void ConversionConditions::SetDefaults() {
  Mpu = kMpuZ80;
  Work = u"0000H";
  RsvLbl = u"L_";
  LblFld = u"10";
  OptLad = u"1";
  Equ = u"EQU";
  Lbl = u":";
  Cmnt1 = u";";
  Cmnt2 = kNoneWord;
  Memo.clear();
}

void SetDefaultConditions(ConversionConditions& conditions) { conditions.SetDefaults(); }

std::u16string StripNone(std::u16string_view text) {
  // Blanks around the word are allowed, so " なし " also gives empty; any other text is returned
  // with its blanks kept.
  if (TrimBlanks(text) == kNoneWord) return {};
  return std::u16string(text);
}

int LabelFieldWidth(std::u16string_view lblFld) {
  size_t i = 0;
  while (i < lblFld.size() && lblFld[i] == u' ') ++i;
  int width = 0;
  for (; i < lblFld.size() && IsDigit(lblFld[i]); ++i) {
    // Saturate instead of overflowing on a long run of digits.
    width = std::min(kMaxLabelField, width * 10 + (lblFld[i] - u'0'));
  }
  return width;
}

bool LabelFieldAccepted(std::u16string_view mpu, std::u16string_view lblFld,
                        std::u16string_view rsvLbl, std::u16string_view lbl) {
  if (mpu == kMpuIL || mpu == kMpuC) return true;
  const size_t prefix = StripNone(rsvLbl).size();
  const size_t suffix = StripNone(lbl).size();
  // With prefix "L_" (2 characters) and suffix ":" (1), W must exceed 8: the default 10 passes and
  // 8 fails.
  return static_cast<size_t>(LabelFieldWidth(lblFld)) > prefix + suffix + 5;
}

std::optional<int> LadderFlagValue(std::u16string_view optLad) {
  const std::u16string text = TrimBlanks(optLad);
  // Accept an optional sign, digits, and an optional fraction; nothing else.
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  double value = 0;
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
    // Integer digits stop adding once the value reaches 1e6 but are still counted, so a long
    // number falls out of range without overflowing.
    if (value < 1e6) value = value * 10 + (text[i] - u'0');
  }
  if (i < text.size() && text[i] == u'.') {
    double scale = 0.1;
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits, scale /= 10)
      value += (text[i] - u'0') * scale;
  }
  // At least one digit must appear on either side of the point, so "." and "+" fail while ".5"
  // passes and rounds to 0.
  if (digits == 0 || i != text.size()) return std::nullopt;
  // "0.5" gives 0, "1.5" gives 2 and "2.5" gives 2; "-0.4" rounds to -0, which compares equal to 0
  // and so is accepted.
  const double rounded = std::nearbyint(negative ? -value : value);  // half to even
  if (rounded == 0 || rounded == 1 || rounded == 2) return static_cast<int>(rounded);
  return std::nullopt;
}

bool LadderFlagShowable(std::u16string_view optLad) { return LadderFlagValue(optLad).has_value(); }

bool WantsLadderPicture(const ConversionConditions& conditions) {
  // This is an exact text comparison, deliberately not LadderFlagValue.
  return conditions.OptLad == u"1";
}

}  // namespace tavrin
