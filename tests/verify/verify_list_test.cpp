/*
 * Runs instruction lists through VerifyInstructionList, which executes them on the simulator and
 * on the C and Z80 machines and compares them scan by scan. The first test forces devices often
 * and expects all 3000 scans to agree. The second changes the simulator's memory through
 * AfterSimulatorScan and expects the run to stop at the changed scan, naming the machine, device
 * and both values. The last turns off both other machines and expects only the simulator to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "compiler/instruction_list.h"
#include "sim/sim_memory.h"
#include "verify/run_tool.h"
#include "verify/verify_run.h"

namespace tavrin {
namespace {

InstructionList ListOf(const std::vector<std::u16string>& lines) {
  InstructionList list;
  for (const std::u16string& line : lines) list.Append(line);
  return list;
}

// The machines must run here; CI installs their tools.
void ExpectAllRan(const VerifyResult& result) {
  // The description lists C and Z80 beside the simulator, so exactly these two reports are
  // expected.
  ASSERT_EQ(result.Machines.size(), 2u);
  for (const MachineReport& machine : result.Machines) {
    EXPECT_EQ(machine.State, MachineState::Ran) << ToUtf8(DescribeVerifyResult(result));
  }
}

TEST(VerifyInstructionList, EveryMnemonicAgreesOnAllMachines) {
  InstructionList list = ListOf(
      {u"",           u"**** Line 0 ***", u"LD S010",   u"OUT S000", u"LD M000",     u"ANDNOT M001",
       u"LD T000",    u"ORNOT C001",      u"ANDSTACK",  u"OR M002",  u"OUTT T000 3", u"OUT M010",
       u"LDNOT M003", u"AND S01E",        u"LD M004",   u"OR M005",  u"ORSTACK",     u"OUTC C001 2",
       u"OUT M011",   u"LD M006",         u"CLRC C001", u"LD M007",  u"MCS",         u"LD M008",
       u"SET M012",   u"LD M009",         u"RES M012",  u"LD S01F",  u"OUTT T001 0", u"OUT M7FF",
       u"MCR",        u"LD S011",         u"OUT M013",  u"LD S012",  u"OUT S07F",    u"END"});
  VerifyOptions options;
  options.Scans = 3000;
  // A small pool forced in 60 percent of scans drives the same devices through many on and off
  // changes.
  options.ForcePoolSize = 16;
  options.ForcePercent = 60;
  VerifyResult result = VerifyInstructionList(list, list.Count(), options);
  ExpectAllRan(result);
  EXPECT_TRUE(result.Passed()) << ToUtf8(DescribeVerifyResult(result));
  // With no difference to stop it, the run lasts the full requested count.
  EXPECT_EQ(result.ScansRun, 3000);
}

TEST(VerifyInstructionList, ReportsTheFirstDifference) {
  // Given a fault injected into the simulator's timer T002 after scan 5, then the
  // Z80 run reports it (C cannot see timers) and the comparison stops there.
  InstructionList list = ListOf({u"LD S01F", u"OUTT T002 9", u"LD T002", u"OUT M020", u"END"});
  VerifyOptions options;
  options.Scans = 50;
  options.AfterSimulatorScan = [](int scan, SimMemory& memory) {
    // Elapsed 7 on the simulator against 0 on the Z80 at scan 5 ends the run there, so ScansRun is
    // 5.
    if (scan == 5) memory.TElapsed[2] = 7;
  };
  VerifyResult result = VerifyInstructionList(list, list.Count(), options);
  ExpectAllRan(result);
  EXPECT_FALSE(result.Passed());
  EXPECT_EQ(result.ScansRun, 5);
  EXPECT_EQ(ToUtf8(DescribeVerifyResult(result)),
            "simulator: ran 5 scans\nC: ran\nZ80: ran\n"
            "first difference: scan 5, T002 elapsed value: simulator 7, Z80 0\n");

  // A relay the C function holds as well: C is compared first.
  options.AfterSimulatorScan = [](int scan, SimMemory& memory) {
    // The program never writes M7FE, so this forced value is the only difference, and C is named
    // because it is compared before Z80.
    if (scan == 3) memory.MRelay[0x7FE] = true;
  };
  result = VerifyInstructionList(list, list.Count(), options);
  ASSERT_TRUE(result.FirstDifference.has_value());
  const Difference& d = *result.FirstDifference;
  EXPECT_EQ(d.Scan, 3);
  EXPECT_EQ(ToUtf8(d.Machine), "C");
  EXPECT_EQ(ToUtf8(d.Device), "M7FE");
  EXPECT_EQ(d.Simulator, 1);
  EXPECT_EQ(d.Other, 0);
}

TEST(VerifyInstructionList, SkipsMachinesNotRequested) {
  InstructionList list = ListOf({u"LD S01F", u"OUT M000", u"END"});
  VerifyOptions options;
  options.Scans = 10;
  // With no other machine to compare against, the result still passes.
  options.UseC = false;
  options.UseZ80 = false;
  VerifyResult result = VerifyInstructionList(list, list.Count(), options);
  EXPECT_TRUE(result.Passed());
  EXPECT_EQ(ToUtf8(DescribeVerifyResult(result)),
            "simulator: ran 10 scans\nC: skipped (not requested)\nZ80: skipped (not requested)\n"
            "no differences\n");
}

}  // namespace
}  // namespace tavrin
