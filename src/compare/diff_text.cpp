/*
 * Turns a ProgramDiff into lines of text. DifferenceLines gives one heading per difference.
 * DiffReport repeats those headings and adds each circuit's picture from CircuitPicture with a
 * side mark, a changed circuit's differing cells, a line diff of the program comment and a closing
 * count. Both walk CircuitChanges, then the I/O comments, then the program comment, so their
 * headings come in the same order.
 */
#include "compare/diff_text.h"

#include <algorithm>

#include "base/kept_bytes.h"
#include "base/text.h"
#include "compare/circuit_picture.h"

namespace tavrin {
namespace {

std::u16string KindText(CircuitChange kind) {
  switch (kind) {
    case CircuitChange::Matched:
      return u"回路一致";
    case CircuitChange::Moved:
      return u"回路移動";
    case CircuitChange::Changed:
      return u"回路変更";
    case CircuitChange::Inserted:
      return u"回路挿入";
    case CircuitChange::Deleted:
      return u"回路削除";
  }
  // Reached only for a value outside the enum.
  return u"";
}

std::u16string CircuitLine(const CircuitDifference& circuit, const DiffSides& sides) {
  std::u16string line = KindText(circuit.Kind) + u"  ";
  const std::u16string oldRows = sides.Old + u" " + RowRangeText(circuit.Old);
  const std::u16string newRows = sides.New + u" " + RowRangeText(circuit.New);
  // Inserted names only the new rows and Deleted only the old, because the other side's range is
  // just a place; Changed adds its count of differing cells.
  switch (circuit.Kind) {
    case CircuitChange::Inserted:
      return line + newRows;
    case CircuitChange::Deleted:
      return line + oldRows;
    case CircuitChange::Changed:
      return line + oldRows + u" → " + newRows + u"  ｾﾙ " +
             NumberText(static_cast<long long>(circuit.Cells.size()));
    // Moved, and Matched if ever passed, show both ranges.
    default:
      return line + oldRows + u" → " + newRows;
  }
}

std::u16string CommentLine(const CommentDifference& comment) {
  const std::u16string io = ShownText(comment.Io);
  switch (comment.Kind) {
    case CommentChange::Added:
      return u"I/Oｺﾒﾝﾄ追加  " + io + u"  " + ShownText(comment.New);
    case CommentChange::Removed:
      return u"I/Oｺﾒﾝﾄ削除  " + io + u"  " + ShownText(comment.Old);
    // Changed falls through to the last return, which also serves any value outside the enum.
    case CommentChange::Changed:
      break;
  }
  return u"I/Oｺﾒﾝﾄ変更  " + io + u"  " + ShownText(comment.Old) + u" → " + ShownText(comment.New);
}

constexpr char16_t kProgramCommentLine[] = u"ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ変更";

void AppendPicture(std::vector<std::u16string>& report, const std::u16string& mark,
                   const LadderProgram& program, const RowRange& rows) {
  for (const std::u16string& line : CircuitPicture(program, rows, rows.First)) {
    std::u16string marked = mark + line;
    // Trailing blanks are cut after the mark is added; with the blank mark "  " and a line of
    // blanks only, find_last_not_of gives npos, npos + 1 wraps to 0 and the line becomes empty.
    marked.erase(marked.find_last_not_of(u' ') + 1);
    report.push_back(std::move(marked));
  }
}

// The cells as the pictures number them: rows of the new circuit, and the rows
// only the old circuit has by the old side's numbers.
std::u16string CellsText(const CircuitDifference& circuit, const DiffSides& sides) {
  std::u16string text = u"  違うｾﾙ:";
  for (size_t i = 0; i < circuit.Cells.size(); ++i) {
    const CellDifference& cell = circuit.Cells[i];
    // The first cell follows a blank and each later one a comma.
    text += i ? u"、" : u" ";
    // A row past the new circuit exists only in the old one: with the new circuit at row 5 (2
    // rows) and the old at row 3 (3 rows), cell row 2 reads "A 行 5".
    if (cell.Row < circuit.New.Rows)
      text += u"行 " + NumberText(circuit.New.First + cell.Row);
    else
      text += sides.Old + u" 行 " + NumberText(circuit.Old.First + cell.Row);
    text += u" 列 " + NumberText(cell.Column);
  }
  return text;
}

std::vector<std::u16string> CommentLines(const std::u16string& body) {
  std::vector<std::u16string> lines;
  // An empty comment has no lines, rather than one empty line.
  if (body.empty()) return lines;
  // Because start may equal the size, a body ending in a line break gives a last empty line: "x\n"
  // yields "x" and "".
  for (size_t start = 0; start <= body.size();) {
    size_t end = body.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = body.size();
    lines.push_back(ShownText(body.substr(start, end - start)));
    // "\r\n" is stepped over as one break, and a lone "\r" or "\n" as one.
    start = end + (body.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

// The lines of the old program comment that are gone ("- ") and of the new one
// that came ("+ "), in order, by the longest run of lines both keep. Comments too
// long to pair up line by line in a moment are shown whole, old then new.
void AppendCommentChange(std::vector<std::u16string>& report, const std::u16string& oldBody,
                         const std::u16string& newBody) {
  const std::vector<std::u16string> a = CommentLines(oldBody), b = CommentLines(newBody);
  const size_t n = a.size(), m = b.size();
  // Past 4 << 20 pairs the table of (n + 1) * (m + 1) lengths is not built.
  constexpr size_t kMaxPairs = size_t{4} << 20;
  if (n * m > kMaxPairs) {
    for (const std::u16string& line : a) report.push_back(u"- " + line);
    for (const std::u16string& line : b) report.push_back(u"+ " + line);
    return;
  }
  std::vector<uint32_t> length((n + 1) * (m + 1), 0);
  auto at = [m, &length](size_t i, size_t j) -> uint32_t& { return length[i * (m + 1) + j]; };
  // Filled from the end: at(i, j) is the longest run of equal lines in a[i..] and b[j..], while
  // row n and column m stay 0.
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      at(i, j) = a[i] == b[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
  size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      ++i;
      ++j;
    } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
      report.push_back(u"- " + a[i++]);
    } else {
      report.push_back(u"+ " + b[j++]);
    }
  }
}

}  // namespace

// A range of one row, or of none as for a missing circuit, gives only its first row.
std::u16string RowRangeText(const RowRange& rows) {
  std::u16string text = u"行 " + NumberText(rows.First);
  if (rows.Rows > 1) text += u"-" + NumberText(rows.Last());
  return text;
}

std::vector<std::u16string> DifferenceLines(const ProgramDiff& diff, const DiffSides& sides) {
  std::vector<std::u16string> lines;
  for (const CircuitDifference* circuit : diff.CircuitChanges())
    lines.push_back(CircuitLine(*circuit, sides));
  for (const CommentDifference& comment : diff.Comments) lines.push_back(CommentLine(comment));
  if (diff.ProgramCommentChanged) lines.push_back(kProgramCommentLine);
  return lines;
}

std::vector<std::u16string> DiffReport(const ProgramDiff& diff, const LadderProgram& oldProgram,
                                       const LadderProgram& newProgram,
                                       const std::u16string& oldName,
                                       const std::u16string& newName) {
  // The defaults, A and B.
  const DiffSides sides;
  std::vector<std::u16string> report{sides.Old + u": " + ShownText(oldName),
                                     sides.New + u": " + ShownText(newName)};
  // Equal programs give the two name lines and kDiffNone only.
  if (diff.Equal()) {
    report.push_back(kDiffNone);
    return report;
  }
  const std::vector<const CircuitDifference*> circuits = diff.CircuitChanges();
  for (const CircuitDifference* circuit : circuits) {
    report.push_back(CircuitLine(*circuit, sides));
    // CircuitChanges leaves out matched circuits, so that case only completes the switch.
    switch (circuit->Kind) {
      case CircuitChange::Inserted:
        AppendPicture(report, u"+ ", newProgram, circuit->New);
        break;
      case CircuitChange::Deleted:
        AppendPicture(report, u"- ", oldProgram, circuit->Old);
        break;
      // A moved circuit is the same on both sides, so it is drawn once, from the new program.
      case CircuitChange::Moved:
        AppendPicture(report, u"  ", newProgram, circuit->New);
        break;
      case CircuitChange::Changed:
        report.push_back(CellsText(*circuit, sides));
        AppendPicture(report, u"- ", oldProgram, circuit->Old);
        AppendPicture(report, u"+ ", newProgram, circuit->New);
        break;
      case CircuitChange::Matched:
        break;
    }
  }
  for (const CommentDifference& comment : diff.Comments) report.push_back(CommentLine(comment));
  if (diff.ProgramCommentChanged) {
    report.push_back(kProgramCommentLine);
    // The bodies come without their trailing line ends, so those never show as added or removed
    // lines.
    AppendCommentChange(report, ProgramCommentBody(oldProgram), ProgramCommentBody(newProgram));
  }
  // The program comment counts as one difference: 2 circuits, 1 I/O comment and a changed program
  // comment give "違い 4 件: 回路 2、I/Oｺﾒﾝﾄ 1、ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ 1".
  const size_t total =
      circuits.size() + diff.Comments.size() + (diff.ProgramCommentChanged ? 1 : 0);
  report.push_back(u"違い " + NumberText(static_cast<long long>(total)) + u" 件: 回路 " +
                   NumberText(static_cast<long long>(circuits.size())) + u"、I/Oｺﾒﾝﾄ " +
                   NumberText(static_cast<long long>(diff.Comments.size())) + u"、ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ " +
                   NumberText(diff.ProgramCommentChanged ? 1 : 0));
  return report;
}

}  // namespace tavrin
