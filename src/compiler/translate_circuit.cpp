#include "compiler/translate_circuit.h"

#include <string>
#include <vector>

#include "compiler/check_error.h"
#include "compiler/circuit_checks.h"
#include "compiler/emit_circuit.h"
#include "compiler/rewrite_rules.h"

namespace tavrin {
namespace {

bool Fail(EditBuffer& buffer, int16_t code, int16_t row = 0, int16_t col = 0) {
  buffer.ErrorCode = code;
  buffer.CursorRow = row;
  buffer.CursorCol = col;
  return false;
}

bool Fail(EditBuffer& buffer, const CellFault& fault) {
  return Fail(buffer, fault.Code, fault.Row, fault.Col);
}

// The checks repeated on the rewritten grid: the rules must not have broken it.
int16_t RecheckWorkGrid(const CellGrid& grid) {
  if (CellFault f = CheckSymbolsAndLinks(grid); f.Code != 0) return f.Code;
  if (CellFault f = CheckLeftRail(grid); f.Code != 0) return f.Code;
  return CheckNoTextOnBlanks(grid).Code;
}

}  // namespace

bool TranslateCircuit(EditBuffer& buffer, InstructionList& list) {
  if (CellFault fault = CheckStructure(buffer.Cells); fault.Code != 0) return Fail(buffer, fault);
  for (LadderCell& cell : buffer.Cells) cell.IoText = SqueezeBlanks(cell.IoText);
  if (CellFault fault = CheckTexts(buffer.Cells); fault.Code != 0) return Fail(buffer, fault);

  // A rule set that would not settle is reported as a circuit it cannot translate.
  if (!RunFirstPhase(buffer.Cells)) return Fail(buffer, kCodeNetworkLeftOver);
  CellGrid work = buffer.Cells;
  if (!RunSecondPhase(work) || !RunThirdPhase(work)) return Fail(buffer, kCodeNetworkLeftOver);
  if (int16_t code = RecheckWorkGrid(work); code != 0) return Fail(buffer, code);

  std::vector<std::u16string> lines;
  if (int16_t code = EmitCircuit(work, lines); code != 0) return Fail(buffer, code);
  FoldStacks(lines);
  // A 7 x 7 circuit needs at most 90 lines; never let a surprise overflow the list.
  if (static_cast<int>(lines.size()) > list.Capacity()) return Fail(buffer, kCodeNetworkLeftOver);
  list.Clear();
  for (std::u16string& line : lines) list.Append(std::move(line));
  return true;
}

}  // namespace tavrin
