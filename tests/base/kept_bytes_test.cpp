// Bytes of a code page 932 text that stand for no character pass through a read and
// a write unchanged, and show as replacement marks of their width.

#include "base/kept_bytes.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <set>
#include <string>
#include <vector>

#include "base/checksum.h"
#include "base/text.h"
#include "base/text_file.h"
#include "base/width_forms.h"

namespace tavrin {
namespace {

std::string Hex(std::string_view bytes) {
  std::string hex;
  for (unsigned char b : bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
    hex += ' ';
  }
  return hex;
}

// The double-byte codes the converter maps to no character, found the way a reader
// without kept bytes sees them: its default substitute U+FFFD.
std::vector<std::string> UnassignedPairs() {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("windows-31j", &status);
  EXPECT_TRUE(U_SUCCESS(status));
  std::vector<std::string> pairs;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead <= 0xDF) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      UChar out[4];
      status = U_ZERO_ERROR;
      const int32_t n = ucnv_toUChars(converter, out, 4, bytes.data(), 2, &status);
      if (n == 1 && out[0] == 0xFFFD) pairs.push_back(bytes);
    }
  }
  ucnv_close(converter);
  return pairs;
}

TEST(KeptBytes, EveryUnassignedDoubleByteCodeComesBackByteForByte) {
  const std::vector<std::string> pairs = UnassignedPairs();
  ASSERT_GT(pairs.size(), 1000u);  // rows 85, 86, EB, EC, EF alone hold 940
  EXPECT_EQ(static_cast<int>(pairs.size()), KeptPairCount());
  std::set<char16_t> seen;
  for (const std::string& pair : pairs) {
    SCOPED_TRACE(Hex(pair));
    const std::u16string text = DecodeCp932(pair);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_TRUE(IsKeptPair(text[0]));
    EXPECT_TRUE(seen.insert(text[0]).second) << "two codes share a character";
    EXPECT_EQ(CharWidth(text), 2);

    // Alone, between characters of both widths and before a line end.
    const std::string line = "A" + pair + "\x8A\xBF" + pair + "\xB1\r\n";
    std::string written;
    ASSERT_TRUE(EncodeCp932(DecodeCp932(line), written));
    EXPECT_EQ(Hex(written), Hex(line));
  }
}

// Everything two bytes can be reads and writes back as it was, but for the codes
// the page holds twice (NEC and IBM forms of one character), which write in the
// page's own form; and the text that form reads as is the same.
TEST(KeptBytes, AnyTwoBytesComeBackUnlessThePageHoldsTheCharacterTwice) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
      const std::u16string text = DecodeCp932(bytes);
      std::string written;
      ASSERT_TRUE(EncodeCp932(text, written)) << Hex(bytes);
      if (written == bytes) continue;
      EXPECT_EQ(DecodeCp932(written), text) << Hex(bytes);
      EXPECT_EQ(text.size(), 1u) << Hex(bytes);
      EXPECT_FALSE(IsKept(text[0])) << Hex(bytes);
    }
  }
}

TEST(KeptBytes, BytesThatBeginNoCharacterAreKeptOneByOne) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"\x80", {KeptByteChar(0x80)}},
      {"\xA0", {KeptByteChar(0xA0)}},
      {"a\xFD\xFE\xFF", {u'a', KeptByteChar(0xFD), KeptByteChar(0xFE), KeptByteChar(0xFF)}},
      {"\x81", {KeptByteChar(0x81)}},                               // a lead at the end
      {"\x81 x", {KeptByteChar(0x81), u' ', u'x'}},                 // before no trail byte
      {"\x81\xFD", {KeptByteChar(0x81), KeptByteChar(0xFD)}},       // before no character
      {"\xE0\r\nA", {KeptByteChar(0xE0), u'\r', u'\n', u'A'}},      // the line end stays
      {"\x85\xE2\x81\x40", {KeptPairChar(0x85, 0xE2), u'\u3000'}},  // a pair, then a blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    EXPECT_EQ(DecodeCp932(c.bytes), c.text);
    std::string written;
    ASSERT_TRUE(EncodeCp932(c.text, written));
    EXPECT_EQ(Hex(written), Hex(c.bytes));
  }
  EXPECT_EQ(SplitLines(DecodeCp932("x\x81\r\ny")),
            (std::vector<std::u16string>{{u'x', KeptByteChar(0x81)}, u"y"}));
}

TEST(KeptBytes, CodesThePageAssignsKeepNothing) {
  EXPECT_EQ(KeptPairChar(0x88, 0x9F), 0);  // 亜
  EXPECT_EQ(KeptPairChar(0xF0, 0x40), 0);  // the user-defined area: U+E000
  EXPECT_EQ(KeptPairChar(0x85, 0x20), 0);  // no trail byte
  EXPECT_EQ(KeptPairChar(0xA0, 0x40), 0);  // no lead byte
  EXPECT_NE(KeptPairChar(0x85, 0xE2), 0);
  std::string bytes;
  EXPECT_FALSE(AppendKeptBytes(u'A', bytes));
  EXPECT_FALSE(AppendKeptBytes(static_cast<char16_t>(kKeptPairFirst + KeptPairCount()), bytes));
  EXPECT_TRUE(bytes.empty());
}

// The reader keeps no byte below 80, so no kept character writes one: a character
// of U+F700 to U+F77F (typed or pasted, never read) would otherwise turn into an
// ASCII byte or NUL the text never held. Such a text cannot be written instead.
TEST(KeptBytes, NoKeptCharacterWritesAnAsciiByteOrNul) {
  int written = 0;
  for (int code = kKeptPairFirst; code <= kKeptByteLast; ++code) {
    const char16_t ch = static_cast<char16_t>(code);
    std::string bytes;
    if (!AppendKeptBytes(ch, bytes)) {
      EXPECT_TRUE(bytes.empty());
      continue;
    }
    ++written;
    ASSERT_FALSE(bytes.empty());
    EXPECT_GE(static_cast<unsigned char>(bytes[0]), 0x80) << std::hex << code;
  }
  EXPECT_EQ(written, KeptPairCount() + 0x80);
  for (const std::u16string text : {u"M000\uF700", u"\uF72F", u"\uF741B"}) {
    std::string bytes;
    EXPECT_FALSE(EncodeCp932(text, bytes)) << Hex(bytes);
  }
}

// A lead byte read alone was followed by a byte that ends no double-byte code; an
// edit that puts such a byte after it would change what the file reads as.
TEST(KeptBytes, ALoneLeadByteIsNotWrittenBeforeATrailByte) {
  const char16_t lead = KeptByteChar(0x81);
  std::string bytes;
  const std::u16string joining[] = {
      u"A", u"ｱ", u"漢", {KeptByteChar(0xA0)}, {KeptPairChar(0x85, 0xE2)}};
  for (const std::u16string& after : joining)
    EXPECT_FALSE(EncodeCp932(lead + after, bytes)) << ToUtf8(after);
  const std::u16string apart[] = {u" ", u"0", u"\r\n", {KeptByteChar(0xFD)}};
  for (const std::u16string& after : apart)
    EXPECT_TRUE(EncodeCp932(lead + after, bytes)) << ToUtf8(after);
  // Bytes that begin no character never join the next.
  EXPECT_TRUE(EncodeCp932(std::u16string{KeptByteChar(0xA0)} + u"A", bytes));
  EXPECT_EQ(bytes,
            "\xA0"
            "A");
}

TEST(KeptBytes, ShownAsMarksOfTheirWidthAndWrittenAsBlanks) {
  const std::u16string text{u'a', KeptPairChar(0x85, 0xE2), u'b', KeptByteChar(0xA0), u'\n'};
  EXPECT_EQ(ShowKeptBytes(text), u"a〓b?\n");
  EXPECT_EQ(ShownText(text), u"a〓b? ");
  EXPECT_EQ(BlankKeptBytes(text), u"a  b \n");
  EXPECT_EQ(CharWidth(std::u16string{KeptByteChar(0xA0)}), 1);
  EXPECT_EQ(CharWidth(u"〓"), 2);
}

// The checksum counts a kept character as the substitute the reader gave before,
// so that files that opened then still open.
TEST(KeptBytes, ChecksumCountsTheFormerSubstitutes) {
  int32_t kept = 0, former = 0;
  SumLine(DecodeCp932("M000\x85\xE2\x81\x20\xA0"), kept);
  SumLine(u"M000\uFFFD\x1A \x1A", former);
  EXPECT_EQ(kept, former);
}

}  // namespace
}  // namespace tavrin
