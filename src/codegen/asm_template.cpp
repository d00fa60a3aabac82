/*
 * Builds the text pieces of the generated Z80 assembly from the conversion conditions.
 * MakeAsmLayout reads the conditions once into an AsmLayout, and the other three functions work
 * from that layout. ExpandAsmTemplate turns a template line with marker characters into a real
 * line, EquateLine lays out a memory-map equate, and AsmAddress turns a device operand into a
 * label expression. A layout made by MakeAsmLayout already holds "なし" as empty and a width of at
 * most 255.
 */
#include "codegen/asm_template.h"

#include "base/text.h"
#include "codegen/conversion_conditions.h"

namespace tavrin {

AsmLayout MakeAsmLayout(const ConversionConditions& conditions) {
  AsmLayout layout;
  layout.Prefix = StripNone(conditions.RsvLbl);
  layout.Suffix = StripNone(conditions.Lbl);
  // The markers as the output will hold them (see ConversionOutput::Append), so
  // that the comment guard looks for the end marker that is really written.
  layout.CommentStart = BlankControls(StripNone(conditions.Cmnt1));
  layout.CommentEnd = BlankControls(StripNone(conditions.Cmnt2));
  // W is the leading decimal number of LblFld, from 0 to 255, so a "." or an equate field never
  // adds more than 255 blanks.
  layout.Width = LabelFieldWidth(conditions.LblFld);
  layout.Equ = conditions.Equ;
  layout.Work = conditions.Work;
  return layout;
}

std::u16string ExpandAsmTemplate(std::u16string_view text, const AsmLayout& layout) {
  std::u16string line;
  for (char16_t ch : text) {
    switch (ch) {
      case u'.':
        // Each "." adds a whole field of W blanks, not a single blank: with W 10, "..X" gives
        // twenty blanks and then X.
        line.append(static_cast<size_t>(layout.Width), u' ');
        break;
      case u'&':
        line += layout.Prefix;
        break;
      case u'%':
        line += layout.Suffix;
        break;
      case u'[':
        line += layout.CommentStart;
        break;
      case u']':
        line += layout.CommentEnd;
        break;
      default:
        line += ch;
        break;
    }
  }
  return line;
}

std::u16string EquateLine(std::u16string_view name, std::u16string_view offset,
                          std::u16string_view comment, const AsmLayout& layout) {
  const size_t width = static_cast<size_t>(layout.Width);
  // resize cuts as well as pads. With prefix "L_" and W 10, the name "ABCDEFGHIJ" becomes
  // "L_ABCDEFGH", so a long name loses its tail and E keeps its column.
  std::u16string field = layout.Prefix + std::u16string(name);
  field.resize(width, u' ');
  return field + layout.Equ + u" " + layout.Work + std::u16string(offset) + u" " +
         layout.CommentStart + std::u16string(comment) + layout.CommentEnd;
}

std::u16string AsmAddress(std::u16string_view operand, const AsmLayout& layout) {
  if (operand.empty()) return {};
  std::u16string_view area;
  switch (operand[0]) {
    case u'M':
      area = u"M0+";
      break;
    case u'S':
      area = u"S0+";
      break;
    case u'T':
      area = u"T0+";
      break;
    case u'C':
      area = u"C0+";
      break;
    default:
      return {};
  }
  // With prefix "L_", "S10" gives "L_S0+10H"; the rest of the operand is copied as it stands.
  return layout.Prefix + std::u16string(area) + std::u16string(operand.substr(1)) + u"H";
}

}  // namespace tavrin
