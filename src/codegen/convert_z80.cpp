/*
 * Generates Z80 assembly for a checked instruction list: a memory map of equates, and a main
 * program that clears the work RAM and loops over input refresh, one scan and output refresh.
 * After these come the scan subroutine, built from the instruction lines, and the fixed
 * subroutines the scan calls. The fixed text is made of templates expanded through the AsmLayout
 * taken from the conditions, which also supplies the comment markers, the label prefix and the
 * code indent. In the generated code A holds the conduction bit, B the master-control bit and C a
 * stack of conduction bits; these register roles link the per-instruction code to the subroutines.
 */
#include "codegen/convert_z80.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/app_info.h"
#include "codegen/asm_template.h"
#include "codegen/comment_guard.h"
#include "codegen/conversion_conditions.h"
#include "compiler/instruction_list.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

// The fixed lines of the program, as templates for ExpandAsmTemplate. Their
// blanks are part of them: a comment starts where its template puts it.
constexpr std::u16string_view kSeparator =
    u"[****************************************************************]";

constexpr std::u16string_view kMemoryMapBanner[] = {
    kSeparator,
    u"[ ﾜｰｸRAMｱﾄﾞﾚｽ定義]",
    kSeparator,
};

struct Equate {
  std::u16string_view name;
  std::u16string_view offset;
  std::u16string_view comment;
};

// Each area is sized for what the subroutines index. T0 at 0900H holds 80H coil bytes and, from
// T0+100H, 80H two-byte elapsed values ending at 0AFFH, so C0 starts at 0B00H; the C area likewise
// ends before WK at 0D00H.
constexpr Equate kEquates[] = {
    {u"RAM", u"", u"ﾜｰｸRAMｴﾘｱ(4Kﾊﾞｲﾄ)の先頭ｱﾄﾞﾚｽ"}, {u"M0", u"", u"Mｴﾘｱ(M0-M7FF)"},
    {u"S0", u"+0800H", u"Sｴﾘｱ(S0-S07F)"},           {u"T0", u"+0900H", u"Tｴﾘｱ(T0-T07F)"},
    {u"C0", u"+0B00H", u"Cｴﾘｱ(C0-C07F)"},           {u"WK", u"+0D00H", u"作業ｴﾘｱおよび未使用ｴﾘｱ"},
};

// The zero fill stores 0 at RAM and LDIR copies it forward 0FFFH times, clearing 1000H bytes. Each
// loop pass moves the previous S0 from WK to WK+1 and stores the current one in WK, for OUTT to
// compare. The list ends at the EXEC label, so the instruction code follows as its body.
constexpr std::u16string_view kMainProgram[] = {
    u"[****************************************************************]",
    u"[ ﾒｲﾝﾌﾟﾛｸﾞﾗﾑ]",
    u"[****************************************************************]",
    u"[*** 電源投入直後のｲﾆｼｬﾗｲｽﾞ後、このﾌﾟﾛｸﾞﾗﾑに飛び込むと運転を開始する ***]",
    u"&ENTRY%",
    u".LD A, 0            [*** ﾜｰｸRAMｴﾘｱをｾﾞﾛｸﾘｱ ***]",
    u".LD (&RAM),A",
    u".LD BC,0FFFH",
    u".LD HL,&RAM",
    u".LD DE,&RAM+1",
    u".LDIR",
    u".LD HL,&S0+1EH      [*** S1E(運転1ｽｷｬﾝON)の処理 ***]",
    u".SET 0,(HL)",
    u".LD HL,&S0+1FH      [*** S1F(常時ON)の処理 ***]",
    u".SET 0,(HL)",
    u"[*** ﾗﾀﾞｰ図実行ﾙｰﾌﾟ(無限ﾙｰﾌﾟ) ***]",
    u"&LOOP%",
    u".CALL &INPREF       [*** 入力ﾘﾌﾚｯｼｭ(外部ｻﾌﾞﾙｰﾁﾝ) ***]",
    u".LD A,(&WK)         [*** S0(ﾀｲﾏ基準ｸﾛｯｸ)の処理 ***]",
    u".LD (&WK+1),A",
    u".LD A,(&S0)",
    u".LD (&WK),A",
    u".RES 0,A            [*** 導通状態ﾚｼﾞｽﾀをOFF ***]",
    u".SET 0,B            [*** 母線状態ﾚｼﾞｽﾀをON ***]",
    u".LD C,0             [*** 導通状態ｽﾀｯｸをｾﾞﾛｸﾘｱ ***]",
    u".CALL &EXEC         [*** ﾗﾀﾞｰ図1ｽｷｬﾝ実行 ***]",
    u".CALL &OUTREF       [*** 出力ﾘﾌﾚｯｼｭ(外部ｻﾌﾞﾙｰﾁﾝ) ***]",
    u".JR &LOOP           [*** ﾗﾀﾞｰ図実行ﾙｰﾌﾟ先頭へｼﾞｬﾝﾌﾟ ***]",
    u"[****************************************************************]",
    u"[ ﾗﾀﾞｰ図1ｽｷｬﾝ実行ｻﾌﾞﾙｰﾁﾝ ]",
    u"[****************************************************************]",
    u"&EXEC%",
};

// The scan counters live in WK+2 (one byte, up to 10), WK+3 (up to 100) and the words WK+4 and
// WK+6; 1000 is 3E8H, so H is compared with 3 and L with 0E8H. The S relays flip by INC, which
// always inverts bit 0.
constexpr std::u16string_view kEndSubroutine[] = {
    u"[****************************************************************]",
    u"[ 命令語処理ｻﾌﾞﾙｰﾁﾝ]",
    u"[****************************************************************]",
    u"",
    u"[*** END命令ｻﾌﾞﾙｰﾁﾝ ***]",
    u"",
    u"&END%",
    u".LD HL,&S0+10H      [*** S10(1ｽｷｬﾝ反転) ***]",
    u".INC (HL)           [S10を反転]",
    u"",
    u".LD A,(&WK+2)       [*** S11(10ｽｷｬﾝ反転) ***]",
    u".INC A              [10ｽｷｬﾝｶｳﾝﾀをｲﾝｸﾘﾒﾝﾄ]",
    u".LD (&WK+2),A",
    u".CP 10              [10ｽｷｬﾝ目か?]",
    u".JR NZ,&END1",
    u".LD HL,&S0+11H      [10ｽｷｬﾝ目なのでS11を反転]",
    u".INC (HL)",
    u".LD A,0             [10ｽｷｬﾝｶｳﾝﾀをｸﾘｱ]",
    u".LD (&WK+2),A",
    u"&END1%",
    u".LD A,(&WK+3)       [*** S12(100ｽｷｬﾝ反転)の処理 ***]",
    u".INC A              [100ｽｷｬﾝｶｳﾝﾀをｲﾝｸﾘﾒﾝﾄ]",
    u".LD (&WK+3),A",
    u".CP 100             [100ｽｷｬﾝ目か?]",
    u".JR NZ,&END2",
    u".LD HL,&S0+12H      [100ｽｷｬﾝ目なのでS12を反転]",
    u".INC (HL)",
    u".LD A,0             [100ｽｷｬﾝｶｳﾝﾀをｸﾘｱ]",
    u".LD (&WK+3),A",
    u"&END2%",
    u".LD HL,(&WK+4)      [*** S13(1000ｽｷｬﾝ反転)の処理 ***]",
    u".INC HL             [1000ｽｷｬﾝｶｳﾝﾀをｲﾝｸﾘﾒﾝﾄ]",
    u".LD (&WK+4),HL",
    u".LD A,3H            [1000(=3E8H)ｽｷｬﾝ目か?]",
    u".CP H",
    u".JR NZ,&END3",
    u".LD A,0E8H",
    u".CP L",
    u".JR NZ,&END3",
    u".LD HL,&S0+13H      [1000ｽｷｬﾝ目なのでS13を反転]",
    u".INC (HL)",
    u".LD HL,0            [1000ｽｷｬﾝｶｳﾝﾀをｸﾘｱ]",
    u".LD (&WK+4),HL",
    u"&END3%",
    u".LD HL,(&WK+6)      [*** S14(10000ｽｷｬﾝ反転)の処理 ***]",
    u".INC HL             [10000ｽｷｬﾝｶｳﾝﾀをｲﾝｸﾘﾒﾝﾄ]",
    u".LD (&WK+6),HL",
    u".LD A,27H           [10000(=2710H)ｽｷｬﾝ目か?]",
    u".CP H",
    u".JR NZ,&END4",
    u".LD A,10H",
    u".CP L",
    u".JR NZ,&END4",
    u".LD HL,&S0+14H      [10000ｽｷｬﾝ目なのでS14を反転]",
    u".INC (HL)",
    u".LD HL,0            [10000ｽｷｬﾝｶｳﾝﾀをｸﾘｱ]",
    u".LD (&WK+6),HL",
    u"&END4%",
    u".LD HL,&S0+1EH      [*** S1E(運転1ｽｷｬﾝON) ***]",
    u".RES 0,(HL)         [1ｽｷｬﾝ目実行以降なのでS1Eを0FF]",
    u"",
    u".LD HL,&S0+1FH      [*** S1F(常時ON) ***]",
    u".SET 0,(HL)         [S1Fを0N]",
    u".RET",
    u"",
};

// SET and RES both return unchanged unless bit 0 of A and of B are on; HL holds the coil address.
constexpr std::u16string_view kSetSubroutine[] = {
    u"[*** SET命令ｻﾌﾞﾙｰﾁﾝ ***]",
    u"",
    u"&SET%",
    u".BIT 0,A    [導通状態ﾚｼﾞｽﾀがOFFなら]",
    u".RET Z      [ﾘﾀｰﾝ]",
    u".BIT 0,B    [母線状態ﾚｼﾞｽﾀがOFFなら]",
    u".RET Z      [ﾘﾀｰﾝ]",
    u".SET 0,(HL) [ｺｲﾙをON]",
    u".RET        [ﾘﾀｰﾝ]",
    u"",
};

constexpr std::u16string_view kResSubroutine[] = {
    u"[*** RES命令ｻﾌﾞﾙｰﾁﾝ ***]",
    u"",
    u"&RES%",
    u".BIT 0,A    [導通状態ﾚｼﾞｽﾀがOFFなら]",
    u".RET Z      [ﾘﾀｰﾝ]",
    u".BIT 0,B    [母線状態ﾚｼﾞｽﾀがOFFなら]",
    u".RET Z      [ﾘﾀｰﾝ]",
    u".RES 0,(HL) [ｺｲﾙをOFF]",
    u".RET        [ﾘﾀｰﾝ]",
    u"",
};

// Coil bytes are indexed by E through IX; elapsed values are words, so E is doubled by SLA before
// indexing from T0+100H. XOR of WK with WK+1 then SRL moves the changed-clock bit into carry,
// which tells SUB whether to count. C keeps A, which is restored before returning.
constexpr std::u16string_view kOuttSubroutine[] = {
    u"[*** OUTT命令ｻﾌﾞﾙｰﾁﾝ ***]",
    u"&OUTT%",
    u".AND B            [A=導通状態ﾚｼﾞｽﾀ･母線状態ﾚｼﾞｽﾀ]",
    u".LD C,A           [Aﾚｼﾞｽﾀ待避]",
    u".LD IX,&T0        [IX=ﾀｲﾏｺｲﾙｱﾄﾞﾚｽ]",
    u".LD D,0",
    u".ADD IX,DE",
    u".LD IY,&T0+100H   [IY=ﾀｲﾏ経過値ｱﾄﾞﾚｽ]",
    u".SLA E",
    u".ADD IY,DE",
    u".BIT 0,A          [ｺｲﾙ入力(母線状態を含む)がONで]",
    u".JR Z,&OUTT2",
    u".LD A,(&WK)       [ﾀｲﾏ基準ｸﾛｯｸが変化したらCﾌﾗｸﾞ=1]",
    u".LD E,A",
    u".LD A,(&WK+1)",
    u".XOR E",
    u".SRL A",
    u".CALL &SUB        [Cﾌﾗｸﾞ=1なら経過値を更新、経過値≧(<)設定値ならｺｲﾙをON(OFF)]",
    u".LD A,C           [Aﾚｼﾞｽﾀ復帰]",
    u".RET              [ﾘﾀｰﾝ]",
    u"&OUTT2%",
    u".LD (IY),0        [ｺｲﾙへの入力がOFFなので経過値をｸﾘｱ]",
    u".LD (IY+1),0",
    u".RES 0,(IX)       [ｺｲﾙをOFF]",
    u".LD A,C           [Aﾚｼﾞｽﾀ復帰]",
    u".RET              [ﾘﾀｰﾝ]",
    u"",
};

// Bit 2 of the counter's coil byte is the clear flag set by CLRC, bit 1 is the last scan's input
// and bit 0 is the coil. Carry is 1 only when the clear flag is off, bit 1 is off and the input is
// on: a rising edge. With the clear flag on, the elapsed value is zeroed and SUB runs with carry
// 0, so the coil turns on only for a preset of 0; either path then saves the input in bit 1.
constexpr std::u16string_view kOutcSubroutine[] = {
    u"[*** OUTC命令ｻﾌﾞﾙｰﾁﾝ ***]",
    u"",
    u"&OUTC%",
    u".AND B            [A=導通状態ﾚｼﾞｽﾀ･母線状態ﾚｼﾞｽﾀ]",
    u".LD C,A           [Aﾚｼﾞｽﾀ待避]",
    u".LD IX,&C0         [IX=ｶｳﾝﾀｺｲﾙｱﾄﾞﾚｽ]",
    u".LD D,0",
    u".ADD IX,DE",
    u".LD IY,&C0+100H    [IY=ｶｳﾝﾀ経過値ｱﾄﾞﾚｽ]",
    u".SLA E",
    u".ADD IY,DE",
    u".BIT 2,(IX)        [ｶｳﾝﾀｸﾘｱｺｲﾙ入力がOFFで]",
    u".JR NZ,&OUTC5",
    u".BIT 1,(IX)        [立ち上りｴｯｼﾞならCﾌﾗｸﾞ=1]",
    u".JR NZ,&OUTC1",
    u".BIT 0,A",
    u".JR Z,&OUTC1",
    u".SCF               [Cﾌﾗｸﾞ=1]",
    u".JR &OUTC2",
    u"&OUTC1%",
    u".SCF               [Cﾌﾗｸﾞ=0]",
    u".CCF",
    u"&OUTC2%",
    u".CALL &SUB        [Cﾌﾗｸﾞ=1なら経過値を更新、経過値≧(<)設定値ならｺｲﾙをON(OFF)]",
    u"&OUTC3%",
    u".LD A,C           [Aﾚｼﾞｽﾀ復帰]",
    u".BIT 0,A          [次回ｽｷｬﾝのためにｶｳﾝﾀｺｲﾙ入力値を保存]",
    u".JR Z,&OUTC4",
    u".SET 1,(IX)",
    u".RET              [ﾘﾀｰﾝ]",
    u"&OUTC4%",
    u".RES 1,(IX)",
    u".RET              [ﾘﾀｰﾝ]",
    u"&OUTC5%",
    u".LD (IY),0        [ｸﾘｱｺｲﾙ入力がONなので経過値をｸﾘｱ]",
    u".LD (IY+1),0",
    u".SCF              [Cﾌﾗｸﾞ=0]",
    u".CCF",
    u".JR &OUTC2        [経過値、コイル更新ｻﾌﾞﾙｰﾁﾝへ]",
    u"",
};

// Only writes bit 2 of the coil byte, following rung and master control; OUTC reads it.
constexpr std::u16string_view kClrcSubroutine[] = {
    u"[*** CLRC命令ｻﾌﾞﾙｰﾁﾝ ***]",
    u"",
    u"&CLRC%",
    u".AND B            [A=導通状態ﾚｼﾞｽﾀ･母線状態ﾚｼﾞｽﾀ]",
    u".LD C,A           [Aﾚｼﾞｽﾀ待避]",
    u".LD IX,&C0        [IX=ｶｳﾝﾀｺｲﾙｱﾄﾞﾚｽ]",
    u".LD D,0",
    u".ADD IX,DE",
    u".BIT 0,A          [導通状態ﾚｼﾞｽﾀ･母線状態ﾚｼﾞｽﾀがONで]",
    u".JR Z,&CLRC1",
    u".SET 2,(IX)       [ｸﾘｱﾌﾗｸﾞをON]",
    u".LD A,C           [Aﾚｼﾞｽﾀ復帰]",
    u".RET",
    u"&CLRC1%",
    u".RES 2,(IX)       [導通状態ﾚｼﾞｽﾀ･母線状態ﾚｼﾞｽﾀがOFFなのでｸﾘｱﾌﾗｸﾞOFF]",
    u".LD A,C           [Aﾚｼﾞｽﾀ復帰]",
    u".RET",
    u"",
};

// Carry 1 on entry asks for a count; the flags survive the loads from IY, and the increment is
// skipped at 0FFFFH. After EX, SBC computes elapsed minus preset with carry cleared first, and a
// borrow means the elapsed value is below the preset. Example: elapsed 5 and preset 5 give no
// borrow, so the coil turns on.
constexpr std::u16string_view kSubSubroutine[] = {
    u"[*** 共通ｻﾌﾞﾙｰﾁﾝ ***]",
    u"",
    u"&SUB%",
    u".LD E,(IY)        [DE=経過値]",
    u".LD D,(IY+1)",
    u".JR NC,&SUB2      [経過値のｲﾝｸﾘﾒﾝﾄが必要で]",
    u".LD A,0FFH        [かつ経過値≠65535なら]",
    u".CP E",
    u".JR NZ,&SUB1",
    u".CP D",
    u".JR Z,&SUB2",
    u"&SUB1%",
    u".INC DE           [経過値をｲﾝｸﾘﾒﾝﾄ]",
    u".LD (IY),E",
    u".LD (IY+1),D",
    u"&SUB2%",
    u".SCF              [経過値と設定値(HL)を比較]",
    u".CCF",
    u".EX DE,HL",
    u".SBC HL,DE",
    u".JR C,&SUB3",
    u".SET 0,(IX)       [経過値≧設定値なのでｺｲﾙをON]",
    u".RET",
    u"&SUB3%",
    u".RES 0,(IX)       [経過値<設定値なのでｺｲﾙをOFF]",
    u".RET",
};

template <size_t N>
void AppendTemplates(const std::u16string_view (&templates)[N], const AsmLayout& layout,
                     ConversionOutput& output) {
  for (std::u16string_view text : templates) output.Append(ExpandAsmTemplate(text, layout));
}

// The code lines of one instruction line, each after W blanks.
void AppendInstructionCode(const std::u16string& line, const AsmLayout& layout,
                           ConversionOutput& output) {
  const std::u16string operand = SecondWord(line);
  const std::u16string address = AsmAddress(operand, layout);
  // The index is the operand without its area letter and is written with a trailing H: T07F gives
  // LD E,07FH.
  const std::u16string index = operand.empty() ? std::u16string() : operand.substr(1);
  const std::u16string preset = ThirdWord(line);
  const std::u16string& p = layout.Prefix;
  const std::u16string indent(static_cast<size_t>(layout.Width), u' ');
  auto code = [&](std::u16string text) { output.Append(indent + text); };

  switch (ClassifyLine(line)) {
    case kClassLd:
    case kClassLdNot:
      // RRA moves the old conduction bit into carry, and RL C pushes it onto the C stack before A
      // is reloaded.
      code(u"RRA");
      code(u"RL C");
      code(u"LD A,(" + address + u")");
      if (ClassifyLine(line) == kClassLdNot) code(u"CPL");
      break;
    case kClassAnd:
      code(u"LD HL," + address);
      code(u"AND (HL)");
      break;
    // NOT by increment: bit 0 of x+1 is always the inverse of bit 0 of x, so a cell of 0 gives E=1
    // and a cell of 1 gives E=2, and AND E then uses that bit.
    case kClassAndNot:
      code(u"LD HL," + address);
      code(u"LD E,(HL)");
      code(u"INC E");
      code(u"AND E");
      break;
    case kClassOr:
      code(u"LD HL," + address);
      code(u"OR (HL)");
      break;
    case kClassOrNot:
      code(u"LD HL," + address);
      code(u"LD E,(HL)");
      code(u"INC E");
      code(u"OR E");
      break;
    // Combines with the top of the C stack in bit 0, then pops it by shifting right.
    case kClassAndStack:
      code(u"AND C");
      code(u"SRL C");
      break;
    case kClassOrStack:
      code(u"OR C");
      code(u"SRL C");
      break;
    // A keeps the result, masked by the master-control bit in B.
    case kClassOut:
      code(u"AND B");
      code(u"LD (" + address + u"),A");
      break;
    // The elapsed-value subroutines take the index in E and the preset in HL.
    case kClassOutT:
      code(u"LD E," + index + u"H");
      code(u"LD HL," + preset);
      code(u"CALL " + p + u"OUTT");
      break;
    case kClassOutC:
      code(u"LD E," + index + u"H");
      code(u"LD HL," + preset);
      code(u"CALL " + p + u"OUTC");
      break;
    case kClassClrC:
      code(u"LD E," + index + u"H");
      code(u"CALL " + p + u"CLRC");
      break;
    case kClassSet:
      code(u"LD HL," + address);
      code(u"CALL " + p + u"SET");
      break;
    case kClassRes:
      code(u"LD HL," + address);
      code(u"CALL " + p + u"RES");
      break;
    // MCS narrows B by the rung; MCR sets B on again.
    case kClassMcs:
      code(u"AND B");
      code(u"LD B,A");
      break;
    case kClassMcr:
      code(u"SET 0,B");
      break;
    // This RET ends the EXEC subroutine that the main loop called.
    case kClassEnd:
      code(u"CALL " + p + u"END");
      code(u"RET");
      break;
    default:
      break;  // a checked list holds no other line
  }
}

}  // namespace

ConvertStatus ConvertToZ80(const InstructionList& list, int count,
                           const ConversionConditions& conditions, ConversionOutput& output) {
  output.Clear();
  const AsmLayout layout = MakeAsmLayout(conditions);
  const std::u16string& c1 = layout.CommentStart;
  const std::u16string& c2 = layout.CommentEnd;

  output.Append(c1 + u"(" + kAppTitle + u" " + VersionText() + u" 出力結果 - " + conditions.Mpu +
                u")" + c2);
  AppendTemplates(kMemoryMapBanner, layout, output);
  for (const Equate& e : kEquates) output.Append(EquateLine(e.name, e.offset, e.comment, layout));
  AppendTemplates(kMainProgram, layout, output);

  // Out-of-range counts are clamped: -1 gives 0, and a count past the list gives the list's count.
  count = std::clamp(count, 0, static_cast<int>(list.Count()));
  for (int i = 0; i < count; ++i) {
    const std::u16string& line = list[i];
    if (line.empty()) {
      output.Append(u"");
    } else if (line[0] == u'*') {
      // A comment line keeps its text after the '*', passed through GuardComment with the closing
      // marker.
      output.Append(c1 + GuardComment(std::u16string_view(line).substr(1), c2) + c2);
    } else {
      output.Append(c1 + u"[" + line + u"]" + c2);  // brackets as characters here
      AppendInstructionCode(line, layout, output);
    }
  }

  // These follow EXEC's body, which ends with the END instruction's RET.
  AppendTemplates(kEndSubroutine, layout, output);
  AppendTemplates(kSetSubroutine, layout, output);
  AppendTemplates(kResSubroutine, layout, output);
  AppendTemplates(kOuttSubroutine, layout, output);
  AppendTemplates(kOutcSubroutine, layout, output);
  AppendTemplates(kClrcSubroutine, layout, output);
  AppendTemplates(kSubSubroutine, layout, output);
  // Overflow is judged once, after all the text has been appended.
  return output.Overflowed() ? ConvertStatus::kTooManyLines : ConvertStatus::kOk;
}

}  // namespace tavrin
