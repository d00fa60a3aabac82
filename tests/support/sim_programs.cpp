/*
 * Builds the simulator test programs from DrawCircuit rows, most of them one-row circuits with a
 * contact in column 0, lines in columns 1 to 5 and a coil text in column 6. Circuits are appended
 * in call order, so each program's row numbers follow its calls, and every program ends with an
 * [END] row.
 */
#include "support/sim_programs.h"

#include <string>

#include "support/ladder_drawing.h"

namespace tavrin::testing {
namespace {

void OneRow(LadderProgram& program, const std::u16string& contact, const std::u16string& coil) {
  DrawCircuit(program, {{contact, u"-", u"-", u"-", u"-", u"-", coil}});
}

// Three upper-case hex digits of the low 12 bits, as in ladder_drawing.
std::u16string Hex3(int value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return {kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

}  // namespace

LadderProgram LiveStatesProgram() {
  LadderProgram program;
  OneRow(program, u"A S010", u"S000");
  OneRow(program, u"A M000", u"T001 3");
  OneRow(program, u"B M001", u"M010");
  OneRow(program, u"A M002", u"[CLR] C001");
  OneRow(program, u"A M003", u"C001 2");
  OneRow(program, u"A S01F", u"M020");
  OneRow(program, u"-", u"[END]");
  return program;
}

LadderProgram CoverageProgram() {
  LadderProgram program;
  // The second row holds only a coil; the link (1, 6) joins its coil node to row 0, so both coils
  // hang on row 0's contact.
  DrawCircuit(program,
              {{u"A S01F", u"-", u"-", u"-", u"-", u"-", u"M020"},
               {u"", u"", u"", u"", u"", u"", u"T002 1000"}},
              {{1, 6}});
  OneRow(program, u"A M000", u"[MCS]");
  OneRow(program, u"A S01F", u"M021");
  OneRow(program, u"-", u"[MCR]");
  OneRow(program, u"A S01F", u"[SET] M030");
  OneRow(program, u"A M001", u"[RES] M030");
  OneRow(program, u"-", u"[END]");
  return program;
}

LadderProgram ProgramOfRows(int rows) {
  LadderProgram program;
  // rows - 1 circuits on M000, M001 and so on, then [END]: ProgramOfRows(3) gives M000, M001,
  // [END]; for 0 or 1 only the [END] row is made.
  for (int i = 0; i < rows - 1; ++i) OneRow(program, u"A S01F", u"M" + Hex3(i));
  OneRow(program, u"-", u"[END]");
  return program;
}

}  // namespace tavrin::testing
