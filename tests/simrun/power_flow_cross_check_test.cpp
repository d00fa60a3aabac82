// Power flow read from the drawing against the simulator running the translated
// program: over random drawings that the translation accepts and random states of
// the relays their contacts read, one scan must leave every coil on exactly when
// power flow reaches it. The drawing's relay network and the instruction list are
// two readings of one circuit; a difference is a fault of the translation (or of
// the scan), shown with the circuit's text image.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "model/text_image.h"
#include "sim/sim_memory.h"
#include "simrun/power_flow.h"
#include "support/ladder_drawing.h"

namespace tavrin {
namespace {

using testing::AppendCircuit;
using testing::Drawing;

constexpr int kInputs = 32;  // M000 to M01F, read by the contacts only
constexpr int kFirstCoil = 0x100;

std::u16string Hex3(int value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return {kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

bool Chance(std::mt19937& rng, int percent) {
  return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
}
int Between(std::mt19937& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

// Draws random circuits in the editor's cell patterns, in three kinds:
//  - orderly: a main row of contacts and lines, branches below it that join a row
//    above at both ends (through the rows between), coils joined below the first,
//    now and then a blank, a stray link or a stray element;
//  - an orderly one with one to three random changes (a link made or taken away, a
//    cell emptied, an element or a coil put anywhere);
//  - wild: rows of random elements, coils and links.
// Only those that the start of a run accepts are kept.
class CircuitMaker {
 public:
  explicit CircuitMaker(uint32_t seed) : rng_(seed) {}

  // |coil| numbers the coils from M(coil) on and is advanced past them.
  Drawing Make(int& coil) {
    const int kind = Between(rng_, 0, 99);
    if (kind < 50) return Orderly(coil);
    if (kind < 80) return Changed(coil);
    return Wild(coil);
  }

  // The inputs of one state: now mostly off, now mostly on.
  std::vector<bool> Inputs() {
    static constexpr int kOnPercent[] = {20, 50, 80, 95};
    const int percent = kOnPercent[Between(rng_, 0, std::size(kOnPercent) - 1)];
    std::vector<bool> on(kInputs);
    for (int i = 0; i < kInputs; ++i) on[static_cast<size_t>(i)] = Chance(rng_, percent);
    return on;
  }

 private:
  Drawing Orderly(int& coil) {
    Drawing d;
    static constexpr int kHeights[] = {1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 5, 6, 7};
    const int rows = kHeights[Between(rng_, 0, std::size(kHeights) - 1)];
    std::vector<std::pair<int, int>> spans = {{0, 6}};  // the nodes each row's elements join
    for (int c = 0; c < 6; ++c) Element(d, 0, c, 8);
    d.Coil(0, u"M" + Hex3(coil++));
    for (int r = 1; r < rows; ++r) {
      // A branch across part of an earlier row: usually the row just above.
      const int parent = Chance(rng_, 65) ? r - 1 : Between(rng_, 0, r - 1);
      const auto [low, high] = spans[static_cast<size_t>(parent)];
      const int a = Chance(rng_, 25) ? 0 : Between(rng_, low, high - 1);
      int b = Between(rng_, a + 1, Chance(rng_, 80) ? high : 6);
      if (b == 6 && a < 5 && Chance(rng_, 70)) b = 5;
      for (int c = a; c < b; ++c) Element(d, r, c, 10);
      for (int row = parent; row < r; ++row) {
        if (a > 0) d.LeftDown(row, a);
        d.LeftDown(row, b);
      }
      spans.push_back({a, b});
      if (Chance(rng_, 10)) d.LeftDown(r - 1, Between(rng_, 1, 5));  // a stray link
      if (Chance(rng_, 8)) Element(d, r, Between(rng_, 0, 5), 0);    // a stray element
    }
    // Coils joined one below the other, in rows whose branch leaves column 5 free.
    for (int r = 1; r < rows && Chance(rng_, 30); ++r) {
      if (d.buffer.At(r, 5).Symbol != u'S' || d.buffer.At(r, 6).LeftLink != u'N') break;
      d.Coil(r, u"M" + Hex3(coil++));
      d.LeftDown(r - 1, 6);
    }
    return d;
  }

  Drawing Changed(int& coil) {
    Drawing d = Orderly(coil);
    for (int changes = Between(rng_, 1, 3); changes > 0; --changes) {
      const int r = Between(rng_, 0, 6);
      const int c = Between(rng_, 0, 6);
      switch (Between(rng_, 0, 4)) {
        case 0:
          if (r < 6 && c > 0) d.LeftDown(r, c);
          break;
        case 1:
          if (r < 6 && c > 0) d.Unlink(r, c);
          break;
        case 2:
          d.ClearCell(r, c);
          break;
        case 3:
          if (c < 6) Element(d, r, c, 0);
          break;
        default:
          d.Coil(r, u"M" + Hex3(coil++));
          break;
      }
    }
    return d;
  }

  Drawing Wild(int& coil) {
    Drawing d;
    const int rows = Between(rng_, 1, 7);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < 6; ++c) Element(d, r, c, r == 0 ? 20 : 50);
      if (r == 0 || Chance(rng_, 30)) d.Coil(r, u"M" + Hex3(coil++));
      if (r == 0) continue;
      bool linked = false;  // the row must join the one above to stay in the circuit
      for (int c = 1; c < kColumns; ++c) {
        if (!Chance(rng_, 30)) continue;
        d.LeftDown(r - 1, c);
        linked = true;
      }
      if (!linked) d.LeftDown(r - 1, Between(rng_, 1, 6));
    }
    return d;
  }

  // An A or B contact on M000..M01F or a line at (r, c), or with |blankPercent|
  // percent nothing.
  void Element(Drawing& d, int r, int c, int blankPercent) {
    if (Chance(rng_, blankPercent)) return;
    const int kind = Between(rng_, 0, 99);
    const std::u16string io = u"M" + Hex3(Between(rng_, 0, kInputs - 1));
    if (kind < 35)
      d.A(r, c, io);
    else if (kind < 50)
      d.B(r, c, io);
    else
      d.ShortLine(r, c);
  }

  std::mt19937 rng_;
};

// Expands |program| and checks its grammar as the start of a run does.
bool Simulable(const LadderProgram& program, InstructionList& list) {
  RowToLineTable rows{};
  if (!ExpandProgram(program, false, CaptionProgress{}, list, rows).Ok()) return false;
  return CheckGrammar(list, list.Count(), CaptionProgress{}).Ok();
}

std::string Picture(const LadderProgram& program, int top) {
  EditBuffer buffer;
  LoadCirc(program, static_cast<int16_t>(top), buffer);
  TextImage image;
  BuildTextImage(buffer, image);
  std::string text;
  for (const std::u16string& line : RenderTextImage(image, top, program))
    text += ToUtf8(line) + "\n";
  return text;
}

struct Tally {
  int programs = 0;
  int circuits = 0;
  int tallCircuits = 0;  // of more than one row
  int joinedCoils = 0;   // coils below the first of their circuit
  int coilChecks = 0;
  int coilsOn = 0;
  int mismatches = 0;
  int nativeRuns = 0;  // programs the native engine ran (where it can be made)
};

std::string Inputs(const std::vector<bool>& on) {
  std::string text;
  for (int i = 0; i < kInputs; ++i)
    if (on[static_cast<size_t>(i)]) text += ToUtf8(u"M" + Hex3(i)) + " ";
  return text.empty() ? "none" : text;
}

// Runs one scan of |list| (the expansion of |program|) in |memory| for each state
// of |states| and compares every coil with the power flow of the drawing.
void CompareCoils(const LadderProgram& program, const InstructionList& list,
                  const std::vector<std::vector<bool>>& states, SimMemory& memory, Tally& tally) {
  std::vector<int16_t> coilRows;
  for (int16_t r = 0; r < program.RowCount; ++r)
    if (program.Cells[r][6].Symbol == u'C' && program.Cells[r][6].IoText.starts_with(u'M'))
      coilRows.push_back(r);
  for (const std::vector<bool>& on : states) {
    RestartSim(memory);
    for (int i = 0; i < kInputs; ++i)
      WriteDevice(memory, u"M" + Hex3(i), on[static_cast<size_t>(i)]);
    RunScan(memory);
    for (int16_t row : coilRows) {
      const bool powered = CircuitPower(program, row, memory).Node(row, 6);
      const bool coilOn = ShowDevice(memory, program.Cells[row][6].IoText);
      ++tally.coilChecks;
      if (coilOn) ++tally.coilsOn;
      if (powered == coilOn || ++tally.mismatches > 5) continue;  // the first few tell enough
      std::string lines;
      for (int i = 0; i < list.Count(); ++i)
        if (!list[i].empty() && list[i][0] != u'*') lines += ToUtf8(list[i]) + "; ";
      ADD_FAILURE() << "coil " << ToUtf8(program.Cells[row][6].IoText) << " in row " << row
                    << " is " << (coilOn ? "on" : "off") << " but power flow "
                    << (powered ? "reaches" : "does not reach") << " it\ninputs on: " << Inputs(on)
                    << "\n"
                    << Picture(program, GetCircTop(program, row)) << "program: " << lines;
    }
  }
}

// One program per seed: up to four circuits, each simulable alone, and [END];
// twelve random states of the inputs, one scan each, in both engines.
void CheckSeed(uint32_t seed, Tally& tally) {
  constexpr int kCircuits = 4;
  constexpr int kTries = 200;
  constexpr int kStates = 12;
  CircuitMaker maker(seed);
  LadderProgram program;
  LadderProgram alone;  // one candidate and [END]; rows past RowCount are never read
  InstructionList list;
  int coil = kFirstCoil;
  int accepted = 0;
  for (int tries = 0; tries < kTries && accepted < kCircuits; ++tries) {
    int next = coil;
    const Drawing drawing = maker.Make(next);
    alone.RowCount = 0;
    AppendCircuit(alone, drawing);
    AppendCircuit(alone, testing::EndCircuit());
    if (!Simulable(alone, list)) continue;
    const int rows = alone.RowCount - 1;
    AppendCircuit(program, drawing);
    coil = next;
    ++accepted;
    ++tally.circuits;
    if (rows > 1) ++tally.tallCircuits;
    for (int r = 1; r < rows; ++r)
      if (drawing.buffer.At(r, 6).Symbol == u'C') ++tally.joinedCoils;
  }
  if (accepted == 0) return;
  ++tally.programs;
  AppendCircuit(program, testing::EndCircuit());
  ASSERT_TRUE(Simulable(program, list)) << "circuits simulable alone fail together";

  std::vector<std::vector<bool>> states;
  for (int s = 0; s < kStates; ++s) states.push_back(maker.Inputs());
  for (SimEngine engine : {SimEngine::Interpreter, SimEngine::Native}) {
    SCOPED_TRACE(engine == SimEngine::Native ? "native engine" : "interpreter");
    auto memory = std::make_unique<SimMemory>();
    for (int i = 0; i < list.Count(); ++i) memory->SimProgram.Append(list[i]);
    memory->SimLineCount = list.Count();
    memory->Engine = engine;
    InitSim(*memory);
    if (RunningEngine(*memory) == SimEngine::Native) ++tally.nativeRuns;
    CompareCoils(program, list, states, *memory, tally);
  }
}

TEST(PowerFlowCrossCheckTest, CoilsOfRandomDrawingsFollowThePowerFlowInBothEngines) {
  constexpr int kSeeds = 500;
  Tally tally;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CheckSeed(seed, tally);
  }
  EXPECT_EQ(tally.mismatches, 0);
  // The drawings must be worth the check: nearly every seed gives a program, many
  // circuits have branches or joined coils, and the coils take both states.
  EXPECT_GE(tally.programs, kSeeds * 9 / 10);
  EXPECT_GE(tally.circuits, tally.programs * 3);
  EXPECT_GE(tally.tallCircuits, tally.circuits / 3);
  EXPECT_GE(tally.joinedCoils, tally.programs / 4);
  EXPECT_GE(tally.coilsOn, tally.coilChecks / 5);
  EXPECT_LE(tally.coilsOn, tally.coilChecks * 4 / 5);
  RecordProperty("circuits", tally.circuits);
  RecordProperty("coil_checks", tally.coilChecks);
  RecordProperty("native_runs", tally.nativeRuns);
}

// A coil that hangs by a vertical link from an empty output cell, which nothing
// joins to the circuit, gets no power in the drawing; the translation takes it
// for a coil joined to the one above (it asks only for the link, not for a coil at
// its upper end) and drives it with the circuit's condition:
//
//   |  M000                             M100
//   +--| |------------------------------( )
//   |  M001   |
//   +--| |----+                    +
//   |                              |    M101
//   +                              +----( )
//
// once gave LD M000; OR M001; OUT M100; OUT M101. Either the translation refuses
// the drawing (it now does, with 127) or the run must leave M101 off.
TEST(PowerFlowCrossCheckTest, ACoilHangingBelowAnEmptyOutputCellIsDrivenAsDrawn) {
  Drawing d;
  d.A(0, 0, u"M000").Line(0, 1).Coil(0, u"M100");
  d.OrA(1, 0, u"M001").LeftDown(1, 6).Coil(2, u"M101");
  LadderProgram program;
  AppendCircuit(program, d);
  AppendCircuit(program, testing::EndCircuit());
  InstructionList list;
  if (!Simulable(program, list)) return;  // refused: nothing runs that the drawing denies
  auto memory = std::make_unique<SimMemory>();
  for (int i = 0; i < list.Count(); ++i) memory->SimProgram.Append(list[i]);
  memory->SimLineCount = list.Count();
  InitSim(*memory);
  Tally tally;
  CompareCoils(program, list, {std::vector<bool>(kInputs, true)}, *memory, tally);
  EXPECT_EQ(tally.mismatches, 0);
}

}  // namespace
}  // namespace tavrin
