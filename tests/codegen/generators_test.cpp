/*
 * Checks the code generators by building instruction lists with ListOf or AllMnemonicLines and
 * running the Z80, C or instruction-language converter, or the ConvertProgram dispatcher, under
 * default or OtherConditions settings. Each test compares the output lines with literal
 * expectations, a Slice of them, or a golden file. The asm template tests cover the marker
 * expansion and address mapping that the Z80 text is built from. The dispatcher tests cover
 * choosing a language by its exact Mpu text and the caption hooks. The last group checks that user
 * comment text cannot close a generated comment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "codegen/asm_template.h"
#include "codegen/comment_guard.h"
#include "codegen/conversion_conditions.h"
#include "codegen/convert_c.h"
#include "codegen/convert_il.h"
#include "codegen/convert_program.h"
#include "codegen/convert_z80.h"
#include "codegen_test_util.h"

namespace tavrin {
namespace {

using Lines = std::vector<std::u16string>;

// Built once at static initialisation and shared by every whole-program test, so each of them
// converts the same full set of mnemonics.
const Lines kAllMnemonics = AllMnemonicLines();

ConversionConditions OtherConditions() {
  ConversionConditions c;
  c.RsvLbl = u"なし";
  c.Lbl = u"なし";
  c.Cmnt1 = u"/*";
  c.Cmnt2 = u"*/";
  c.LblFld = u"16";
  c.Work = u"8000H";
  c.Equ = u"equ";
  return c;
}

// The lines of |all| from the first equal to |first|, |n| of them.
Lines Slice(const Lines& all, const std::u16string& first, size_t n) {
  // A missing line records a non-fatal failure and gives an empty slice, so the comparison that
  // follows fails with a readable difference instead of reading past the end.
  auto at = std::find(all.begin(), all.end(), first);
  EXPECT_NE(at, all.end()) << ToUtf8Debug(first);
  if (at == all.end()) return {};
  // The count is clamped to the lines that are left. For example, asking for 5 lines from a match
  // 3 lines before the end gives 3 lines.
  return Lines(at, at + std::min<ptrdiff_t>(n, all.end() - at));
}

// The expected strings show the markers. A leading '.' indents to the label field (10 spaces by
// default), '&' becomes the label prefix, '%' becomes the label suffix, and "[...]" becomes a
// comment between Cmnt1 and Cmnt2. With default settings Cmnt2 is empty, so "[ x]" gives "; x".
TEST(AsmTemplateTest, ExpandsMarkersWithTheLayout) {
  const AsmLayout defaults = MakeAsmLayout(ConversionConditions());
  EXPECT_EQ(ExpandAsmTemplate(u".LD (&RAM),A", defaults), u"          LD (L_RAM),A");
  EXPECT_EQ(ExpandAsmTemplate(u"&LOOP%", defaults), u"L_LOOP:");
  EXPECT_EQ(ExpandAsmTemplate(u"[ x]", defaults), u"; x");
  EXPECT_EQ(ExpandAsmTemplate(u"", defaults), u"");
  const AsmLayout other = MakeAsmLayout(OtherConditions());
  EXPECT_EQ(ExpandAsmTemplate(u".CALL &SUB [y]", other),
            std::u16string(16, u' ') + u"CALL SUB /*y*/");
  EXPECT_EQ(ExpandAsmTemplate(u"&LOOP%", other), u"LOOP");
}

// An area letter followed by three hex digits maps to that area's base equate plus the digits with
// an H suffix, so "M01A" gives "L_M0+01AH". An unknown letter such as X, or an empty operand,
// gives an empty address.
TEST(AsmTemplateTest, AsmAddressByArea) {
  const AsmLayout defaults = MakeAsmLayout(ConversionConditions());
  const struct {
    std::u16string operand, address;
  } cases[] = {
      {u"M01A", u"L_M0+01AH"}, {u"S07F", u"L_S0+07FH"}, {u"T000", u"L_T0+000H"},
      {u"C7FF", u"L_C0+7FFH"}, {u"X001", u""},          {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(AsmAddress(c.operand, defaults), c.address);
  EXPECT_EQ(AsmAddress(u"M01A", MakeAsmLayout(OtherConditions())), u"M0+01AH");
}

// With Work at 0000H the areas sit at fixed offsets: M at 0, S at 0800H, T at 0900H, C at 0B00H
// and the work area at 0D00H. Each equate name is padded to the 10-column label field, so "L_RAM"
// is followed by 5 spaces.
TEST(ConvertToZ80Test, HeaderAndMemoryMapWithDefaults) {
  ConversionOutput out;
  ASSERT_EQ(ConvertToZ80(ListOf({}), 0, ConversionConditions(), out), ConvertStatus::kOk);
  const Lines head(out.Lines().begin(), out.Lines().begin() + 10);
  EXPECT_EQ(head, (Lines{
                      u";(Tavrin Version 1.5 出力結果 - Z80ｱｾﾝﾌﾞﾘ言語)",
                      u";****************************************************************",
                      u"; ﾜｰｸRAMｱﾄﾞﾚｽ定義",
                      u";****************************************************************",
                      u"L_RAM     EQU 0000H ;ﾜｰｸRAMｴﾘｱ(4Kﾊﾞｲﾄ)の先頭ｱﾄﾞﾚｽ",
                      u"L_M0      EQU 0000H ;Mｴﾘｱ(M0-M7FF)",
                      u"L_S0      EQU 0000H+0800H ;Sｴﾘｱ(S0-S07F)",
                      u"L_T0      EQU 0000H+0900H ;Tｴﾘｱ(T0-T07F)",
                      u"L_C0      EQU 0000H+0B00H ;Cｴﾘｱ(C0-C07F)",
                      u"L_WK      EQU 0000H+0D00H ;作業ｴﾘｱおよび未使用ｴﾘｱ",
                  }));
}

// With a 3-column field the five-character "L_RAM" is cut to "L_R", and no space is left before
// EQU. out[4] is the fifth header line, which is the RAM equate.
TEST(ConvertToZ80Test, EquateNamesAreCutToANarrowField) {
  ConversionConditions c;
  c.LblFld = u"3";
  ConversionOutput out;
  ConvertToZ80(ListOf({}), 0, c, out);
  EXPECT_EQ(out[4], u"L_REQU 0000H ;ﾜｰｸRAMｴﾘｱ(4Kﾊﾞｲﾄ)の先頭ｱﾄﾞﾚｽ");
}

// The timer number goes into E as hex ("000H"), the preset goes into HL as written ("100"), and
// the OUTT routine is called. A separator line follows.
TEST(ConvertToZ80Test, OuttEchoAndCode) {
  ConversionOutput out;
  ConvertToZ80(ListOf({u"OUTT T000 100"}), 1, ConversionConditions(), out);
  EXPECT_EQ(Slice(out.Lines(), u";[OUTT T000 100]", 5),
            (Lines{u";[OUTT T000 100]", u"          LD E,000H", u"          LD HL,100",
                   u"          CALL L_OUTT",
                   u";****************************************************************"}));
}

// With no instructions, the L_EXEC label is followed straight away by the subroutine section, and
// the output still ends with RET.
TEST(ConvertToZ80Test, EmptyListGivesTheFrameAlone) {
  ConversionOutput out;
  ConvertToZ80(ListOf({}), 0, ConversionConditions(), out);
  EXPECT_EQ(Slice(out.Lines(), u"L_EXEC:", 3),
            (Lines{u"L_EXEC:", u";****************************************************************",
                   u"; 命令語処理ｻﾌﾞﾙｰﾁﾝ"}));
  EXPECT_EQ(out.Lines().back(), u"          RET");
}

TEST(ConvertToZ80Test, WholeProgramWithDefaults) {
  ConversionOutput out;
  const InstructionList list = ListOf(kAllMnemonics);
  ASSERT_EQ(ConvertToZ80(list, list.Count(), ConversionConditions(), out), ConvertStatus::kOk);
  ExpectGolden(out.Lines(), "all_mnemonics_default.asm");
}

TEST(ConvertToZ80Test, WholeProgramWithoutPrefixAndWithBlockComments) {
  ConversionOutput out;
  const InstructionList list = ListOf(kAllMnemonics);
  ASSERT_EQ(ConvertToZ80(list, list.Count(), OtherConditions(), out), ConvertStatus::kOk);
  ExpectGolden(out.Lines(), "all_mnemonics_other.asm");
}

// The 0 run gives the frame alone, and 99 is clamped to the list's 3 lines. The difference is 4 +
// 3 + 3 = 10 lines.
TEST(ConvertToZ80Test, CountLimitsTheLinesRead) {
  ConversionOutput all, none;
  const InstructionList list = ListOf({u"LD M000", u"OUT M001", u"END"});
  ConvertToZ80(list, 0, ConversionConditions(), none);
  ConvertToZ80(list, 99, ConversionConditions(), all);                 // beyond the list: clamped
  EXPECT_EQ(all.Count() - none.Count(), (1 + 3) + (1 + 2) + (1 + 2));  // echo and code
}

// LD pushes bit 0 of rg onto stk and then loads the M cell. The echo sits as a C comment between
// empty lines, and the function closes with return(0) and two braces.
TEST(ConvertToCTest, LdGivesEchoAndThreeLinesBetweenEmptyLines) {
  ConversionOutput out;
  ASSERT_EQ(ConvertToC(ListOf({u"LD M000"}), 1, ConversionConditions(), out), ConvertStatus::kOk);
  EXPECT_EQ(Slice(out.Lines(), u"        /* User Program */", 12),
            (Lines{u"        /* User Program */", u"", u"", u"        /* LD M000 */", u"",
                   u"        stk = stk << 1;", u"        stk = stk | (rg & 0x01);",
                   u"        rg = m[0x000];", u"", u"        return(0);", u"    }", u"}"}));
}

TEST(ConvertToCTest, WholeFunction) {
  ConversionConditions conditions;
  conditions.Mpu = kMpuC;
  ConversionOutput out;
  const InstructionList list = ListOf(kAllMnemonics);
  ASSERT_EQ(ConvertToC(list, list.Count(), conditions, out), ConvertStatus::kOk);
  ExpectGolden(out.Lines(), "all_mnemonics.c");
  // The comment markers of the conditions play no part.
  ConversionConditions other = OtherConditions();
  other.Mpu = kMpuC;
  ConversionOutput otherOut;
  ConvertToC(list, list.Count(), other, otherOut);
  EXPECT_EQ(otherOut.Lines(), out.Lines());
}

// The area letter becomes the lowercase array name and the digits become a 0x index. Any other
// letter, or an empty operand, gives an empty string.
TEST(ConvertToCTest, CAddressByArea) {
  EXPECT_EQ(CAddress(u"T07F"), u"t[0x07F]");
  EXPECT_EQ(CAddress(u"M7FF"), u"m[0x7FF]");
  EXPECT_EQ(CAddress(u"S01E"), u"s[0x01E]");
  EXPECT_EQ(CAddress(u"C000"), u"c[0x000]");
  EXPECT_EQ(CAddress(u""), u"");
  EXPECT_EQ(CAddress(u"Q000"), u"");
}

// With default settings the "****" comment line is kept, and its first '*' is replaced by Cmnt1.
// The same out is reused on purpose: each call replaces its contents, which is why the exact line
// lists and the count of 5 hold.
TEST(ConvertToILTest, CommentsKeptOnlyWithLadderFlagOne) {
  const InstructionList list = ListOf({u"", u"**** Line 0 ***", u"LD M000", u"OUT M001", u"END"});
  ConversionConditions c;
  c.Mpu = u"命令語";
  ConversionOutput out;
  ASSERT_EQ(ConvertToIL(list, list.Count(), c, out), ConvertStatus::kOk);
  EXPECT_EQ(out.Lines(), (Lines{u";(Tavrin Version 1.5 - 命令語)", u"", u";*** Line 0 ***",
                                u"LD M000", u"OUT M001", u"END"}));
  c.OptLad = u"0";
  c.Cmnt1 = u"/*";
  c.Cmnt2 = u"*/";
  ConvertToIL(list, list.Count(), c, out);
  EXPECT_EQ(out.Lines(),
            (Lines{u"/*(Tavrin Version 1.5 - 命令語)*/", u"", u"LD M000", u"OUT M001", u"END"}));
  // "2" behaves like "0": the comment line is dropped again, leaving header, empty line and three
  // instructions.
  c.OptLad = u"2";  // the grey check box counts as off
  ConvertToIL(list, list.Count(), c, out);
  EXPECT_EQ(out.Count(), 5);
}

// Only the three exact texts are accepted. "Z80", a trailing space or an empty string give
// kUnknownLanguage, and the "old" line does not survive in any case. Whatever the result, the
// caption first shows the running suffix and is then restored.
TEST(ConvertProgramTest, DispatchesOnTheExactLanguageText) {
  const InstructionList list = ListOf({u"LD M000", u"OUT M001", u"END"});
  const struct {
    std::u16string mpu;
    ConvertStatus status;
    std::u16string firstLine;
  } cases[] = {
      {u"Z80ｱｾﾝﾌﾞﾘ言語", ConvertStatus::kOk, u";(Tavrin Version 1.5 出力結果 - Z80ｱｾﾝﾌﾞﾘ言語)"},
      {u"C言語", ConvertStatus::kOk, u"/* (Tavrin Version 1.5 出力結果 - C言語) */"},
      {u"命令語", ConvertStatus::kOk, u";(Tavrin Version 1.5 - 命令語)"},
      {u"Z80", ConvertStatus::kUnknownLanguage, u""},
      {u"C言語 ", ConvertStatus::kUnknownLanguage, u""},
      {u"", ConvertStatus::kUnknownLanguage, u""},
  };
  for (const auto& c : cases) {
    ConversionConditions conditions;
    conditions.Mpu = c.mpu;
    std::u16string caption = u"a.lad - Tavrin";
    Lines captions;
    // The hook receives the current caption and a setter. The setter both applies and records each
    // caption, so the order of changes can be checked.
    CaptionProgress hooks{caption, [&](const std::u16string& text) {
                            caption = text;
                            captions.push_back(text);
                          }};
    ConversionOutput out;
    out.Append(u"old");
    EXPECT_EQ(ConvertProgram(list, list.Count(), conditions, out, hooks), c.status);
    EXPECT_EQ(out.Count() == 0 ? u"" : out[0], c.firstLine) << ToUtf8Debug(c.mpu);
    EXPECT_EQ(captions, (Lines{u"a.lad - Tavrin - 実行中（変換）", u"a.lad - Tavrin"}));
  }
}

// ConvertProgramIn takes its language from the argument and ignores conditions.Mpu. "nonsense"
// still gives C output, while an explicit "Z80" is still refused.
TEST(ConvertProgramTest, ExplicitLanguageOverridesMpu) {
  const InstructionList list = ListOf({u"END"});
  ConversionConditions conditions;
  conditions.Mpu = u"nonsense";
  ConversionOutput out;
  EXPECT_EQ(ConvertProgramIn(kMpuC, list, 1, conditions, out), ConvertStatus::kOk);
  EXPECT_EQ(out[0], u"/* (Tavrin Version 1.5 出力結果 - C言語) */");
  EXPECT_EQ(ConvertProgramIn(u"Z80", list, 1, conditions, out), ConvertStatus::kUnknownLanguage);
}

// Given a list of dense timers, then the C text passes 32767 lines and is refused.
TEST(ConvertProgramTest, TooManyLinesIsReported) {
  // Appends pairs until the list refuses, so the list is full.
  InstructionList list;
  while (list.Append(u"LD M000") && list.Append(u"OUTC C001 5")) {
  }
  ConversionOutput out;
  // The C output stops at the line limit and reports it. The Z80 output of the same list stays
  // within the limit.
  EXPECT_EQ(ConvertToC(list, list.Count(), ConversionConditions(), out),
            ConvertStatus::kTooManyLines);
  EXPECT_EQ(out.Count(), kMaxConversionLines);
  EXPECT_EQ(ConvertToZ80(list, list.Count(), ConversionConditions(), out), ConvertStatus::kOk);
  EXPECT_FALSE(out.Overflowed());
}

}  // namespace
}  // namespace tavrin

namespace tavrin {
namespace {

// Given a ladder picture whose I/O comment holds the end-of-comment marker,
// then the generated comment line still ends only where the generator ends it.
TEST(CommentGuardTest, UserTextCannotEndAGeneratedComment) {
  EXPECT_EQ(GuardComment(u"a*/b*/", u"*/"), u"a* /b* /");
  EXPECT_EQ(GuardComment(u"**/", u"*/"), u"** /");
  EXPECT_EQ(GuardComment(u"a*/b", u""), u"a*/b");
  EXPECT_EQ(GuardComment(u"no marker", u"*/"), u"no marker");

  const InstructionList list = ListOf({u"*  M000  ﾓｰﾀ*/ｶｲｼ", u"LD M000", u"OUT M001", u"END"});
  ConversionOutput c;
  ASSERT_EQ(ConvertToC(list, list.Count(), ConversionConditions(), c), ConvertStatus::kOk);
  EXPECT_NE(std::find(c.Lines().begin(), c.Lines().end(), u"/*  M000  ﾓｰﾀ* /ｶｲｼ*/"),
            c.Lines().end());

  ConversionOutput z80;
  ASSERT_EQ(ConvertToZ80(list, list.Count(), OtherConditions(), z80), ConvertStatus::kOk);
  EXPECT_NE(std::find(z80.Lines().begin(), z80.Lines().end(), u"/*  M000  ﾓｰﾀ* /ｶｲｼ*/"),
            z80.Lines().end());
}

}  // namespace
}  // namespace tavrin
