/*
 * Validates the 7x7 cell grid of one circuit before it is rewritten: columns 0 to 5 may hold
 * contacts (A, B), lines (L) and blanks (S), and column 6 holds coils (C) and blanks. Each rule is
 * a cell predicate that Scan runs over a rectangle of the grid in column-major order.
 * CheckSymbolsAndLinks runs eight such predicates in a fixed order and returns the first one that
 * fails, so lower codes win. CheckStructure adds the left-rail check, and CheckTexts checks cell
 * texts in the order 111, 112, 113.
 */
#include "compiler/circuit_checks.h"

#include <functional>

#include "compiler/check_error.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

using CellTest = std::function<bool(const CellGrid&, int row, int col)>;

// Last keeps scanning and reports the final faulty cell in scan order; First stops at the first
// one.
enum class Blame { Last, First };

// Scans the cells of the given columns and rows in column-major order.
CellFault Scan(const CellGrid& grid, int16_t code, int col0, int col1, int row0, int row1,
               Blame blame, const CellTest& faulty) {
  // A default CellFault has Code 0, so a scan that finds nothing returns code 0 at (0, 0).
  CellFault fault;
  for (int col = col0; col <= col1; ++col) {
    for (int row = row0; row <= row1; ++row) {
      if (!faulty(grid, row, col)) continue;
      // With Blame::Last, a later hit overwrites an earlier one: faults at (row 2, col 1) and (row
      // 0, col 3) report (0, 3), the rightmost column winning.
      fault = {code, static_cast<int16_t>(row), static_cast<int16_t>(col)};
      if (blame == Blame::First) return fault;
    }
  }
  return fault;
}

bool OneOf(char16_t ch, std::u16string_view letters) {
  return letters.find(ch) != std::u16string_view::npos;
}

const LadderCell& Right(const CellGrid& grid, int row, int col) {
  return CellAt(grid, row, col + 1);
}

// Needs at least three characters at pos. wide chooses the M range check IsIndex7FF; any other
// area uses IsIndex7F.
bool Hex3UpTo(std::u16string_view text, size_t pos, bool wide) {
  if (text.size() < pos + 3) return false;
  const std::u16string_view digits = text.substr(pos, 3);
  return wide ? IsIndex7FF(digits) : IsIndex7F(digits);
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  // substr clamps to the text, so a prefix longer than the text compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// A blank is emitted only when another character follows and something was already written, so "
// A  B " becomes "A B".
std::u16string SqueezeBlanks(std::u16string_view text) {
  std::u16string out;
  bool pendingBlank = false;
  for (char16_t ch : text) {
    if (ch == u' ') {
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += u' ';
    pendingBlank = false;
    out += ch;
  }
  return out;
}

CellFault CheckSymbolsAndLinks(const CellGrid& grid) {
  // checks[i] is run over kRanges[i], so both arrays must keep the same order and length.
  const CellTest checks[] = {
      // 101: contacts, lines and blanks only left of the coil column.
      [](const CellGrid& g, int r, int c) { return !OneOf(CellAt(g, r, c).Symbol, u"ABLS"); },
      // 102: an element reaches the node on its right.
      [](const CellGrid& g, int r, int c) {
        const LadderCell& x = CellAt(g, r, c);
        // A contact or line must link right, and the cell to its right must link back left; col
        // stays at most 5, so Right reaches at most column 6.
        return OneOf(x.Symbol, u"ABL") && (x.RightLink != u'R' || Right(g, r, c).LeftLink != u'L');
      },
      // 103: a blank reaches nothing.
      [](const CellGrid& g, int r, int c) {
        const LadderCell& x = CellAt(g, r, c);
        return x.Symbol == u'S' && (x.RightLink != u'N' || Right(g, r, c).LeftLink != u'N');
      },
      // 104 to 106: the coil column.
      [](const CellGrid& g, int r, int c) { return !OneOf(CellAt(g, r, c).Symbol, u"CS"); },
      [](const CellGrid& g, int r, int c) {
        return CellAt(g, r, c).Symbol == u'C' && CellAt(g, r, c).RightLink != u'R';
      },
      [](const CellGrid& g, int r, int c) {
        return CellAt(g, r, c).Symbol == u'S' && CellAt(g, r, c).RightLink != u'N';
      },
      // 107: every link field holds its letter or N.
      [](const CellGrid& g, int r, int c) {
        const LadderCell& x = CellAt(g, r, c);
        return !OneOf(x.UpLink, u"UN") || !OneOf(x.DownLink, u"DN") || !OneOf(x.LeftLink, u"LN") ||
               !OneOf(x.RightLink, u"RN");
      },
      // 108: a vertical link has both ends.
      [](const CellGrid& g, int r, int c) {
        const char16_t down = CellAt(g, r, c).DownLink;
        const char16_t up = CellAt(g, r + 1, c).UpLink;
        // Rows stop at 5, so r + 1 stays inside the grid. Column 0 is left out here because the
        // rail's links there are checked by 109.
        return !((down == u'D' && up == u'U') || (down == u'N' && up == u'N'));
      },
  };
  struct Range {
    int16_t code;
    int col0, col1, row0, row1;
  };
  constexpr Range kRanges[] = {
      {kCodeBadSymbol, 0, 5, 0, 6},     {kCodeBadElementLink, 0, 5, 0, 6},
      {kCodeBadBlankLink, 0, 5, 0, 6},  {kCodeBadCoilSymbol, 6, 6, 0, 6},
      {kCodeBadCoilLink, 6, 6, 0, 6},   {kCodeBadCoilBlankLink, 6, 6, 0, 6},
      {kCodeBadLinkLetter, 0, 6, 0, 6}, {kCodeBadVerticalLink, 1, 6, 0, 5},
  };
  for (size_t i = 0; i < std::size(kRanges); ++i) {
    const Range& range = kRanges[i];
    CellFault fault = Scan(grid, range.code, range.col0, range.col1, range.row0, range.row1,
                           Blame::Last, checks[i]);
    // The first failing check decides the code, even if a later check would also fail.
    if (fault.Code != 0) return fault;
  }
  return {};
}

CellFault CheckLeftRail(const CellGrid& grid) {
  const LadderCell& rail = CellAt(grid, 0, 0);
  // The rail cell (0, 0) must carry both the up and the down link.
  if (rail.UpLink != u'U' || rail.DownLink != u'D') return {kCodeBadLeftRail, 0, 0};
  return {};
}

CellFault CheckStructure(const CellGrid& grid) {
  CellFault fault = CheckSymbolsAndLinks(grid);
  if (fault.Code != 0) return fault;
  return CheckLeftRail(grid);
}

CellFault CheckNoTextOnBlanks(const CellGrid& grid) {
  return Scan(grid, kCodeTextOnBlank, 0, 6, 0, 6, Blame::Last, [](const CellGrid& g, int r, int c) {
    const LadderCell& x = CellAt(g, r, c);
    // Lines and blanks must carry no I/O text; the first one found in column-major order (scanning
    // to the end, so the last hit) is reported.
    return OneOf(x.Symbol, u"LS") && !x.IoText.empty();
  });
}

bool IsContactIo(std::u16string_view text) {
  if (text.size() != 4) return false;
  // Exactly four characters: "M" plus three digits checked against the wide range, or S, T or C
  // plus three digits checked against the narrow one.
  if (text[0] == u'M') return Hex3UpTo(text, 1, true);
  return OneOf(text[0], u"STC") && Hex3UpTo(text, 1, false);
}

bool IsCoilForm(std::u16string_view t) {
  if (t.empty()) return false;
  // For M and S only the first four characters are examined, so text after them does not make the
  // form fail.
  if (t[0] == u'M' && Hex3UpTo(t, 1, true)) return true;
  if (t[0] == u'S' && Hex3UpTo(t, 1, false)) return true;
  // T and C need a blank at index 4 and a preset from index 5 on, for example "T003 150".
  if ((t[0] == u'T' || t[0] == u'C') && Hex3UpTo(t, 1, false) && t.size() > 5 && t[4] == u' ' &&
      IsPresetValue(t.substr(5)))
    return true;
  if (StartsWith(t, u"[CLR] C") && Hex3UpTo(t, 7, false)) return true;
  if (StartsWith(t, u"[SET] ") || StartsWith(t, u"[RES] ")) {
    if (t.size() > 6 && t[6] == u'M' && Hex3UpTo(t, 7, true)) return true;
    if (t.size() > 6 && t[6] == u'S' && Hex3UpTo(t, 7, false)) return true;
  }
  const std::u16string_view head = t.substr(0, 5);
  // Only the first five characters are compared, so any text after "[END]", "[MCS]" or "[MCR]" is
  // accepted.
  return head == u"[END]" || head == u"[MCS]" || head == u"[MCR]";
}

CellFault CheckTexts(const CellGrid& grid) {
  CellFault fault = CheckNoTextOnBlanks(grid);
  if (fault.Code != 0) return fault;
  fault =
      Scan(grid, kCodeBadContactIo, 0, 6, 0, 6, Blame::First, [](const CellGrid& g, int r, int c) {
        const LadderCell& x = CellAt(g, r, c);
        return OneOf(x.Symbol, u"AB") && !IsContactIo(x.IoText);
      });
  if (fault.Code != 0) return fault;
  return Scan(grid, kCodeBadCoilIo, 0, 6, 0, 6, Blame::First, [](const CellGrid& g, int r, int c) {
    const LadderCell& x = CellAt(g, r, c);
    return x.Symbol == u'C' && !IsCoilForm(x.IoText);
  });
}

}  // namespace tavrin
