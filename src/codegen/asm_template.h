#pragma once
// The line layout of the generated Z80 text: the conditions as the generator
// reads them, the template rule for fixed lines, equate lines and addresses.

#include <string>
#include <string_view>

namespace tavrin {

struct ConversionConditions;

/// The conditions as the Z80 generator uses them, "なし" already read as empty.
struct AsmLayout {
  std::u16string Prefix;        // P, StripNone(RsvLbl)
  std::u16string Suffix;        // S, StripNone(Lbl)
  std::u16string CommentStart;  // C1, StripNone(Cmnt1)
  std::u16string CommentEnd;    // C2, StripNone(Cmnt2)
  int Width = 0;                // W, LabelFieldWidth(LblFld)
  std::u16string Equ;           // E, as stored
  std::u16string Work;          // V, as stored
};

AsmLayout MakeAsmLayout(const ConversionConditions& conditions);

/// One line from a template: "." gives W blanks, "&" the prefix, "%" the suffix,
/// "[" the comment start, "]" the comment end; every other character is copied.
std::u16string ExpandAsmTemplate(std::u16string_view text, const AsmLayout& layout);

/// An equate line of the memory map: P + name cut or padded to W characters,
/// then E, a blank, V, |offset|, a blank, and |comment| between the markers.
std::u16string EquateLine(std::u16string_view name, std::u16string_view offset,
                          std::u16string_view comment, const AsmLayout& layout);

/// The assembler address of an operand: "M01A" gives P + "M0+01AH"; an operand
/// that does not begin with M, S, T or C (or is empty) gives the empty text.
std::u16string AsmAddress(std::u16string_view operand, const AsmLayout& layout);

}  // namespace tavrin
