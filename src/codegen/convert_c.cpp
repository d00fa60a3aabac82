/*
 * Generates C source for a checked instruction list: one function plc(cmd, prm1, prm2) whose
 * static arrays hold every relay, timer and counter, with commands to read, write, initialise and
 * run one scan. ConvertToC writes the head and the command switch. For each instruction line it
 * then writes a C comment and the code from the templates below, which Fill completes with the
 * operand's array element, index and preset, and finally it closes the function. The 'S' case has
 * no return of its own, so the user program appended after it forms its body.
 */
#include "codegen/convert_c.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/app_info.h"
#include "codegen/comment_guard.h"
#include "codegen/conversion_conditions.h"
#include "compiler/instruction_list.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

// The code lines of an instruction; "$A" stands for the operand's array
// element, "$N" for its index as "0x" and the hexadecimal digits, "$K" for
// the preset.
struct CodeRow {
  // Matched against ClassifyLine's result; each class occurs in at most one row.
  int lineClass;
  std::array<std::u16string_view, 3> lines;  // unused entries are empty
};

constexpr std::u16string_view kFunctionHead[] = {
    u"unsigned char plc(unsigned char cmd,unsigned int prm1,unsigned int prm2)",
    u"{",
    u"    static unsigned char m[0x800],s[0x80],t[0x80],c[0x80];",
    u"    static unsigned char rg,mc,stk;",
    u"    static unsigned int tk[0x80],ck[0x80];",
    u"    static unsigned char cf[0x80],cl[0x80];",
    u"    static unsigned char s0_old,s0_new;",
    u"    static unsigned int cnt_10,cnt_100,cnt_1000,cnt_10000;",
    u"    unsigned int i;",
};

// Ends inside case 'S' with the scan registers reset; the instruction code follows directly, and
// the closing lines in ConvertToC end the case, the switch and the function.
constexpr std::u16string_view kCommands[] = {
    u"    switch(cmd){",
    u"    case 'R':",
    u"        return(m[prm1] & 0x01);",
    u"    case 'W':",
    u"        m[prm1] = prm2 & 0x01;",
    u"        return(0);",
    u"    case 'I':",
    u"        for (i = 0; i < 0x800; i++){m[i] = 0;};",
    u"        for (i = 0; i <  0x80; i++){s[i] = 0;};",
    u"        for (i = 0; i <  0x80; i++){t[i] = 0; tk[i] = 0;};",
    u"        for (i = 0; i <  0x80; i++){c[i] = 0; ck[i] = 0; cf[i] = 0; cl[i] = 0;};",
    u"        s[0x1e] = 0x01; s[0x1f] = 0x01;",
    u"        cnt_10 = 0; cnt_100 = 0; cnt_1000 = 0; cnt_10000 = 0;",
    u"        return(0);",
    u"    case 'S':",
    u"        s0_old = s0_new; s0_new = s[0];",
    u"        rg = 0x00; mc = 0x01; stk = 0x00;",
};

// Timer: while rung and master control are on, the count rises whenever bit 0 of s[0] changed
// between scans, stopping at 0xffff; reaching the preset $K sets the coil, and a broken rung
// clears both.
constexpr std::u16string_view kOuttCode[] = {
    u"        if ((rg & mc & 0x01) == 0x01){",
    u"            if (((s0_old ^ s0_new) & 0x01) == 0x01){if (tk[$N] != 0xffff) tk[$N]++;};",
    u"            if (tk[$N] >= $K) {t[$N] = 0x01;} else {t[$N] = 0x00;};",
    u"        }",
    u"        else{",
    u"            tk[$N] = 0; t[$N] = 0x00;",
    u"        };",
};

// Counter: cf keeps the last scan's input, so the count rises only on a rising edge and only while
// the clear flag cl written by CLRC is off; with cl on the count is held at zero.
constexpr std::u16string_view kOutcCode[] = {
    u"        if ((cl[$N] & 0x01) == 0x00){",
    u"            if (((cf[$N] & 0x01) == 0x00) && ((rg & mc & 0x01) == 0x01)){if (ck[$N] != "
    u"0xffff) ck[$N]++;};",
    u"        }",
    u"        else{",
    u"            ck[$N] = 0;",
    u"        };",
    u"        if (ck[$N] >= $K) {c[$N] = 0x01;} else {c[$N] = 0x00;};",
    u"        cf[$N] = rg & mc;",
};

// s[0x10] flips every scan and s[0x11] to s[0x14] every 10 to 10000 scans: cnt_10 returns to 0 on
// the tenth scan and flips s[0x11]. s[0x1e] stays on only for the first scan after 'I'.
constexpr std::u16string_view kEndCode[] = {
    u"        s[0x10] = ~s[0x10] & 0x01;",
    u"        cnt_10++    ; cnt_10    = cnt_10 % 10;",
    u"        cnt_100++   ; cnt_100   = cnt_100 % 100;",
    u"        cnt_1000++  ; cnt_1000  = cnt_1000 % 1000;",
    u"        cnt_10000++ ; cnt_10000 = cnt_10000 % 10000;",
    u"        if (cnt_10    == 0){s[0x11] = ~s[0x11] & 0x01;};",
    u"        if (cnt_100   == 0){s[0x12] = ~s[0x12] & 0x01;};",
    u"        if (cnt_1000  == 0){s[0x13] = ~s[0x13] & 0x01;};",
    u"        if (cnt_10000 == 0){s[0x14] = ~s[0x14] & 0x01;};",
    u"        s[0x1e] = 0x00;",
    u"        s[0x1f] = 0x01;",
};

// LD pushes the old rg onto stk by shifting left, so AND/OR with the stack pop it back by shifting
// right; OUT, SET and RES act only when both rg and mc hold 1.
constexpr CodeRow kCodeTable[] = {
    {kClassLd,
     {u"        stk = stk << 1;", u"        stk = stk | (rg & 0x01);", u"        rg = $A;"}},
    {kClassLdNot,
     {u"        stk = stk << 1;", u"        stk = stk | (rg & 0x01);", u"        rg = ~$A;"}},
    {kClassAnd, {u"        rg = rg & $A;"}},
    {kClassAndNot, {u"        rg = rg & ~$A;"}},
    {kClassOr, {u"        rg = rg | $A;"}},
    {kClassOrNot, {u"        rg = rg | ~$A;"}},
    {kClassAndStack, {u"        rg = rg & (stk & 0x01);", u"        stk = stk >> 1;"}},
    {kClassOrStack, {u"        rg = rg | (stk & 0x01);", u"        stk = stk >> 1;"}},
    {kClassOut, {u"        $A = rg & mc & 0x01;"}},
    {kClassClrC, {u"        cl[$N] = rg & mc;"}},
    {kClassSet, {u"        if ((rg & mc &0x01) == 0x01){$A = 0x01;};"}},
    {kClassRes, {u"        if ((rg & mc &0x01) == 0x01){$A = 0x00;};"}},
    {kClassMcs, {u"        mc = rg & mc;"}},
    {kClassMcr, {u"        mc = 0x01;"}},
};

constexpr std::u16string_view kUserProgram = u"        /* User Program */";

// Replaces each $A, $N and $K with its text; a $ before any other character, or at the end, is
// copied as is. Example: "tk[$N]++" with n "0x07F" gives "tk[0x07F]++".
std::u16string Fill(std::u16string_view text, const std::u16string& a, const std::u16string& n,
                    const std::u16string& k) {
  std::u16string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'$' && i + 1 < text.size()) {
      switch (text[i + 1]) {
        case u'A':
          line += a;
          ++i;
          continue;
        case u'N':
          line += n;
          ++i;
          continue;
        case u'K':
          line += k;
          ++i;
          continue;
        default:
          break;
      }
    }
    line += text[i];
  }
  return line;
}

template <size_t N>
void AppendLines(const std::u16string_view (&lines)[N], ConversionOutput& output) {
  for (std::u16string_view line : lines) output.Append(std::u16string(line));
}

void AppendInstructionCode(const std::u16string& line, ConversionOutput& output) {
  const std::u16string operand = SecondWord(line);
  const std::u16string a = CAddress(operand);
  // Operand T07F gives 0x07F; an empty operand gives just 0x.
  const std::u16string n = u"0x" + (operand.empty() ? std::u16string() : operand.substr(1));
  const std::u16string k = ThirdWord(line);
  auto append = [&](auto& lines) {
    for (std::u16string_view text : lines)
      if (!text.empty()) output.Append(Fill(text, a, n, k));
  };
  const int lineClass = ClassifyLine(line);
  switch (lineClass) {
    case kClassOutT:
      append(kOuttCode);
      return;
    case kClassOutC:
      append(kOutcCode);
      return;
    case kClassEnd:
      AppendLines(kEndCode, output);
      return;
    default:
      break;
  }
  // A class with no row gets no code beyond the comment ConvertToC already wrote.
  for (const CodeRow& row : kCodeTable)
    if (row.lineClass == lineClass) append(row.lines);
}

}  // namespace

std::u16string CAddress(std::u16string_view operand) {
  if (operand.empty()) return {};
  std::u16string_view array;
  switch (operand[0]) {
    case u'M':
      array = u"m[0x";
      break;
    case u'S':
      array = u"s[0x";
      break;
    case u'T':
      array = u"t[0x";
      break;
    case u'C':
      array = u"c[0x";
      break;
    default:
      return {};
  }
  return std::u16string(array) + std::u16string(operand.substr(1)) + u"]";
}

ConvertStatus ConvertToC(const InstructionList& list, int count,
                         const ConversionConditions& conditions, ConversionOutput& output) {
  output.Clear();
  output.Append(u"/* (" + std::u16string(kAppTitle) + u" " + VersionText() + u" 出力結果 - " +
                conditions.Mpu + u") */");
  output.Append(u"");
  AppendLines(kFunctionHead, output);
  output.Append(u"");
  AppendLines(kCommands, output);
  output.Append(u"");
  output.Append(std::u16string(kUserProgram));
  output.Append(u"");

  // A count of -3 becomes 0, and 500 on a 300-line list becomes 300.
  count = std::clamp(count, 0, static_cast<int>(list.Count()));
  for (int i = 0; i < count; ++i) {
    const std::u16string& line = list[i];
    if (line.empty()) {
      output.Append(u"");
    } else if (line[0] == u'*') {
      // A comment line becomes one C comment of its text after the '*', passed through
      // GuardComment with the closing marker.
      output.Append(u"/*" + GuardComment(std::u16string_view(line).substr(1), u"*/") + u"*/");
    } else {
      output.Append(u"");
      output.Append(u"        /* " + line + u" */");
      output.Append(u"");
      AppendInstructionCode(line, output);
      output.Append(u"");
    }
  }

  // These close case 'S', the switch and the function, in that order.
  output.Append(u"        return(0);");
  output.Append(u"    }");
  output.Append(u"}");
  // Overflow is judged once at the end; output then holds the first kMaxConversionLines lines.
  return output.Overflowed() ? ConvertStatus::kTooManyLines : ConvertStatus::kOk;
}

}  // namespace tavrin
