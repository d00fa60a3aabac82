#pragma once
// The last steps of the translation: turning the collapsed grid into instruction
// lines, and shortening the two stack patterns.

#include <cstdint>
#include <string>
#include <vector>

#include "model/edit_buffer.h"

namespace tavrin {

/// The instruction lines of a grid whose network has collapsed into cell (0, 0),
/// or an error code 120 to 129 (|lines| is then unspecified).
int16_t EmitCircuit(const CellGrid& grid, std::vector<std::u16string>& lines);

/// The output line of a coil text ("OUT M010", "OUTT T003 150", "SET M004"...);
/// empty when the text is unusable.
std::u16string CoilOutput(const std::u16string& coilText);

/// Turns the first "LD x ... ANDSTACK" (only ANDs between) into "AND x ...";
/// answers whether it changed something.
bool FoldAndStack(std::vector<std::u16string>& lines);
/// The same for "LD x ... ORSTACK" with only ORs between.
bool FoldOrStack(std::vector<std::u16string>& lines);

/// Applies FoldAndStack, else FoldOrStack, until neither changes anything.
void FoldStacks(std::vector<std::u16string>& lines);

}  // namespace tavrin
