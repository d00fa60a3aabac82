#include "compiler/circuit_il.h"

#include "compiler/translate_circuit.h"
#include "model/edit_buffer.h"

namespace tavrin {

CircuitILUpdate CircuitIL(const LadderProgram& program, int16_t currentRow) {
  const int16_t top = GetCircTop(program, currentRow);
  EditBuffer scratch;
  if (!LoadCirc(program, top, scratch)) return {CircuitILUpdate::Action::Clear, {}};
  // A circuit taller than the buffer would be translated cut short: show nothing new.
  if (CircuitRows(program, top) > kBufRows) return {CircuitILUpdate::Action::Keep, {}};
  InstructionList list(kCircuitListCapacity);
  if (!TranslateCircuit(scratch, list)) return {CircuitILUpdate::Action::Keep, {}};
  return {CircuitILUpdate::Action::Replace, list.Lines()};
}

}  // namespace tavrin
