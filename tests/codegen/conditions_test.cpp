/*
 * Checks the helpers that read conversion-condition texts: the defaults, the word read as empty,
 * the label field width, the per-language label field rule and the ladder flag. Each table test
 * feeds texts to one helper and compares its answer. On failure it prints the input through
 * ToUtf8Debug.
 */
#include <gtest/gtest.h>

#include "codegen/conversion_conditions.h"
#include "codegen_test_util.h"

namespace tavrin {
namespace {

TEST(ConversionConditionsTest, DefaultsAreTheTenDocumentedTexts) {
  ConversionConditions c;
  c.Mpu = u"C言語";
  c.Memo = u"memo";
  // Every field is overwritten, including Memo, which was set to a non-empty text before the call.
  SetDefaultConditions(c);
  EXPECT_EQ(c.Mpu, u"Z80ｱｾﾝﾌﾞﾘ言語");
  EXPECT_EQ(c.Work, u"0000H");
  EXPECT_EQ(c.RsvLbl, u"L_");
  EXPECT_EQ(c.LblFld, u"10");
  EXPECT_EQ(c.OptLad, u"1");
  EXPECT_EQ(c.Equ, u"EQU");
  EXPECT_EQ(c.Lbl, u":");
  EXPECT_EQ(c.Cmnt1, u";");
  EXPECT_EQ(c.Cmnt2, u"なし");
  EXPECT_EQ(c.Memo, u"");
}

TEST(ConversionConditionsTest, StripNoneReadsOnlyTheWordAsEmpty) {
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"なし", u""},         {u"  なし ", u""}, {u"L_", u"L_"}, {u"なしL", u"なしL"},
      {u"　なし", u"　なし"},  // a full-width blank is not a blank
      {u" ; ", u" ; "},       {u"", u""},
  };
  // Only ASCII blanks around the word are trimmed before it is matched. A text that merely
  // contains the word, or that is led by a full-width blank, comes back unchanged with its blanks.
  for (const auto& c : cases) EXPECT_EQ(StripNone(c.in), c.out) << ToUtf8Debug(c.in);
}

TEST(ConversionConditionsTest, LabelFieldWidthTakesTheLeadingDecimalNumber) {
  const struct {
    std::u16string text;
    int width;
  } cases[] = {
      {u"10", 10},   {u"16", 16},
      {u"  12", 12}, {u"12.7", 12},
      {u"9abc", 9},  {u"abc", 0},
      {u"", 0},      {u"-5", 0},
      {u"+5", 0},    {u"0", 0},
      {u"20", 20},   {u"255", 255},
      {u"256", 255}, {u"99999999999999999999", 255},
  };
  // Leading blanks are skipped and digits are read up to the first non-digit. A sign or a text
  // without leading digits gives 0. Results clamp at 255, even for a number too large for int.
  for (const auto& c : cases) EXPECT_EQ(LabelFieldWidth(c.text), c.width) << ToUtf8Debug(c.text);
}

TEST(ConversionConditionsTest, ClosingRuleNeedsWidthAbovePrefixSuffixAndFive) {
  const struct {
    std::u16string mpu, width, prefix, suffix;
    bool accepted;
  } cases[] = {
      {u"Z80ｱｾﾝﾌﾞﾘ言語", u"8", u"L_", u":", false},
      {u"Z80ｱｾﾝﾌﾞﾘ言語", u"9", u"L_", u":", true},
      {u"Z80ｱｾﾝﾌﾞﾘ言語", u"16", u"L_", u":", true},
      {u"Z80ｱｾﾝﾌﾞﾘ言語", u"20", u"XY", u":", true},
      {u"Z80ｱｾﾝﾌﾞﾘ言語", u"5", u"なし", u"なし", false},
      {u"Z80ｱｾﾝﾌﾞﾘ言語", u"6", u"なし", u"なし", true},
      {u"Z80ｱｾﾝﾌﾞﾘ言語", u"abc", u"なし", u"なし", false},
      {u"Z80", u"8", u"L_", u":", false},  // any other text is ruled like Z80
      {u"C言語", u"0", u"L_", u":", true},
      {u"命令語", u"abc", u"L_", u":", true},
  };
  // For Z80 and any unlisted language, the width must exceed the prefix length plus the suffix
  // length plus five, with the none-word counting as empty. For "L_" and ":" that is 2+1+5=8, so 8
  // is refused and 9 accepted. With neither prefix nor suffix it is 5, so 6 is the least accepted.
  // For C and the instruction language every width passes.
  for (const auto& c : cases)
    EXPECT_EQ(LabelFieldAccepted(c.mpu, c.width, c.prefix, c.suffix), c.accepted)
        << ToUtf8Debug(c.mpu + u" " + c.width + u" " + c.prefix + u" " + c.suffix);
}

TEST(ConversionConditionsTest, LadderFlagMustRoundToZeroOneOrTwo) {
  // value: what the check box shows (0 unticked, 1 ticked, 2 grey), -1 when it cannot;
  // picture: whether the conversion keeps the ladder picture (a ticked box is not enough).
  const struct {
    std::u16string text;
    int value;
    bool picture;
  } cases[] = {
      {u"0", 0, false},    {u"1", 1, true},     {u"2", 2, false},    {u" 1 ", 1, false},
      {u"1.4", 1, false},  {u"2.5", 2, false},  {u"0.5", 0, false},  {u"1.5", 2, false},
      {u"-0.4", 0, false}, {u"3", -1, false},   {u"2.6", -1, false}, {u"-1", -1, false},
      {u"", -1, false},    {u"abc", -1, false}, {u"1x", -1, false},  {u".", -1, false},
      {u"1.0", 1, false},  {u"01", 1, false},   {u"１", -1, false},
  };
  for (const auto& c : cases) {
    // Blanks around the number are allowed, and halves round to the even neighbour: 0.5→0, 1.5→2,
    // 2.5→2, while 2.6→3 is out of range. A trailing letter or a full-width digit gives no value.
    EXPECT_EQ(LadderFlagValue(c.text).value_or(-1), c.value) << ToUtf8Debug(c.text);
    // Showable holds exactly when a value exists.
    EXPECT_EQ(LadderFlagShowable(c.text), c.value >= 0) << ToUtf8Debug(c.text);
    ConversionConditions conditions;
    conditions.OptLad = c.text;
    // In these cases only the exact text "1" keeps the picture; " 1 ", "1.0" and "01" have value 1
    // but give false.
    EXPECT_EQ(WantsLadderPicture(conditions), c.picture) << ToUtf8Debug(c.text);
  }
  EXPECT_TRUE(WantsLadderPicture(ConversionConditions()));  // the default keeps it
}

}  // namespace
}  // namespace tavrin
