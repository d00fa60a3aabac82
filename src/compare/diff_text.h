#pragma once
// The comparison in words: one line for each difference (the rows of the
// difference window's list and the headings of the report), and the report of
// tavrin-cli diff, with the circuits' pictures.

#include <string>
#include <vector>

#include "compare/program_compare.h"

namespace tavrin {

/// How the two sides are named in the lines: the window says ﾌｧｲﾙ and ﾌﾟﾛｸﾞﾗﾑ,
/// the command-line tool A and B.
struct DiffSides {
  std::u16string Old = u"A";
  std::u16string New = u"B";
};

/// One line per difference, in this order: the circuits (as in CircuitChanges),
/// the I/O comments, the program comment. For example
/// "回路変更  A 行 3-4 → B 行 5-6  ｾﾙ 2", "回路挿入  B 行 0",
/// "I/Oｺﾒﾝﾄ変更  M000  ﾄﾞｱ → ﾄﾋﾞﾗ", "ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ変更".
std::vector<std::u16string> DifferenceLines(const ProgramDiff& diff, const DiffSides& sides);

/// The report: a line naming each side's file, then each difference's line
/// followed by what differs: the circuit's picture (an old one with "- " in front
/// of each line, a new one with "+ ", a moved one with two blanks), a changed
/// circuit's old and new pictures one after the other with its differing cells
/// named, the old and new lines of a changed program comment; and a closing line
/// that counts the differences. Equal programs give "違いはありません。" alone.
std::vector<std::u16string> DiffReport(const ProgramDiff& diff, const LadderProgram& oldProgram,
                                       const LadderProgram& newProgram,
                                       const std::u16string& oldName,
                                       const std::u16string& newName);

/// The rows text of a range: "行 3" or "行 3-5".
std::u16string RowRangeText(const RowRange& rows);

inline constexpr char16_t kDiffNone[] = u"違いはありません。";

}  // namespace tavrin
