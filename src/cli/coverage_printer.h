#pragma once
// The coverage report of a run as the command line prints it: short Japanese lines
// for a reader, or one JSON object with ASCII keys for a script.

#include <iosfwd>
#include <string>

#include "cli/cli_program.h"
#include "sim/coverage.h"

namespace tavrin::cli {

/// A heading with the circuits whose output was both 1 and 0, then one line for
/// each thing missing, circuit by circuit ("回路 3: 出力が一度も1になっていません"),
/// or a line saying that nothing is. Rows are shown from 0, as the line-number boxes
/// show them.
std::string CoverageText(const CoverageReport& report);

/// {"circuits": [{"row", "ever_true", "ever_false"}, ...], "coils_never_on": [{"device",
/// "row"}, ...], "coils_never_off", "set_never_fired", "res_never_fired",
/// "preset_never_reached"}; rows from 0.
std::string CoverageJson(const CoverageReport& report);

/// The coverage that the runs in |memory| recorded on the program |outcome| checked
/// (of |rowCount| rows), printed as |format|: "json", or the text.
void PrintCoverage(std::ostream& out, const std::string& format, const CheckOutcome& outcome,
                   const SimMemory& memory, int16_t rowCount);

}  // namespace tavrin::cli
