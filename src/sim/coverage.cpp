/*
 * Turns the hit bytes a scan sets into one mark per operation, and the marks into a report.
 * MarksOfStates gives the mark bits that each of an operation's kCoverageSlots bytes stands for.
 * CoverageMarkOf ORs the bits of the set bytes, CoverageOf does that for every operation of a run,
 * and CoverageMarks ORs together the runs of one program. BuildCoverageReport groups the marked
 * operations by their line's circuit row and lists the outputs whose mark lacks an acted or
 * not-acted bit.
 */
#include "sim/coverage.h"

#include <algorithm>

#include "model/io_number.h"
#include "sim/sim_memory.h"

namespace tavrin {
namespace {

// A result seen while the instruction did not act; it is the meaning of slots 0 and 1 for every
// marked kind but MCS.
constexpr uint8_t kFalseIdle = kCoverSeenFalse | kCoverNotActed;
constexpr uint8_t kTrueIdle = kCoverSeenTrue | kCoverNotActed;

// The mark each hit byte of an operation of |kind| stands for (see `CoverageHits`).
const uint8_t* MarksOfStates(SimOpKind kind) {
  // Slot 3 stays 0 because acting needs R on, so R + acted is at most 2. For example, an OUT with
  // R 1 and the master-control flag 0 hits slot 1.
  static constexpr uint8_t kResultPlusAct[kCoverageSlots] = {
      // s = R + acted
      kFalseIdle, kTrueIdle, kCoverSeenTrue | kCoverActed, 0};
  // A counter's coil can stay on while R is 0, so all four states occur: R 0 with the coil on is
  // slot 2.
  static constexpr uint8_t kCounter[kCoverageSlots] = {
      // s = R + 2 × coil
      kFalseIdle, kTrueIdle, kCoverSeenFalse | kCoverActed, kCoverSeenTrue | kCoverActed};
  static constexpr uint8_t kResultOnly[kCoverageSlots] = {kCoverSeenFalse, kCoverSeenTrue, 0, 0};
  if (kind == SimOpKind::OutC) return kCounter;
  if (kind == SimOpKind::Mcs) return kResultOnly;
  return kResultPlusAct;
}

}  // namespace

bool CoverageMarked(SimOpKind kind) {
  switch (kind) {
    case SimOpKind::Out:
    case SimOpKind::OutT:
    case SimOpKind::OutC:
    case SimOpKind::ClrC:
    case SimOpKind::Set:
    case SimOpKind::Res:
    case SimOpKind::Mcs:
      return true;
    default:
      return false;
  }
}

uint8_t CoverageMarkOf(const SimMemory& memory, size_t op) {
  // Operations past kCoverageOps have no hit bytes and read as never reached.
  if (op >= memory.Code.Ops.size() || op >= static_cast<size_t>(kCoverageOps)) return 0;
  const SimOpKind kind = memory.Code.Ops[op].Kind;
  if (!CoverageMarked(kind)) return 0;
  const uint8_t* states = MarksOfStates(kind);
  const uint8_t* hits = memory.CoverageHits.data() + op * kCoverageSlots;
  uint8_t mark = 0;
  // For example, an OUT that hit slots 0 and 2 gets kFalseIdle, SeenTrue and Acted, which is all
  // four bits.
  for (int s = 0; s < kCoverageSlots; ++s)
    if (hits[s]) mark |= states[s];
  return mark;
}

bool CoverageMarkComplete(SimOpKind kind, uint8_t mark) {
  if (!CoverageMarked(kind)) return false;
  const uint8_t* states = MarksOfStates(kind);
  uint8_t every = 0;
  // For MCS this union is only SeenTrue and SeenFalse, so an MCS seen both ways is already
  // complete.
  for (int s = 0; s < kCoverageSlots; ++s) every |= states[s];
  return (mark & every) == every;
}

std::vector<uint8_t> CoverageOf(const SimMemory& memory) {
  if (!memory.CoverageRunning) return {};
  std::vector<uint8_t> marks(memory.Code.Ops.size(), 0);
  for (size_t i = 0; i < marks.size(); ++i) marks[i] = CoverageMarkOf(memory, i);
  return marks;
}

bool CoverageMarks::Add(const SimMemory& memory) {
  if (!memory.CoverageRunning) return false;
  // Runs count as one program when their operations' lines match; on a mismatch the sum is left
  // untouched.
  if (runs_ > 0 && lines_ != memory.Code.Lines) return false;
  const std::vector<uint8_t> run = CoverageOf(memory);
  if (runs_ == 0) {
    marks_ = run;
    lines_ = memory.Code.Lines;
  } else {
    for (size_t i = 0; i < marks_.size(); ++i) marks_[i] |= run[i];
  }
  ++runs_;
  return true;
}

int CoverageReport::CircuitsBothWays() const {
  return static_cast<int>(std::count_if(Circuits.begin(), Circuits.end(),
                                        [](const auto& c) { return c.EverTrue && c.EverFalse; }));
}

bool CoverageReport::Complete() const {
  return CircuitsBothWays() == static_cast<int>(Circuits.size()) && CoilsNeverOn.empty() &&
         CoilsNeverOff.empty() && SetNeverFired.empty() && ResNeverFired.empty() &&
         PresetNeverReached.empty();
}

CoverageReport BuildCoverageReport(const InstructionList& list, const SimCode& code,
                                   const std::vector<uint8_t>& marks,
                                   const RowToLineTable& rowToLine, int16_t rowCount) {
  CoverageReport report;
  for (size_t i = 0; i < code.Ops.size() && i < code.Lines.size(); ++i) {
    const SimOpKind kind = code.Ops[i].Kind;
    if (!CoverageMarked(kind)) continue;
    const int line = code.Lines[i];
    const uint8_t mark = i < marks.size() ? marks[i] : 0;
    const int16_t row = RowOfLine(rowToLine, rowCount, line);
    // A new circuit starts whenever the row differs from the previous marked operation's row, so
    // only consecutive outputs of a row share an entry.
    if (report.Circuits.empty() || report.Circuits.back().Row != row)
      report.Circuits.push_back({row});
    CoverageCircuit& circuit = report.Circuits.back();
    circuit.EverTrue = circuit.EverTrue || (mark & kCoverSeenTrue);
    circuit.EverFalse = circuit.EverFalse || (mark & kCoverSeenFalse);

    const bool acted = mark & kCoverActed;
    auto item = [&] {
      return CoverageItem{line < list.Count() ? SecondWord(list[line]) : std::u16string(), row};
    };
    switch (kind) {
      case SimOpKind::Out:
        if (!acted) report.CoilsNeverOn.push_back(item());
        // A mark of 0 means the coil was never reached, and it puts the coil in both lists.
        if (!(mark & kCoverNotActed)) report.CoilsNeverOff.push_back(item());
        break;
      case SimOpKind::Set:
        if (!acted) report.SetNeverFired.push_back(item());
        break;
      case SimOpKind::Res:
        if (!acted) report.ResNeverFired.push_back(item());
        break;
      case SimOpKind::OutT:
      case SimOpKind::OutC:
        if (!acted) report.PresetNeverReached.push_back(item());
        break;
      default:
        break;
    }
  }
  return report;
}

}  // namespace tavrin
