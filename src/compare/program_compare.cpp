#include "compare/program_compare.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>

#include "base/text.h"

namespace tavrin {
namespace {

// One circuit of a program: its rows, a number that two circuits share exactly
// when their cells are equal, and a fingerprint of each cell (0 for an empty one)
// for weighing how alike two circuits are without comparing texts.
struct Circuit {
  RowRange Rows;
  int Id = 0;
  std::vector<uint64_t> Cells;
};

using ContentIds = std::unordered_map<std::u16string, int>;

int RowsInUse(const LadderProgram& program) {
  return std::clamp<int>(program.RowCount, 0, MaxRowIndex + 1);
}

// The cells of rows |first|.. as one text: each cell's five letters, the length of
// its I/O text and the text, so that no two different grids give the same key.
std::u16string ContentKey(const LadderProgram& program, const RowRange& rows) {
  std::u16string key;
  for (int row = rows.First; row <= rows.Last(); ++row) {
    for (const LadderCell& cell : program.Cells[static_cast<size_t>(row)]) {
      key += {cell.Symbol,   cell.UpLink,    cell.DownLink,
              cell.LeftLink, cell.RightLink, static_cast<char16_t>(cell.IoText.size())};
      key += cell.IoText;
    }
  }
  return key;
}

std::vector<uint64_t> CellPrints(const LadderProgram& program, const RowRange& rows) {
  static const LadderCell kEmpty;
  std::vector<uint64_t> prints;
  prints.reserve(static_cast<size_t>(rows.Rows) * kColumns);
  std::u16string key;
  for (int row = rows.First; row <= rows.Last(); ++row) {
    for (const LadderCell& cell : program.Cells[static_cast<size_t>(row)]) {
      if (cell == kEmpty) {
        prints.push_back(0);
        continue;
      }
      key.assign({cell.Symbol, cell.UpLink, cell.DownLink, cell.LeftLink, cell.RightLink});
      key += cell.IoText;
      prints.push_back(std::max<uint64_t>(std::hash<std::u16string>{}(key), 1));
    }
  }
  return prints;
}

std::vector<Circuit> CircuitsOf(const LadderProgram& program, ContentIds& ids) {
  std::vector<Circuit> circuits;
  const int rowCount = RowsInUse(program);
  for (int row = 0; row < rowCount;) {
    int next = GetNextCirc(program, static_cast<int16_t>(row));
    next = std::clamp(next, row + 1, rowCount);
    const RowRange rows{static_cast<int16_t>(row), static_cast<int16_t>(next - row)};
    const auto [it, added] =
        ids.try_emplace(ContentKey(program, rows), static_cast<int>(ids.size()));
    circuits.push_back({rows, it->second, CellPrints(program, rows)});
    row = next;
  }
  return circuits;
}

const LadderCell& CellOf(const LadderProgram& program, const RowRange& rows, int row, int col) {
  static const LadderCell kEmpty;
  if (row >= rows.Rows) return kEmpty;
  return program.Cells[static_cast<size_t>(rows.First + row)][static_cast<size_t>(col)];
}

std::vector<CellDifference> DifferingCells(const LadderProgram& oldProgram, const RowRange& oldRows,
                                           const LadderProgram& newProgram,
                                           const RowRange& newRows) {
  std::vector<CellDifference> cells;
  const int rows = std::max(oldRows.Rows, newRows.Rows);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < kColumns; ++col)
      if (CellOf(oldProgram, oldRows, row, col) != CellOf(newProgram, newRows, row, col))
        cells.push_back({static_cast<int16_t>(row), static_cast<int16_t>(col)});
  return cells;
}

// How alike two circuits are, in thousandths: of the cells that hold something on
// either side, the share that is equal on both. Circuits below kAlike count as
// unrelated: one was deleted and another inserted.
constexpr int kAlike = 500;

int Likeness(const Circuit& a, const Circuit& b) {
  const size_t cells = std::max(a.Cells.size(), b.Cells.size());
  int used = 0, equal = 0;
  for (size_t i = 0; i < cells; ++i) {
    const uint64_t x = i < a.Cells.size() ? a.Cells[i] : 0;
    const uint64_t y = i < b.Cells.size() ? b.Cells[i] : 0;
    if ((x | y) == 0) continue;
    ++used;
    equal += x == y;
  }
  return used == 0 ? 1000 : equal * 1000 / used;
}

// The tables below keep two rows of values and one byte of choice per pair, so that
// two full programs take a quarter of a megabyte rather than megabytes.
enum Choice : uint8_t { kSkipOld, kSkipNew, kPair };

// The longest common run of circuit contents, as pairs (old index, new index) in
// increasing order of both.
std::vector<std::pair<int, int>> CommonCircuits(const std::vector<Circuit>& a,
                                                const std::vector<Circuit>& b) {
  const size_t n = a.size(), m = b.size();
  std::vector<uint8_t> choice(n * m);
  // next[j]: the longest common run of a[i + 1..] and b[j..]; now[j] of a[i..].
  std::vector<int> next(m + 1, 0), now(m + 1, 0);
  for (size_t i = n; i-- > 0;) {
    now[m] = 0;
    for (size_t j = m; j-- > 0;) {
      uint8_t& c = choice[i * m + j];
      if (a[i].Id == b[j].Id) {
        now[j] = next[j + 1] + 1;
        c = kPair;
      } else if (next[j] >= now[j + 1]) {
        now[j] = next[j];
        c = kSkipOld;
      } else {
        now[j] = now[j + 1];
        c = kSkipNew;
      }
    }
    std::swap(now, next);
  }
  std::vector<std::pair<int, int>> pairs;
  size_t i = 0, j = 0;
  while (i < n && j < m) {
    switch (choice[i * m + j]) {
      case kPair:
        pairs.emplace_back(static_cast<int>(i++), static_cast<int>(j++));
        break;
      case kSkipOld:
        ++i;
        break;
      default:
        ++j;
        break;
    }
  }
  return pairs;
}

// One step of the alignment of the circuits left in a stretch between matched ones.
struct GapStep {
  int Old = -1;  // -1: an insertion
  int New = -1;  // -1: a deletion
};

// Pairs the left-over circuits of one stretch, keeping their order, so that the
// pairs are as alike as can be; circuits less alike than kAlike stay unpaired.
std::vector<GapStep> AlignGap(const std::vector<int>& olds, const std::vector<int>& news,
                              const std::vector<Circuit>& a, const std::vector<Circuit>& b) {
  const size_t p = olds.size(), q = news.size();
  std::vector<uint8_t> choice(p * q);
  // next[y]: the largest sum of likeness over pairs of olds[x + 1..] and news[y..].
  std::vector<int> next(q + 1, 0), now(q + 1, 0);
  for (size_t x = p; x-- > 0;) {
    now[q] = 0;
    const Circuit& old = a[static_cast<size_t>(olds[x])];
    for (size_t y = q; y-- > 0;) {
      const int alike = Likeness(old, b[static_cast<size_t>(news[y])]);
      const int pair = alike >= kAlike ? next[y + 1] + alike : -1;
      const int best = std::max({pair, next[y], now[y + 1]});
      now[y] = best;
      choice[x * q + y] = pair == best ? kPair : (next[y] == best ? kSkipOld : kSkipNew);
    }
    std::swap(now, next);
  }
  std::vector<GapStep> steps;
  size_t x = 0, y = 0;
  while (x < p || y < q) {
    uint8_t c = kSkipNew;
    if (x < p) c = y == q ? uint8_t{kSkipOld} : choice[x * q + y];
    if (c == kPair)
      steps.push_back({olds[x++], news[y++]});
    else if (c == kSkipOld)
      steps.push_back({olds[x++], -1});
    else
      steps.push_back({-1, news[y++]});
  }
  return steps;
}

std::u16string WithoutTrailingBlanks(std::u16string_view text) {
  const size_t end = text.find_last_not_of(u' ');
  return std::u16string(text.substr(0, end == std::u16string_view::npos ? 0 : end + 1));
}

// Each I/O number's comment as FindCmnt answers it: the first entry of a key.
std::map<std::u16string, std::u16string> CommentsOf(const LadderProgram& program) {
  std::map<std::u16string, std::u16string> comments;
  const int count = std::clamp<int>(program.CommentCount, 0, kCommentSlots);
  for (int i = 0; i < count; ++i) {
    const CommentEntry& entry = program.Comments[static_cast<size_t>(i)];
    const std::u16string key = TrimBlanks(entry.Key);
    if (!key.empty()) comments.try_emplace(key, WithoutTrailingBlanks(entry.Text));
  }
  std::erase_if(comments, [](const auto& item) { return item.second.empty(); });
  return comments;
}

std::vector<CommentDifference> CompareComments(const LadderProgram& oldProgram,
                                               const LadderProgram& newProgram) {
  const auto olds = CommentsOf(oldProgram);
  const auto news = CommentsOf(newProgram);
  std::vector<CommentDifference> differences;
  auto o = olds.begin();
  auto n = news.begin();
  while (o != olds.end() || n != news.end()) {
    if (n == news.end() || (o != olds.end() && o->first < n->first)) {
      differences.push_back({CommentChange::Removed, o->first, o->second, u""});
      ++o;
    } else if (o == olds.end() || n->first < o->first) {
      differences.push_back({CommentChange::Added, n->first, u"", n->second});
      ++n;
    } else {
      if (o->second != n->second)
        differences.push_back({CommentChange::Changed, o->first, o->second, n->second});
      ++o;
      ++n;
    }
  }
  return differences;
}

}  // namespace

std::vector<const CircuitDifference*> ProgramDiff::CircuitChanges() const {
  std::vector<const CircuitDifference*> changes;
  for (const CircuitDifference& circuit : Circuits)
    if (circuit.Kind != CircuitChange::Matched) changes.push_back(&circuit);
  return changes;
}

bool ProgramDiff::Equal() const {
  return CircuitChanges().empty() && Comments.empty() && !ProgramCommentChanged;
}

std::u16string ProgramCommentBody(const LadderProgram& program) {
  const size_t end = program.ProgramComment.find_last_not_of(u"\r\n");
  return program.ProgramComment.substr(0, end == std::u16string::npos ? 0 : end + 1);
}

ProgramDiff CompareProgramStructure(const LadderProgram& oldProgram,
                                    const LadderProgram& newProgram) {
  ContentIds ids;
  const std::vector<Circuit> a = CircuitsOf(oldProgram, ids);
  const std::vector<Circuit> b = CircuitsOf(newProgram, ids);
  const std::vector<std::pair<int, int>> common = CommonCircuits(a, b);

  // What became of each circuit: its partner on the other side, and whether the
  // pair is matched in place (as opposed to moved or changed).
  std::vector<int> oldPartner(a.size(), -1), newPartner(b.size(), -1);
  for (const auto& [i, j] : common) {
    oldPartner[static_cast<size_t>(i)] = j;
    newPartner[static_cast<size_t>(j)] = i;
  }
  // A circuit left over on both sides with the same content has moved: the first
  // unpaired old one of that content goes with each unpaired new one in turn.
  std::vector<bool> moved(b.size(), false);
  for (size_t j = 0; j < b.size(); ++j) {
    if (newPartner[j] >= 0) continue;
    for (size_t i = 0; i < a.size(); ++i) {
      if (oldPartner[i] < 0 && a[i].Id == b[j].Id) {
        oldPartner[i] = static_cast<int>(j);
        newPartner[j] = static_cast<int>(i);
        moved[j] = true;
        break;
      }
    }
  }

  ProgramDiff diff;
  auto oldPlace = [&](int i) {
    return RowRange{i < static_cast<int>(a.size()) ? a[static_cast<size_t>(i)].Rows.First
                                                   : static_cast<int16_t>(RowsInUse(oldProgram)),
                    0};
  };
  auto newPlace = [&](int j) {
    return RowRange{j < static_cast<int>(b.size()) ? b[static_cast<size_t>(j)].Rows.First
                                                   : static_cast<int16_t>(RowsInUse(newProgram)),
                    0};
  };
  // The stretches before, between and after the matched circuits. New circuits
  // are written in their order; a deleted one before the new circuit that follows it.
  int oldFrom = 0, newFrom = 0;
  for (size_t k = 0; k <= common.size(); ++k) {
    const int oldTo = k < common.size() ? common[k].first : static_cast<int>(a.size());
    const int newTo = k < common.size() ? common[k].second : static_cast<int>(b.size());
    std::vector<int> olds, news, movedHere;
    for (int i = oldFrom; i < oldTo; ++i)
      if (oldPartner[static_cast<size_t>(i)] < 0) olds.push_back(i);
    for (int j = newFrom; j < newTo; ++j) {
      if (moved[static_cast<size_t>(j)])
        movedHere.push_back(j);
      else
        news.push_back(j);
    }
    size_t nextMoved = 0;
    int nextNew = newFrom;  // the first new circuit of the stretch not yet written
    auto writeMovedBefore = [&](int j) {
      for (; nextMoved < movedHere.size() && movedHere[nextMoved] < j; ++nextMoved) {
        const int to = movedHere[nextMoved];
        const int from = newPartner[static_cast<size_t>(to)];
        diff.Circuits.push_back({CircuitChange::Moved,
                                 a[static_cast<size_t>(from)].Rows,
                                 b[static_cast<size_t>(to)].Rows,
                                 {}});
        nextNew = to + 1;
      }
    };
    const std::vector<GapStep> steps = AlignGap(olds, news, a, b);
    for (size_t s = 0; s < steps.size(); ++s) {
      const GapStep& step = steps[s];
      if (step.New >= 0) writeMovedBefore(step.New);
      if (step.New < 0) {
        diff.Circuits.push_back(
            {CircuitChange::Deleted, a[static_cast<size_t>(step.Old)].Rows, newPlace(nextNew), {}});
        continue;
      }
      const RowRange& newRows = b[static_cast<size_t>(step.New)].Rows;
      nextNew = step.New + 1;
      if (step.Old < 0) {
        // Before the next old circuit of the stretch still to come, or the matched one.
        int oldNext = oldTo;
        for (size_t t = s + 1; t < steps.size() && oldNext == oldTo; ++t)
          if (steps[t].Old >= 0) oldNext = steps[t].Old;
        diff.Circuits.push_back({CircuitChange::Inserted, oldPlace(oldNext), newRows, {}});
        continue;
      }
      const RowRange& oldRows = a[static_cast<size_t>(step.Old)].Rows;
      diff.Circuits.push_back({CircuitChange::Changed, oldRows, newRows,
                               DifferingCells(oldProgram, oldRows, newProgram, newRows)});
    }
    writeMovedBefore(std::numeric_limits<int>::max());
    if (k < common.size()) {
      diff.Circuits.push_back({CircuitChange::Matched,
                               a[static_cast<size_t>(oldTo)].Rows,
                               b[static_cast<size_t>(newTo)].Rows,
                               {}});
      oldFrom = oldTo + 1;
      newFrom = newTo + 1;
    }
  }

  diff.Comments = CompareComments(oldProgram, newProgram);
  diff.ProgramCommentChanged = ProgramCommentBody(oldProgram) != ProgramCommentBody(newProgram);
  return diff;
}

}  // namespace tavrin
