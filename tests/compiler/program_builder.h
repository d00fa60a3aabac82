#pragma once
// Test helper: builds a LadderProgram from drawn circuits, appended in order.

#include "drawing.h"
#include "model/ladder_program.h"

namespace tavrin::testing_drawing {

inline void AppendCircuit(LadderProgram& program, const Drawing& drawing) {
  const int rows = GetBufLines(drawing.buffer) == 0 ? kBufRows : GetBufLines(drawing.buffer);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kColumns; ++c) program.Cells[program.RowCount][c] = drawing.buffer.At(r, c);
    ++program.RowCount;
  }
}

// row 0: A <in>, lines, coil <out>.
inline Drawing SimpleCircuit(std::u16string in, std::u16string out) {
  Drawing d;
  d.A(0, 0, std::move(in)).Line(0, 1).Coil(0, std::move(out));
  return d;
}

inline Drawing EndCircuit() {
  Drawing d;
  d.Line(0, 0).Coil(0, u"[END]");
  return d;
}

// Seven rows of six contacts each, all in parallel: 42 contacts, one coil.
inline Drawing DenseCircuit(int seed) {
  Drawing d;
  auto io = [seed](int r, int c) {
    const int index = (seed * 42 + r * 6 + c) % 0x800;
    const char16_t hex[] = u"0123456789ABCDEF";
    return std::u16string{u'M', hex[index >> 8], hex[(index >> 4) & 15], hex[index & 15]};
  };
  for (int r = 0; r < kBufRows; ++r) {
    for (int c = 0; c < 6; ++c) d.Contact(r, c, (r + c) % 3 ? u'A' : u'B', io(r, c));
    if (r > 0) d.LeftDown(r - 1, 6);
  }
  const char16_t hex[] = u"0123456789ABCDEF";
  const int coil = seed % 0x800;
  d.Coil(0, std::u16string{u'M', hex[coil >> 8], hex[(coil >> 4) & 15], hex[coil & 15]});
  return d;
}

}  // namespace tavrin::testing_drawing
