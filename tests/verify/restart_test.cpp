// The one place where the machines part ways: a new run after a run that left the
// timer clock S000 on. The simulator and the C function keep the clock's last
// sample across their initialisation, so the first scan of the new run sees S000
// change; the Z80 program's start-up clears its whole work RAM, the samples
// included, so it does not. Within one run the three agree.
#include <gtest/gtest.h>

#include <memory>

#include "base/text.h"
#include "codegen/conversion_conditions.h"
#include "codegen/convert_c.h"
#include "codegen/convert_z80.h"
#include "compiler/instruction_list.h"
#include "sim/sim_memory.h"
#include "verify/c_machine.h"
#include "verify/temp_folder.h"
#include "verify/z80_machine.h"

namespace tavrin {
namespace {

TEST(MachinesRestart, OnlyTheSimulatorAndCKeepTheClockSampleAcrossARestart) {
  // M000 drives the clock; a timer with preset 1 shows its first count on M001.
  InstructionList list;
  for (const char16_t* line :
       {u"LD M000", u"OUT S000", u"LD S01F", u"OUTT T000 1", u"LD T000", u"OUT M001", u"END"}) {
    list.Append(line);
  }
  ConversionConditions conditions;
  ConversionOutput cText, zText;
  conditions.Mpu = kMpuC;
  ASSERT_EQ(ConvertToC(list, list.Count(), conditions, cText), ConvertStatus::kOk);
  conditions.Mpu = kMpuZ80;
  ASSERT_EQ(ConvertToZ80(list, list.Count(), conditions, zText), ConvertStatus::kOk);
  TempFolder folder;
  ASSERT_TRUE(folder.Valid());
  std::filesystem::create_directory(folder.Path() / "c");
  std::filesystem::create_directory(folder.Path() / "z");
  CMachine c;
  ASSERT_TRUE(c.Build(cText.Lines(), folder.Path() / "c")) << c.Error();
  Z80Machine z;
  ASSERT_TRUE(z.Build(zText.Lines(), u"L_", u":", folder.Path() / "z")) << z.Error();
  auto sim = std::make_unique<SimMemory>();
  for (const std::u16string& line : list.Lines()) sim->SimProgram.Append(line);
  sim->SimLineCount = list.Count();
  InitSim(*sim);
  c.Init();

  // First run: S000 goes on in scan 1, the timer counts it in scan 2.
  WriteDevice(*sim, u"M000", true);
  c.WriteM(0, true);
  z.Poke(Z80Machine::kM0, 1);
  for (int scan = 0; scan < 2; ++scan) {
    RunScan(*sim);
    c.Scan();
    ASSERT_TRUE(z.Scan()) << z.Error();
  }
  EXPECT_TRUE(ReadDevice(*sim, u"M001"));
  EXPECT_TRUE(c.ReadM(1));
  EXPECT_EQ(z.Peek(Z80Machine::kM0 + 1) & 1, 1);

  // Second run: the initialisation clears S000 (M000 stays off from now on).
  InitSim(*sim);
  c.Init();
  ASSERT_TRUE(z.Restart()) << z.Error();
  RunScan(*sim);
  c.Scan();
  ASSERT_TRUE(z.Scan()) << z.Error();
  EXPECT_TRUE(ReadDevice(*sim, u"M001"));         // S000 changed from on to off: one count
  EXPECT_TRUE(c.ReadM(1));                        // likewise
  EXPECT_EQ(z.Peek(Z80Machine::kM0 + 1) & 1, 0);  // the samples were cleared: no count
}

}  // namespace
}  // namespace tavrin
