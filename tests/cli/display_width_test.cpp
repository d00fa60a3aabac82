// The columns the cross-reference table gives its texts, by East Asian Width.

#include "cli/display_width.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

namespace tavrin::cli {
namespace {

TEST(DisplayWidth, WideAndFullwidthTakeTwoColumnsAndAllElseOne) {
  const struct {
    std::u16string text;
    size_t width;
  } cases[] = {
      {u"", 0},
      {u"M010 I/O", 8},
      {u"ｶﾈﾂｼﾞｶﾝ", 7},  // half-width katakana
      {u"ｳﾝﾃﾝﾗﾝﾌﾟ", 8},
      {u"運転ランプ", 10},                // kanji and kana
      {u"Ａ接点", 6},                     // full-width letter
      {u"　", 2},                         // the ideographic space
      {u"！～￠￦", 8},                   // the ends of the full-width forms
      {u"한글", 4},                       // hangul
      {u"○×α§①", 5},                      // ambiguous: one column each, as before
      {u"\U0002000B", 2},                 // a wide character beyond the BMP
      {u"\U00010000", 1},                 // a narrow one
      {u"\x1B[2J", 4},                    // control characters are shown as one blank
      {std::u16string(1, u'\xD800'), 1},  // a lone surrogate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(DisplayWidth(c.text), c.width);
  }
}

}  // namespace
}  // namespace tavrin::cli
