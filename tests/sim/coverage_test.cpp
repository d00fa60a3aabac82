// Coverage recorded by the scans: a drawn program whose gaps are known names exactly
// those gaps on either engine, and the marks of two runs add up. That both engines
// record the same marks on any program is shown by the differential test in
// tests/verify.

#include "sim/coverage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/text.h"
#include "compiler/expand_program.h"
#include "sim/native_scan.h"
#include "sim/sim_memory.h"
#include "support/ladder_drawing.h"

namespace tavrin {
namespace {

using testing::Drawing;

// M000 switches on and off during the runs; M001 and M002 are what a test holds.
//   row 0      S010 -> S000 (the timer clock)
//   rows 1-2   M000 or M003 -> M010
//   row 3      M001 -> M011
//   row 4      /M001 -> M012
//   row 5      M002 -> [SET] M013
//   row 6      M000 -> [RES] M013
//   row 7      M000 -> T000 preset 100 (M000 is never on for that long)
//   row 8      M000 -> T001 preset 1
//   row 9      M000 -> [MCS]
//   row 10     S01F -> M014 (the result is always 1, the coil follows the [MCS])
//   row 11     [MCR]
//   row 12     [END]
LadderProgram Fixture() {
  LadderProgram program;
  auto simple = [&program](std::u16string in, std::u16string out) {
    AppendCircuit(program, testing::SimpleCircuit(std::move(in), std::move(out)));
  };
  simple(u"S010", u"S000");
  AppendCircuit(program, Drawing().A(0, 0, u"M000").OrA(1, 0, u"M003").Line(0, 1).Coil(0, u"M010"));
  simple(u"M001", u"M011");
  AppendCircuit(program, Drawing().B(0, 0, u"M001").Line(0, 1).Coil(0, u"M012"));
  simple(u"M002", u"[SET] M013");
  simple(u"M000", u"[RES] M013");
  simple(u"M000", u"T000 100");
  simple(u"M000", u"T001 1");
  simple(u"M000", u"[MCS]");
  simple(u"S01F", u"M014");
  AppendCircuit(program, Drawing().Line(0, 0).Coil(0, u"[MCR]"));
  AppendCircuit(program, testing::EndCircuit());
  return program;
}

struct Expanded {
  InstructionList List{kProgramListCapacity};
  RowToLineTable RowToLine{};
  int16_t RowCount = 0;
};

Expanded Expand(const LadderProgram& program) {
  Expanded expanded;
  EXPECT_TRUE(ExpandProgram(program, false, {}, expanded.List, expanded.RowToLine).Ok());
  expanded.RowCount = program.RowCount;
  return expanded;
}

// 20 scans of |expanded| on |engine| with coverage on; M000 on for three scans and
// off for two, and whatever |hold| writes before each scan.
void RunFixture(SimMemory& m, const Expanded& expanded, SimEngine engine,
                const std::function<void(SimMemory&)>& hold = {}) {
  m.SimProgram = expanded.List;
  m.SimLineCount = expanded.List.Count();
  m.Engine = engine;
  m.Coverage = true;
  InitSim(m);
  for (int scan = 0; scan < 20; ++scan) {
    WriteDevice(m, u"M000", scan % 5 < 3);
    if (hold) hold(m);
    RunScan(m);
  }
}

// The report in one line: circuits never 1, never 0, then each list as DEVICE@ROW.
std::string Summary(const CoverageReport& report) {
  std::string never1, never0;
  for (const CoverageCircuit& circuit : report.Circuits) {
    if (!circuit.EverTrue) never1 += " " + std::to_string(circuit.Row);
    if (!circuit.EverFalse) never0 += " " + std::to_string(circuit.Row);
  }
  auto items = [](const std::vector<CoverageItem>& list) {
    std::string text;
    for (const CoverageItem& item : list)
      text += " " + ToUtf8(item.Device) + "@" + std::to_string(item.Row);
    return text;
  };
  return "circuits " + std::to_string(report.Circuits.size()) + "; never 1:" + never1 +
         "; never 0:" + never0 + "; coils never on:" + items(report.CoilsNeverOn) +
         "; never off:" + items(report.CoilsNeverOff) + "; set:" + items(report.SetNeverFired) +
         "; res:" + items(report.ResNeverFired) + "; preset:" + items(report.PresetNeverReached);
}

std::string ReportOn(const Expanded& expanded, const SimMemory& m, const CoverageMarks& marks) {
  return Summary(BuildCoverageReport(expanded.List, m.Code, marks.Marks(), expanded.RowToLine,
                                     expanded.RowCount));
}

std::vector<SimEngine> Engines() {
  if (!NativeScanBuilt()) return {SimEngine::Interpreter};
  return {SimEngine::Interpreter, SimEngine::Native};
}

// Given the fixture with M001 and M002 never on, then the report names the circuits
// of rows 3 and 5 as never 1, those of rows 4 and 10 as never 0 (under the [MCS] the
// result stays 1 while the coil follows the master control), M011 never on, M012
// never off, the [SET] of row 5 never fired and the timer of row 7 never reaching
// its preset: those and nothing else.
TEST(Coverage, TheReportNamesExactlyTheGapsOnEitherEngine) {
  const Expanded expanded = Expand(Fixture());
  for (SimEngine engine : Engines()) {
    SCOPED_TRACE(engine == SimEngine::Native ? "native" : "interpreter");
    auto m = std::make_unique<SimMemory>();
    RunFixture(*m, expanded, engine);
    ASSERT_EQ(RunningEngine(*m), engine);
    CoverageMarks marks;
    ASSERT_TRUE(marks.Add(*m));
    EXPECT_EQ(ReportOn(expanded, *m, marks),
              "circuits 10; never 1: 3 5; never 0: 4 10; coils never on: M011@3; "
              "never off: M012@4; set: M013@5; res:; preset: T000@7");
  }
}

// Given a second run of the same program in the same record with M001 and M002 on,
// then that run alone has its own gaps (the first run's marks are gone), and added
// to the first it fills the gaps the first left: only the timer remains. A run of
// another program, or one without coverage, is refused and changes nothing.
TEST(Coverage, MarksOfTwoRunsAddUp) {
  const Expanded expanded = Expand(Fixture());
  for (SimEngine engine : Engines()) {
    SCOPED_TRACE(engine == SimEngine::Native ? "native" : "interpreter");
    auto m = std::make_unique<SimMemory>();
    CoverageMarks total;
    RunFixture(*m, expanded, engine);
    ASSERT_TRUE(total.Add(*m));

    RunFixture(*m, expanded, engine, [](SimMemory& memory) {
      WriteDevice(memory, u"M001", true);
      WriteDevice(memory, u"M002", true);
    });
    CoverageMarks second;
    ASSERT_TRUE(second.Add(*m));
    EXPECT_EQ(ReportOn(expanded, *m, second),
              "circuits 10; never 1: 4; never 0: 3 5 10; coils never on: M012@4; "
              "never off: M011@3; set:; res:; preset: T000@7");

    ASSERT_TRUE(total.Add(*m));
    EXPECT_EQ(total.Runs(), 2);
    const std::string both =
        "circuits 10; never 1:; never 0: 10; coils never on:; never off:; set:; res:; "
        "preset: T000@7";
    EXPECT_EQ(ReportOn(expanded, *m, total), both);

    auto other = std::make_unique<SimMemory>();
    RunFixture(*other, Expand([] {
      LadderProgram program;
      AppendCircuit(program, testing::SimpleCircuit(u"M000", u"M010"));
      AppendCircuit(program, testing::EndCircuit());
      return program;
    }()),
               engine);
    EXPECT_FALSE(total.Add(*other));
    m->Coverage = false;
    InitSim(*m);
    RunScan(*m);
    EXPECT_TRUE(CoverageOf(*m).empty());
    EXPECT_FALSE(total.Add(*m));
    EXPECT_EQ(total.Runs(), 2);
    EXPECT_EQ(ReportOn(expanded, *m, total), both);
  }
}

}  // namespace
}  // namespace tavrin
