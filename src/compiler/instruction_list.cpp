/*
 * Maps the seventeen mnemonics to line classes 1 to 17 in both directions, sorts any other line
 * into comment or other, and appends lines to a list only while it is below its fixed capacity.
 */
#include "compiler/instruction_list.h"

#include <array>

#include "model/io_number.h"

namespace tavrin {
namespace {

constexpr std::array<std::u16string_view, 17> kMnemonics = {
    u"LD",   u"LDNOT", u"AND",  u"ANDNOT", u"OR",  u"ORNOT", u"ANDSTACK", u"ORSTACK", u"OUT",
    u"OUTT", u"OUTC",  u"CLRC", u"SET",    u"RES", u"MCS",   u"MCR",      u"END"};

}  // namespace

std::u16string_view MnemonicOf(int lineClass) {
  if (lineClass < kClassLd || lineClass > kClassEnd) return {};
  // Class 1 sits at index 0, so LD (1) gives kMnemonics[0] and END (17) gives kMnemonics[16];
  // classes outside 1 to 17 answer an empty view.
  return kMnemonics[static_cast<size_t>(lineClass - 1)];
}

int ClassifyLine(std::u16string_view line) {
  const std::u16string word = FirstWord(line);
  for (size_t i = 0; i < kMnemonics.size(); ++i)
    if (word == kMnemonics[i]) return static_cast<int>(i) + 1;
  // A matching first word wins before this test; an empty line or one starting with '*' is class
  // 18, and anything else is 19.
  if (line.empty() || line[0] == u'*') return kClassComment;
  return kClassOther;
}

bool InstructionList::Append(std::u16string line) {
  if (Full()) return false;
  lines_.push_back(std::move(line));
  return true;
}

}  // namespace tavrin
