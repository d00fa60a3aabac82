#pragma once
// The checks a circuit passes before it is rewritten: the structure of its
// symbols and links, and the texts of its cells.

#include <string>
#include <string_view>

#include "model/edit_buffer.h"

namespace tavrin {

/// A failed check: its code and the cell the cursor goes to.
struct CellFault {
  int16_t Code = 0;
  int16_t Row = 0;
  int16_t Col = 0;
};

/// Leading and trailing blanks removed, inner runs of blanks cut to one blank.
std::u16string SqueezeBlanks(std::u16string_view text);

/// Checks 101 to 109 in order; Code 0 when all pass.
CellFault CheckStructure(const CellGrid& grid);

/// Checks 101 to 108 alone (the repeat after the rewrites adds 109 and 111).
CellFault CheckSymbolsAndLinks(const CellGrid& grid);
/// Check 109: cell (0, 0) carries the rail's up and down links.
CellFault CheckLeftRail(const CellGrid& grid);
/// Check 111: lines and blanks carry no text.
CellFault CheckNoTextOnBlanks(const CellGrid& grid);

/// Checks 111, 112 and 113 in order; Code 0 when all pass.
CellFault CheckTexts(const CellGrid& grid);

/// The whole text is a contact's I/O number (M000-M7FF, S/T/C 000-07F).
bool IsContactIo(std::u16string_view text);
/// The text begins in one of the coil forms (the rest is not always examined).
bool IsCoilForm(std::u16string_view text);

}  // namespace tavrin
