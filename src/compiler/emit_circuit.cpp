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
    lines.emplace_back(code.substr(
        pos + 1, next == std::u16string_view::npos ? std::u16string_view::npos : next - pos - 1));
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
  // A coil is joined only to an output above it: a link that hangs from an empty
  // cell of the column would otherwise drive a coil that nothing reaches.
  bool chained = true;
  for (int j = 1; j <= 6; ++j) {
    const LadderCell& above = CellAt(g, j - 1, 6);
    const LadderCell& coil = CellAt(g, j, 6);
    if (above.DownLink == u'D' && coil.UpLink == u'U' && coil.LeftLink == u'N' &&
        coil.RightLink == u'R') {
      if (!chained) return kCodeCoilJoinedToNothing;
      std::u16string output = CoilOutput(coil.IoText);
      if (output.empty()) return kCodeParallelCoilUnusable;
      lines.push_back(std::move(output));
    } else if (!(above.DownLink == u'N' && coil.UpLink == u'N' && coil.LeftLink == u'N' &&
                 coil.RightLink == u'N' && coil.Symbol == u'S')) {
      return kCodeCoilJoinedToNothing;
    } else {
      chained = false;
    }
  }
  return kCodeOk;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The first word of a line, as FirstWord gives it, without copying it.
std::u16string_view MnemonicView(std::u16string_view line) {
  const size_t begin = line.find_first_not_of(u' ');
  if (begin == std::u16string_view::npos) return {};
  line.remove_prefix(begin);
  return line.substr(0, line.find(u' '));
}

// The mnemonics the folds look at, cached per line so that the repeated scans of
// the fold loop compare small numbers instead of texts.
enum FoldWord : uint8_t { kOther, kLd, kLdNot, kAnd, kAndNot, kOr, kOrNot, kAndStack, kOrStack };

FoldWord FoldWordOf(std::u16string_view line) {
  const std::u16string_view word = MnemonicView(line);
  constexpr std::pair<std::u16string_view, FoldWord> kWords[] = {
      {u"LD", kLd}, {u"LDNOT", kLdNot}, {u"AND", kAnd},           {u"ANDNOT", kAndNot},
      {u"OR", kOr}, {u"ORNOT", kOrNot}, {u"ANDSTACK", kAndStack}, {u"ORSTACK", kOrStack}};
  for (const auto& [text, code] : kWords)
    if (word == text) return code;
  return kOther;
}

struct FoldKind {
  FoldWord plain, negated, stack;
  std::u16string_view plainText, negatedText;
};
constexpr FoldKind kAndFold = {kAnd, kAndNot, kAndStack, u"AND", u"ANDNOT"};
constexpr FoldKind kOrFold = {kOr, kOrNot, kOrStack, u"OR", u"ORNOT"};

// One fold step: the first LD/LDNOT followed only by plain/negated lines and then
// the stack line (searching no further than the second last line).
bool FoldStack(std::vector<std::u16string>& lines, std::vector<FoldWord>& words,
               const FoldKind& kind) {
  const int count = static_cast<int>(lines.size());
  for (int i = 0; i <= count - 2; ++i) {
    const FoldWord word = words[static_cast<size_t>(i)];
    if (word != kLd && word != kLdNot) continue;
    int j = i + 1;
    while (j <= count - 2 && (words[static_cast<size_t>(j)] == kind.plain ||
                              words[static_cast<size_t>(j)] == kind.negated))
      ++j;
    if (j > count - 2 || words[static_cast<size_t>(j)] != kind.stack) continue;
    lines[static_cast<size_t>(i)] =
        std::u16string(word == kLd ? kind.plainText : kind.negatedText) + u" " +
        SecondWord(lines[static_cast<size_t>(i)]);
    words[static_cast<size_t>(i)] = word == kLd ? kind.plain : kind.negated;
    lines.erase(lines.begin() + j);
    words.erase(words.begin() + j);
    return true;
  }
  return false;
}

std::vector<FoldWord> FoldWordsOf(const std::vector<std::u16string>& lines) {
  std::vector<FoldWord> words;
  words.reserve(lines.size());
  for (const std::u16string& line : lines) words.push_back(FoldWordOf(line));
  return words;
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
  std::vector<FoldWord> words = FoldWordsOf(lines);
  return FoldStack(lines, words, kAndFold);
}

bool FoldOrStack(std::vector<std::u16string>& lines) {
  std::vector<FoldWord> words = FoldWordsOf(lines);
  return FoldStack(lines, words, kOrFold);
}

void FoldStacks(std::vector<std::u16string>& lines) {
  std::vector<FoldWord> words = FoldWordsOf(lines);
  while (FoldStack(lines, words, kAndFold) || FoldStack(lines, words, kOrFold)) {
  }
}

}  // namespace tavrin
