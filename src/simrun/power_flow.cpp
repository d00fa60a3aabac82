/*
 * Works out, from the simulated memory, which nodes of a ladder circuit carry power, and marks
 * them on the screen. ContactPlaces resolves each contact's memory place once for the whole
 * program, after which Conducts only reads that place. CircuitPower floods one circuit's node grid
 * from the left rail across closed elements and vertical links. Its Conducts reports whether any
 * coil in the last column is reached. ShowPowerFlow walks the visible rows circuit by circuit,
 * evaluating each circuit over all its rows, and writes node, link and lead marks into the screen
 * image.
 */
#include "simrun/power_flow.h"

#include <algorithm>

#include "editor/screen_image.h"
#include "model/io_number.h"
#include "sim/sim_memory.h"

namespace tavrin {
namespace {

// Whether the element of |cell| joins its left node to its right one.
bool Closes(const LadderCell& cell, const SimMemory& memory) {
  // 'L' is a line and always joins. A normally-closed 'B' joins while its device is off. Anything
  // else, coils and blanks included, breaks the path.
  switch (cell.Symbol) {
    case u'L':
      return true;
    case u'A':
      return ShowDevice(memory, CellIoNumber(cell.IoText));
    case u'B':
      return !ShowDevice(memory, CellIoNumber(cell.IoText));
    default:
      return false;
  }
}

bool IsContact(const LadderCell& cell) { return cell.Symbol == u'A' || cell.Symbol == u'B'; }

bool HasElement(const LadderCell& cell) {
  return cell.Symbol == u'A' || cell.Symbol == u'B' || cell.Symbol == u'L' || cell.Symbol == u'C';
}

// Clamped so that a negative RowCount, or one beyond the stored rows, never indexes past Cells;
// empty Cells gives 0.
int RowsInUse(const LadderProgram& program) {
  return std::clamp<int>(program.RowCount, 0, static_cast<int>(program.Cells.size()));
}

}  // namespace

// Only columns before the last are resolved, because the last column never joins to a right node;
// places of non-contacts keep their defaults.
ContactPlaces::ContactPlaces(const LadderProgram& program, const SimMemory& memory)
    : rows_(RowsInUse(program)), places_(static_cast<size_t>(rows_) * kColumns) {
  for (int row = 0; row < rows_; ++row)
    for (int col = 0; col < kColumns - 1; ++col) {
      const LadderCell& cell = program.Cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
      if (IsContact(cell))
        places_[static_cast<size_t>(row * kColumns + col)] =
            ResolveShown(memory, CellIoNumber(cell.IoText));
    }
}

bool ContactPlaces::Conducts(const LadderCell& cell, int row, int col,
                             const SimMemory& memory) const {
  // Rows beyond those resolved, and elements that are not contacts, are read through Closes each
  // time.
  if (row >= rows_ || !IsContact(cell)) return Closes(cell, memory);
  // A 'B' contact whose place reads 1 gives on as true and returns false.
  const bool on = places_[static_cast<size_t>(row * kColumns + col)].Read(memory) != 0;
  return cell.Symbol == u'A' ? on : !on;
}

CircuitPower::CircuitPower(const LadderProgram& program, int16_t row, const SimMemory& memory,
                           const ContactPlaces* places)
    : program_(program) {
  const int rows = RowsInUse(program);
  // A row outside the program returns before any node is evaluated.
  if (row < 0 || row >= rows) return;
  top_ = GetCircTop(program, row);
  // end_ is capped at the rows in use, so a circuit whose next start lies beyond them stops at the
  // last row.
  end_ = static_cast<int16_t>(std::min<int>(GetNextCirc(program, row), rows));
  // Nodes are row-major: node i sits at row top_ + i / kColumns, column i % kColumns, at the left
  // side of that cell.
  const int count = (end_ - top_) * kColumns;

  // Which elements close, each contact's device read once; then a walk from the
  // rail over closed elements and vertical links, in both directions.
  std::array<bool, kMaxNodes> closes;
  std::array<int16_t, kMaxNodes> pending;
  int waiting = 0;
  for (int i = 0; i < count; ++i) {
    const LadderCell& cell =
        program.Cells[static_cast<size_t>(top_ + i / kColumns)][static_cast<size_t>(i % kColumns)];
    const bool rail = i % kColumns == 0;
    const int col = i % kColumns;
    // closes[i] is the element in node i's cell, joining node i to node i + 1. The last column is
    // forced to false so the flood never wraps into the next row.
    closes[static_cast<size_t>(i)] =
        col < kColumns - 1 &&
        (places ? places->Conducts(cell, top_ + i / kColumns, col, memory) : Closes(cell, memory));
    // Every column-0 node is the rail: it is powered and queued from the start.
    powered_[static_cast<size_t>(i)] = rail;
    if (rail) pending[static_cast<size_t>(waiting++)] = static_cast<int16_t>(i);
  }
  // A node is marked and queued only once, which ends cycles and keeps pending within count
  // entries.
  auto reach = [&](int node) {
    if (powered_[static_cast<size_t>(node)]) return;
    powered_[static_cast<size_t>(node)] = true;
    pending[static_cast<size_t>(waiting++)] = static_cast<int16_t>(node);
  };
  // A 'D' on a cell links its node to the node in the same column one row below.
  auto linksDown = [&](int node) {
    return program
               .Cells[static_cast<size_t>(top_ + node / kColumns)]
                     [static_cast<size_t>(node % kColumns)]
               .DownLink == u'D';
  };
  // The stack order does not change the result: every node joined to the rail gets powered.
  while (waiting > 0) {
    const int node = pending[static_cast<size_t>(--waiting)];
    const int col = node % kColumns;
    // Elements conduct both ways: a node reaches its right neighbour through its own element, and
    // its left one through the element on its left.
    if (col < kColumns - 1 && closes[static_cast<size_t>(node)]) reach(node + 1);
    if (col > 0 && closes[static_cast<size_t>(node - 1)]) reach(node - 1);
    // Vertical links likewise work both ways: down through this cell's link, up through the link
    // of the cell above.
    if (node + kColumns < count && linksDown(node)) reach(node + kColumns);
    if (node >= kColumns && linksDown(node - kColumns)) reach(node - kColumns);
  }
}

bool CircuitPower::Node(int row, int col) const {
  // Anything outside the circuit's rows or the columns reads as unpowered.
  if (row < top_ || row >= end_ || col < 0 || col >= kColumns) return false;
  return powered_[static_cast<size_t>((row - top_) * kColumns + col)];
}

bool CircuitPower::Conducts() const {
  // True when the left node of any last-column coil has power, so the second of two parallel
  // outputs is enough.
  for (int row = top_; row < end_; ++row)
    if (program_.Cells[static_cast<size_t>(row)][kColumns - 1].Symbol == u'C' &&
        Node(row, kColumns - 1))
      return true;
  return false;
}

bool CircuitConducts(const LadderProgram& program, int16_t row, const SimMemory& memory,
                     const ContactPlaces* places) {
  return CircuitPower(program, row, memory, places).Conducts();
}

void ShowPowerFlow(ScreenImage& screen, const LadderProgram& program, int16_t topRow,
                   const SimMemory& memory, const ContactPlaces* places) {
  const int rows = RowsInUse(program);
  int shown = 0;  // screen rows filled so far
  // Stops at the screen's end or the program's last row; a negative topRow fills nothing.
  while (shown < kScreenRows && topRow + shown >= 0 && topRow + shown < rows) {
    // One circuit at a time, from all its rows, also those off the screen.
    const CircuitPower power(program, static_cast<int16_t>(topRow + shown), memory, places);
    // Fills screen rows until this circuit ends; the outer loop then evaluates the circuit that
    // starts at the next row.
    for (; shown < kScreenRows && topRow + shown < power.end(); ++shown) {
      const int row = topRow + shown;
      for (int col = 0; col < kColumns; ++col) {
        const LadderCell& cell = program.Cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
        CellPower& marks = screen.Cells[static_cast<size_t>(shown * kColumns + col)].Power;
        marks.Node = power.Node(row, col);
        // A vertical link is marked only where the cell has one and its upper node is powered.
        marks.LowerLink = marks.Node && cell.DownLink == u'D';
        marks.Lead = marks.Node && HasElement(cell);
        // Lead follows the element's left node, RightLead its right one: an open contact after a
        // powered node shows Lead but not RightLead, unless its right node has power from
        // elsewhere.
        marks.RightLead = HasElement(cell) && col < kColumns - 1 && power.Node(row, col + 1);
      }
    }
  }
  // Screen rows left unfilled get their marks reset, so marks from an earlier display do not stay.
  for (; shown < kScreenRows; ++shown)
    for (int col = 0; col < kColumns; ++col)
      screen.Cells[static_cast<size_t>(shown * kColumns + col)].Power = {};
}

}  // namespace tavrin
