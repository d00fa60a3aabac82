#pragma once
// The pictures of circuits as text, drawn as the expanded list draws them (the
// text image: four lines a row, with the I/O numbers and their comments), for the
// comparison's report and the listing of a whole program.

#include <string>
#include <vector>

#include "compare/program_compare.h"
#include "model/ladder_program.h"

namespace tavrin {

/// The picture of rows |rows| of |program|, its element lines numbered from
/// |firstNumber|; trailing blanks removed, control characters as blanks and kept
/// bytes as their marks. A circuit taller than seven rows (only a foreign file
/// holds one) is drawn seven rows at a time.
std::vector<std::u16string> CircuitPicture(const LadderProgram& program, const RowRange& rows,
                                           int firstNumber);

/// The whole program as text whose lines change only where the program does (for
/// a version-control system's textual diff): each circuit's picture with its rows
/// numbered from 0 and an empty line after it, then the I/O comments, one
/// "KEY TEXT" line each in table order, then the program comment. No line names a
/// row of the whole program, so a circuit inserted early changes no later line.
std::vector<std::u16string> ProgramListing(const LadderProgram& program);

inline constexpr char16_t kListingCircuits[] = u"[回路]";
inline constexpr char16_t kListingComments[] = u"[I/Oｺﾒﾝﾄ]";
inline constexpr char16_t kListingProgramComment[] = u"[ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ]";

}  // namespace tavrin
