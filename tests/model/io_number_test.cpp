/*
 * Tests the device number text helpers: NormalizeIo turns an area letter with up to three hex
 * digits into an uppercase letter with three digits, or gives empty text, and ValidateIo also
 * applies each area's top index. Further tests cover the digit predicates, the blank-separated
 * word getters, CellIoNumber and DeviceIndex, each driven by a table of inputs and expected
 * results.
 */
#include "model/io_number.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

namespace tavrin {
namespace {

struct TextCase {
  std::u16string input;
  std::u16string expected;
};

TEST(NormalizeIo, GivesTheNormalFormOrEmpty) {
  // Lowercase is raised and short numbers are padded with zeros ("m1" gives "M001"); blanks,
  // full-width characters, more than three digits, a missing number or an area letter such as X
  // give empty text.
  const TextCase cases[] = {
      {u"m1", u"M001"},   {u"c7f", u"C07F"},  {u"S00A", u"S00A"}, {u"T0", u"T000"},
      {u"M800", u"M800"}, {u"M7FF", u"M7FF"}, {u"m7ff", u"M7FF"}, {u"M0", u"M000"},
      {u"sfff", u"SFFF"}, {u"M 1", u""},      {u"MX1", u""},      {u"M0001", u""},
      {u"M", u""},        {u"X01", u""},      {u"M07FF", u""},    {u"", u""},
      {u" M1", u""},      {u"M1 ", u""},      {u"Ｍ1", u""},      {u"M１", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeIo(c.input), c.expected) << ToUtf8(c.input);
}

TEST(ValidateIo, AddsTheAreaRange) {
  // The cases show S, T and C topping out at 7F and M at 7FF; a number past its area's top gives
  // empty text.
  const TextCase cases[] = {
      {u"S80", u""}, {u"S7F", u"S07F"}, {u"M7FF", u"M7FF"}, {u"M800", u""}, {u"t7f", u"T07F"},
      {u"T80", u""}, {u"c0", u"C000"},  {u"C080", u""},     {u"m", u""},    {u"Q1", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidateIo(c.input), c.expected);
}

struct FlagCase {
  std::u16string input;
  bool hex3, index7f, index7ff, decimal5, presetValue;
};

TEST(DigitTests, HexIndexAndPresetChecks) {
  // IsHex3 wants exactly three uppercase hex digits and the index checks add a top of 7F or 7FF;
  // IsDecimal5 takes up to five digits with no leading zero except a lone "0", and also empty
  // text; IsPresetValue further caps the value at 65535.
  const FlagCase cases[] = {
      // input     hex3   7F     7FF    dec5   preset
      {u"07F", true, true, true, false, false},       {u"080", true, false, true, false, false},
      {u"7FF", true, false, true, false, false},      {u"800", true, false, false, true, true},
      {u"07f", false, false, false, false, false},    {u"7F", false, false, false, false, false},
      {u"0", false, false, false, true, true},        {u"100", true, false, true, true, true},
      {u"65535", false, false, false, true, true},    {u"65536", false, false, false, true, false},
      {u"00100", false, false, false, false, false},  {u"99999", false, false, false, true, false},
      {u"00", false, false, false, false, false},     {u"", false, false, false, true, true},
      {u"123456", false, false, false, false, false}, {u"1 2", false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.input));
    EXPECT_EQ(IsHex3(c.input), c.hex3);
    EXPECT_EQ(IsIndex7F(c.input), c.index7f);
    EXPECT_EQ(IsIndex7FF(c.input), c.index7ff);
    EXPECT_EQ(IsDecimal5(c.input), c.decimal5);
    EXPECT_EQ(IsPresetValue(c.input), c.presetValue);
  }
}

TEST(IsPresetText, AcceptsUpToFiveDigitsWithLeadingZeros) {
  // Unlike IsDecimal5, leading zeros pass here ("00100"); the result is the text itself, or empty
  // when refused.
  const TextCase cases[] = {
      {u"00100", u"00100"}, {u"99999", u"99999"}, {u"0", u"0"}, {u"", u""},
      {u"123456", u""},     {u"12a", u""},        {u" 1", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPresetText(c.input), c.expected);
}

struct WordCase {
  std::u16string text;
  std::u16string first, second, third;
};

TEST(Words, SplitAtBlanksOnly) {
  // Only spaces separate words, so a tab stays inside a word, and words past the third are
  // ignored.
  const WordCase cases[] = {
      {u"  T001   100 ", u"T001", u"100", u""},
      {u"OUTT T003 150", u"OUTT", u"T003", u"150"},
      {u"OUTT T003 150 9", u"OUTT", u"T003", u"150"},
      {u"ORSTACK", u"ORSTACK", u"", u""},
      {u"   ", u"", u"", u""},
      {u"", u"", u"", u""},
      {u"LD\tM000", u"LD\tM000", u"", u""},
      {u"[SET] M012", u"[SET]", u"M012", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(FirstWord(c.text), c.first);
    EXPECT_EQ(SecondWord(c.text), c.second);
    EXPECT_EQ(ThirdWord(c.text), c.third);
  }
}

TEST(CellIoNumber, TakesTheSecondWordOfBracketedTexts) {
  // A text starting with a bracket gives its second word and any other its first, so "[MCS]" alone
  // gives empty text.
  const TextCase cases[] = {
      {u"[SET] M012", u"M012"}, {u"T001 100", u"T001"}, {u"[MCS]", u""},
      {u"[CLR] ", u""},         {u"M012", u"M012"},     {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(CellIoNumber(c.input), c.expected);
}

TEST(DeviceIndex, ReadsTheDigitsAfterTheAreaLetter) {
  // The digits after the letter are read as hex, so 7FF gives 2047; empty text gives 0.
  EXPECT_EQ(DeviceIndex(u"M7FF"), 2047);
  EXPECT_EQ(DeviceIndex(u"S07F"), 127);
  EXPECT_EQ(DeviceIndex(u"T000"), 0);
  EXPECT_EQ(DeviceIndex(u""), 0);
}

}  // namespace
}  // namespace tavrin
