#pragma once
// Power flow on the drawn ladder while a run goes on: which nodes, vertical links
// and elements the device states of the last scan join to the left rail. The
// drawing is read as a relay network, not through its instructions: lines and
// vertical links always conduct, a normally-open contact while its device is on and
// a normally-closed one while it is off (as the live contact pictures show them),
// and every path conducts both ways.

#include <array>
#include <cstdint>
#include <vector>

#include "model/ladder_program.h"
#include "sim/sim_memory.h"

namespace tavrin {

struct ScreenImage;
struct SimMemory;

/// Where every contact of a program finds its device as the live pictures read it,
/// resolved once for a run: the power flow of each tick then reads no text.
class ContactPlaces {
 public:
  ContactPlaces() = default;
  ContactPlaces(const LadderProgram& program, const SimMemory& memory);

  /// Whether cell (row, col) is a contact that conducts in |memory|; |cell| is the
  /// program's cell there, read as text when the places were not resolved for it.
  bool Conducts(const LadderCell& cell, int row, int col, const SimMemory& memory) const;

 private:
  int rows_ = 0;
  std::vector<SimValueRef> places_;  // index row * kColumns + col
};

/// The powered nodes of one circuit, computed from all its rows. The node of cell
/// (row, col) is the one at the cell's left edge; column 0's nodes are the rail.
class CircuitPower {
 public:
  /// The circuit holding |row|; for a row outside 0 to RowCount - 1 an empty one.
  /// |places|, when given, are those of |program|.
  CircuitPower(const LadderProgram& program, int16_t row, const SimMemory& memory,
               const ContactPlaces* places = nullptr);

  /// The circuit's first row and the row after its last.
  int16_t top() const { return top_; }
  int16_t end() const { return end_; }

  /// Whether the node at the left edge of cell (row, col) carries power; false
  /// outside the circuit.
  bool Node(int row, int col) const;

  /// Whether power reaches the circuit's output node: the column-6 node of any of
  /// its rows that holds an output element. In a circuit that translates all its
  /// outputs stand on that one node, joined by vertical links.
  bool Conducts() const;

 private:
  static constexpr int kMaxNodes = (MaxRowIndex + 1) * kColumns;

  const LadderProgram& program_;
  int16_t top_ = 0;
  int16_t end_ = 0;
  // Index (row - top) * kColumns + col; only the circuit's rows are written.
  std::array<bool, kMaxNodes> powered_;
};

/// Whether power reaches the output node of the circuit holding |row|.
bool CircuitConducts(const LadderProgram& program, int16_t row, const SimMemory& memory,
                     const ContactPlaces* places = nullptr);

/// Fills the `Power` of the 49 cells of |screen|, which shows program rows |topRow|
/// to |topRow| + 6; the cells of rows beyond the program carry none.
void ShowPowerFlow(ScreenImage& screen, const LadderProgram& program, int16_t topRow,
                   const SimMemory& memory, const ContactPlaces* places = nullptr);

}  // namespace tavrin
