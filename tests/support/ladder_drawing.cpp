#include "support/ladder_drawing.h"

namespace tavrin::testing {
namespace {

void Place(LadderCell& cell, int column, const std::u16string& token) {
  if (token.empty()) return;
  if (column == kColumns - 1) {
    cell.Symbol = u'C';
    cell.IoText = token;
  } else if (token == u"-") {
    cell.Symbol = u'L';
  } else {
    cell.Symbol = token[0];
    cell.IoText = token.size() > 2 ? token.substr(2) : std::u16string();
  }
  cell.RightLink = u'R';
}

}  // namespace

void DrawCircuit(LadderProgram& program, const std::vector<std::vector<std::u16string>>& rows,
                 const std::vector<std::pair<int, int>>& links) {
  const int top = program.RowCount;
  const int height = static_cast<int>(rows.size());
  for (int r = 0; r < height; ++r) {
    LadderRow& row = program.Cells[top + r];
    for (int c = 0; c < kColumns && c < static_cast<int>(rows[r].size()); ++c)
      Place(row[c], c, rows[r][c]);
    row[0].UpLink = u'U';  // the left rail
    row[0].DownLink = u'D';
  }
  for (auto [r, c] : links) {
    program.Cells[top + r - 1][c].DownLink = u'D';
    program.Cells[top + r][c].UpLink = u'U';
  }
  for (int r = 0; r < height; ++r) {
    LadderRow& row = program.Cells[top + r];
    for (int c = 0; c + 1 < kColumns; ++c)
      if (row[c].RightLink == u'R') row[c + 1].LeftLink = u'L';
  }
  program.RowCount = static_cast<int16_t>(top + height);
}

void DrawCircuitILSample(LadderProgram& program) {
  DrawCircuit(program, {{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M010"}});
  DrawCircuit(program,
              {{u"A M002", u"-", u"-", u"-", u"-", u"-", u"M003"},
               {u"B M004", u"", u"", u"", u"", u"", u""}},
              {{1, 1}});
  DrawCircuit(program, {{u"A M005", u"-", u"-", u"-", u"-", u"-", u"[MCR]"}});
}

}  // namespace tavrin::testing
