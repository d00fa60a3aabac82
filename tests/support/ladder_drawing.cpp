/*
 * Both forms write cells through the same four patterns (contact, line, coil, vertical link),
 * which is why Drawing and DrawCircuit give equal cells. Drawing edits a seven-row EditBuffer, and
 * AppendCircuit copies its used rows into the program starting at RowCount. DrawCircuit writes
 * straight into program rows, resetting them first, then adds the vertical links and moves
 * RowCount past them.
 */
#include "support/ladder_drawing.h"

namespace tavrin::testing {
namespace {

// The cell patterns of the symbol commands, shared by both forms.

void PutContact(LadderCell& cell, LadderCell& right, char16_t symbol, std::u16string io) {
  cell.Symbol = symbol;
  cell.RightLink = u'R';
  cell.IoText = std::move(io);
  right.LeftLink = u'L';
}

void PutLine(LadderCell& cell, LadderCell& right) {
  cell.Symbol = u'L';
  cell.RightLink = u'R';
  cell.IoText.clear();
  right.LeftLink = u'L';
}

// A coil touches no neighbour, since column 6 is the last.
void PutCoil(LadderCell& cell, std::u16string text) {
  cell.Symbol = u'C';
  cell.RightLink = u'R';
  cell.IoText = std::move(text);
}

void PutLink(LadderCell& upper, LadderCell& lower) {
  upper.DownLink = u'D';
  lower.UpLink = u'U';
}

// Only the symbol and the vertical links are checked; left and right links do not count.
bool IsEmptyBlank(const LadderCell& cell) {
  return cell.Symbol == u'S' && cell.UpLink == u'N' && cell.DownLink == u'N';
}

// Three upper-case hex digits of the low 12 bits, for example 42 gives "02A".
std::u16string Hex3(int value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return {kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

}  // namespace

Drawing::Drawing() {
  ClearEditBuf(buffer);
  SetLeftBus(buffer);
}

Drawing& Drawing::Contact(int r, int c, char16_t symbol, std::u16string io) {
  PutContact(buffer.At(r, c), buffer.At(r, c + 1), symbol, std::move(io));
  return *this;
}

Drawing& Drawing::OrContact(int r, int c, char16_t symbol, std::u16string io) {
  Contact(r, c, symbol, std::move(io));
  // Links both the left node (column c) and the right node (column c + 1) to row r - 1, so r must
  // be at least 1.
  PutLink(buffer.At(r - 1, c), buffer.At(r, c));
  PutLink(buffer.At(r - 1, c + 1), buffer.At(r, c + 1));
  return *this;
}

Drawing& Drawing::Line(int r, int c) {
  // Each step lines cell c, then stops at column 6 or at a next cell that is not an empty blank:
  // with a contact at (0, 3), Line(0, 1) lines columns 1 and 2 only.
  while (c < 6) {
    ShortLine(r, c);
    ++c;
    if (!IsEmptyBlank(buffer.At(r, c))) break;
  }
  return *this;
}

Drawing& Drawing::ShortLine(int r, int c) {
  PutLine(buffer.At(r, c), buffer.At(r, c + 1));
  return *this;
}

Drawing& Drawing::LeftDown(int r, int c) {
  PutLink(buffer.At(r, c), buffer.At(r + 1, c));
  return *this;
}

Drawing& Drawing::Unlink(int r, int c) {
  buffer.At(r, c).DownLink = u'N';
  buffer.At(r + 1, c).UpLink = u'N';
  return *this;
}

Drawing& Drawing::Coil(int r, std::u16string text) {
  PutCoil(buffer.At(r, 6), std::move(text));
  return *this;
}

Drawing& Drawing::ClearCell(int r, int c) {
  LadderCell& cell = buffer.At(r, c);
  cell.Symbol = u'S';
  cell.RightLink = u'N';
  cell.IoText.clear();
  // Column 6 has no right neighbour whose left link needs clearing.
  if (c != 6) buffer.At(r, c + 1).LeftLink = u'N';
  return *this;
}

void AppendCircuit(LadderProgram& program, const Drawing& drawing) {
  const int lines = GetBufLines(drawing.buffer);
  // A line count of 0 is taken as the full kBufRows rows.
  const int rows = lines == 0 ? kBufRows : lines;
  for (int r = 0; r < rows; ++r) {
    // Rows land at program.RowCount, which grows by one per copied row.
    for (int c = 0; c < kColumns; ++c) program.Cells[program.RowCount][c] = drawing.buffer.At(r, c);
    ++program.RowCount;
  }
}

Drawing SimpleCircuit(std::u16string in, std::u16string out) {
  Drawing d;
  d.A(0, 0, std::move(in)).Line(0, 1).Coil(0, std::move(out));
  return d;
}

Drawing EndCircuit() {
  Drawing d;
  d.Line(0, 0).Coil(0, u"[END]");
  return d;
}

Drawing DenseCircuit(int seed) {
  Drawing d;
  for (int r = 0; r < kBufRows; ++r) {
    for (int c = 0; c < 6; ++c)
      d.Contact(r, c, (r + c) % 3 ? u'A' : u'B', u"M" + Hex3((seed * 42 + r * 6 + c) % 0x800));
    // Joins node 6 of each row to the row above, so all seven rows feed the one coil in row 0.
    if (r > 0) d.LeftDown(r - 1, 6);
  }
  d.Coil(0, u"M" + Hex3(seed % 0x800));
  return d;
}

void DrawCircuit(LadderProgram& program, const std::vector<std::vector<std::u16string>>& rows,
                 const std::vector<std::pair<int, int>>& links) {
  // Rows and link pairs are counted from top, the first new row.
  const int top = program.RowCount;
  const int height = static_cast<int>(rows.size());
  for (int r = 0; r < height; ++r) {
    LadderRow& row = program.Cells[top + r];
    row.fill(LadderCell{});
    // Column 0 of every row carries U and D as the left rail.
    row[0].UpLink = u'U';  // the left rail
    row[0].DownLink = u'D';
    for (int c = 0; c < kColumns && c < static_cast<int>(rows[r].size()); ++c) {
      const std::u16string& token = rows[r][c];
      if (token.empty()) continue;
      if (c == kColumns - 1)
        PutCoil(row[c], token);
      else if (token == u"-")
        PutLine(row[c], row[c + 1]);
      else
        PutContact(row[c], row[c + 1], token[0], token.size() > 2 ? token.substr(2) : u"");
    }
  }
  // A pair (r, c) joins row r - 1 to row r, so r must be at least 1.
  for (auto [r, c] : links) PutLink(program.Cells[top + r - 1][c], program.Cells[top + r][c]);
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
