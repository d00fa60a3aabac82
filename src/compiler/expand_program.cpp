/*
 * Expands the whole program circuit by circuit. LoadNextCirc yields each circuit and advances
 * next. For each circuit the loop writes comment lines, a heading or its text image, and then the
 * circuit's translated lines into one InstructionList. rowToLine records, for each row the circuit
 * covers, the index of the circuit's last line. The caption is restored on every exit, including
 * each failure returned through fail. RowOfLine then maps a line index back to a row through that
 * table.
 */
#include "compiler/expand_program.h"

#include <algorithm>

#include "base/text.h"
#include "compiler/check_error.h"
#include "compiler/translate_circuit.h"
#include "model/edit_buffer.h"
#include "model/text_image.h"

namespace tavrin {
namespace {

std::u16string Heading(int16_t first, int16_t last) {
  std::u16string heading = u"*" + std::u16string(u"*** Line") + u" " + NumberText(first);
  if (last != first) heading += u" -" + std::u16string(u" ") + NumberText(last);
  return heading + u" ***";
}

bool AppendPicture(const EditBuffer& circuit, int16_t first, const LadderProgram& program,
                   InstructionList& list) {
  TextImage image;
  BuildTextImage(circuit, image);
  for (const std::u16string& line : RenderTextImage(image, first, program))
    if (!list.Append(u"*" + line)) return false;
  return true;
}

}  // namespace

ExpandResult ExpandProgram(const LadderProgram& program, bool optLad,
                           const CaptionProgress& caption, InstructionList& list,
                           RowToLineTable& rowToLine) {
  list.Clear();
  auto fail = [&caption](int16_t code, int16_t row) {
    caption.Restore();
    return ExpandResult{code, row};
  };

  EditBuffer circuit;
  InstructionList circuitLines(kCircuitListCapacity);
  int16_t next = 0;
  while (true) {
    const int16_t first = next;
    if (!LoadNextCirc(program, next, circuit)) break;
    // LoadNextCirc has moved next past the circuit, so the circuit's last row is next - 1.
    const int16_t last = static_cast<int16_t>(next - 1);
    caption.Set(caption.Saved + u" - 実行中（命令語展開 行番号" + u" " + NumberText(next) + u"）");

    const bool commented = optLad ? AppendPicture(circuit, first, program, list)
                                  : list.Append(u"") && list.Append(Heading(first, last));
    if (!commented) return fail(kCodeProgramTooLong, first);

    // LoadNextCirc copied only the first seven rows of a taller circuit.
    if (CircuitRows(program, first) > kBufRows) return fail(kCodeCircuitTooTall, first);
    if (!TranslateCircuit(circuit, circuitLines)) return fail(circuit.ErrorCode, first);
    for (const std::u16string& line : circuitLines.Lines())
      if (!list.Append(line)) return fail(kCodeProgramTooLong, first);

    // Every row of this circuit maps to the last line it produced, comment lines included when it
    // produced none.
    const int16_t lastLine = static_cast<int16_t>(list.Count() - 1);
    // Rows past MaxRowIndex are not recorded, which keeps the table index in range.
    for (int row = first; row <= std::min<int>(last, MaxRowIndex); ++row)
      rowToLine[static_cast<size_t>(row)] = lastLine;
  }
  caption.Restore();
  return {};
}

int16_t RowOfLine(const RowToLineTable& rowToLine, int16_t rowCount, int line) {
  // The count is clamped to the table size; a negative count searches nothing and gives -1.
  const int rows = std::clamp<int>(rowCount, 0, MaxRowIndex + 1);
  for (int row = 0; row < rows; ++row)
    if (rowToLine[static_cast<size_t>(row)] >= line) return static_cast<int16_t>(row);
  return -1;
}

}  // namespace tavrin
