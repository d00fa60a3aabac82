#include "compiler/emit_circuit.h"

#include <string_view>

#include "compiler/check_error.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

bool IsContact(char16_t symbol) { return symbol == u'A' || symbol == u'B'; }

bool NoLinks(const LadderCell& cell) {
  return cell.UpLink == u'N' && cell.DownLink == u'N' && cell.LeftLink == u'N' &&
         cell.RightLink == u'N';
}

// Appends the pieces of |code| between its "/" characters.
void AppendPieces(std::u16string_view code, std::vector<std::u16string>& lines) {
  size_t pos = code.find(u'/');
  while (pos != std::u16string_view::npos) {
    const size_t next = code.find(u'/', pos + 1);
    lines.emplace_back(code.substr(pos + 1, next == std::u16string_view::npos
                                                ? std::u16string_view::npos
                                                : next - pos - 1));
    pos = next;
  }
}

int16_t CheckNetworkCollapsed(const CellGrid& g) {
  for (int r = 1; r <= 6; ++r)
    for (int c = 0; c <= 5; ++c)
      if (CellAt(g, r, c).Symbol != u'S') return kCodeNetworkLeftOver;
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 5; ++c)
      if (!NoLinks(CellAt(g, r, c))) return kCodeNetworkLeftOver;
  for (int c = 1; c <= 5; ++c)
    if (CellAt(g, 0, c).Symbol != u'L') return kCodeNoPathToCoil;
  if (CellAt(g, 0, 6).Symbol != u'C') return kCodeNoCoil;
  return kCodeOk;
}

// A bare line from the rail: only a lone [MCR] or [END] may stand on it.
int16_t EmitBareLine(const CellGrid& g, std::vector<std::u16string>& lines) {
  if (CellAt(g, 0, 0).Symbol != u'L') return kCodeBrokenCircuit;
  const std::u16string& coil = CellAt(g, 0, 6).IoText;
  if (coil != u"[MCR]" && coil != u"[END]") return kCodeCoilOnBareRail;
  for (int r = 1; r <= 6; ++r)
    if (CellAt(g, r, 6).Symbol != u'S') return kCodeBareLineWithOthers;
  lines.push_back(coil == u"[MCR]" ? u"MCR" : u"END");
  return kCodeOk;
}

// The coils of column 6 below row 0: each joined to the one above it, or nothing.
int16_t EmitParallelCoils(const CellGrid& g, std::vector<std::u16string>& lines) {
  for (int j = 1; j <= 6; ++j) {
    const LadderCell& above = CellAt(g, j - 1, 6);
    const LadderCell& coil = CellAt(g, j, 6);
    if (above.DownLink == u'D' && coil.UpLink == u'U' && coil.LeftLink == u'N' &&
        coil.RightLink == u'R') {
      std::u16string output = CoilOutput(coil.IoText);
      if (output.empty()) return kCodeParallelCoilUnusable;
      lines.push_back(std::move(output));
    } else if (!(above.DownLink == u'N' && coil.UpLink == u'N' && coil.LeftLink == u'N' &&
                 coil.RightLink == u'N' && coil.Symbol == u'S')) {
      return kCodeCoilJoinedToNothing;
    }
  }
  return kCodeOk;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool FoldStack(std::vector<std::u16string>& lines, std::u16string_view plain, std::u16string_view negated,
               std::u16string_view stack) {
  const int count = static_cast<int>(lines.size());
  for (int i = 0; i <= count - 2; ++i) {
    const std::u16string mnemonic = FirstWord(lines[i]);
    if (mnemonic != u"LD" && mnemonic != u"LDNOT") continue;
    int j = i + 1;
    while (j <= count - 2) {
      const std::u16string next = FirstWord(lines[j]);
      if (next != plain && next != negated) break;
      ++j;
    }
    if (j > count - 2 || FirstWord(lines[j]) != stack) continue;
    lines[i] = std::u16string(mnemonic == u"LD" ? plain : negated) + u" " + SecondWord(lines[i]);
    lines.erase(lines.begin() + j);
    return true;
  }
  return false;
}

}  // namespace

std::u16string CoilOutput(const std::u16string& t) {
  if (t.empty()) return {};
  switch (t[0]) {
    case u'M':
    case u'S':
      return u"OUT " + t;
    case u'T':
      return u"OUTT " + t;
    case u'C':
      return u"OUTC " + t;
    default:
      break;
  }
  if (StartsWith(t, u"[SET] ")) return u"SET " + t.substr(6);
  if (StartsWith(t, u"[RES] ")) return u"RES " + t.substr(6);
  if (StartsWith(t, u"[CLR] ")) return u"CLRC " + t.substr(6);
  return {};
}

int16_t EmitCircuit(const CellGrid& g, std::vector<std::u16string>& lines) {
  lines.clear();
  if (int16_t code = CheckNetworkCollapsed(g); code != kCodeOk) return code;
  const LadderCell& network = CellAt(g, 0, 0);
  if (!IsContact(network.Symbol)) return EmitBareLine(g, lines);

  // The network's code: its first load takes the cell's own symbol, then the
  // instructions merged into its text.
  AppendPieces((network.Symbol == u'A' ? u"/LD " : u"/LDNOT ") + network.IoText, lines);

  const LadderCell& first = CellAt(g, 0, 6);
  if (first.IoText == u"[MCS]") {
    lines.push_back(u"MCS");
    for (int r = 1; r <= 6; ++r) {
      const LadderCell& cell = CellAt(g, r, 6);
      if (cell.Symbol != u'S' || !NoLinks(cell)) return kCodeMcsWithOthers;
    }
    return kCodeOk;
  }
  // A coil's whole text is one operand: a "/" in a leniently accepted coil text
  // must not cut it into instructions of its own.
  std::u16string output = CoilOutput(first.IoText);
  if (output.empty()) return kCodeFirstCoilUnusable;
  lines.push_back(std::move(output));
  return EmitParallelCoils(g, lines);
}

bool FoldAndStack(std::vector<std::u16string>& lines) {
  return FoldStack(lines, u"AND", u"ANDNOT", u"ANDSTACK");
}

bool FoldOrStack(std::vector<std::u16string>& lines) {
  return FoldStack(lines, u"OR", u"ORNOT", u"ORSTACK");
}

}  // namespace tavrin
