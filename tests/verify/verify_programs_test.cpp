// The three machines agree on the example programs and on random programs. A
// failure names the seed and the smallest program it could be cut down to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "model/program_file.h"
#include "sim/sim_memory.h"
#include "support/ladder_drawing.h"
#include "verify/random_ladder.h"
#include "verify/verify_program.h"

namespace tavrin {
namespace {

std::string Listing(const std::vector<std::u16string>& lines) {
  std::string text;
  for (const std::u16string& line : lines) text += "  " + ToUtf8(line) + "\n";
  return text;
}

void ExpectAllRan(const VerifyResult& result) {
  ASSERT_EQ(result.Machines.size(), 2u);
  for (const MachineReport& machine : result.Machines) {
    ASSERT_EQ(machine.State, MachineState::Ran) << ToUtf8(DescribeVerifyResult(result));
  }
}

TEST(VerifyExamples, EveryExampleAgrees) {
  const std::filesystem::path folder = std::filesystem::path(TAVRIN_SOURCE_DIR) / "examples";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".lad") continue;
    // The example of a program the ladder check refuses has nothing to run.
    if (entry.path().filename() == "no_end.lad") continue;
    ++seen;
    LadderProgram program;
    ScriptedUserPort port;
    ASSERT_TRUE(ReadProgramFile(program, FromUtf8(entry.path().string()), port)) << entry.path();
    VerifyOptions options;
    options.Scans = 3000;
    VerifyResult result = VerifyLadderProgram(program, options);
    SCOPED_TRACE(entry.path().filename().string());
    ExpectAllRan(result);
    EXPECT_TRUE(result.Passed()) << ToUtf8(DescribeVerifyResult(result))
                                 << Listing(InstructionLinesOf(program));
  }
  EXPECT_GE(seen, 4);
}

TEST(RandomLadder, EveryProgramPassesTheLadderCheckAndIsReproducible) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    LadderProgram program = RandomLadder(seed);
    InstructionList list(kProgramListCapacity);
    std::u16string error;
    ASSERT_TRUE(ExpandForVerify(program, list, error))
        << "seed " << seed << ": " << ToUtf8(error) << "\n"
        << Listing(InstructionLinesOf(program));
    EXPECT_EQ(InstructionLinesOf(RandomLadder(seed)), InstructionLinesOf(program));
  }
}

// Seeds are split into batches that CTest runs in parallel.
class RandomPrograms : public ::testing::TestWithParam<int> {};

constexpr uint32_t kSeedsPerBatch = 30;
constexpr int kScans = 2000;

TEST_P(RandomPrograms, AgreeOnEveryScan) {
  for (uint32_t i = 0; i < kSeedsPerBatch; ++i) {
    const uint32_t seed = static_cast<uint32_t>(GetParam()) * kSeedsPerBatch + i + 1;
    LadderProgram program = RandomLadder(seed);
    VerifyOptions options;
    options.Scans = kScans;
    options.Seed = seed;
    options.ForcePoolSize = 64;
    VerifyResult result = VerifyLadderProgram(program, options);
    ExpectAllRan(result);
    if (result.Passed()) continue;
    LadderProgram small = CutDownProgram(program, options);
    ADD_FAILURE() << "seed " << seed << ":\n"
                  << ToUtf8(DescribeVerifyResult(result)) << "cut down to (seed " << seed << "):\n"
                  << Listing(InstructionLinesOf(small))
                  << ToUtf8(DescribeVerifyResult(VerifyLadderProgram(small, options)));
  }
}

INSTANTIATE_TEST_SUITE_P(Batches, RandomPrograms, ::testing::Range(0, 4));

// A program of some 450 rows: the generated C file and Z80 program are large, and
// the Z80 scan subroutine runs long.
TEST(RandomProgramsLarge, AgreeOnEveryScan) {
  RandomLadderOptions size;
  size.MinCircuits = 170;
  size.MaxCircuits = 170;
  LadderProgram program = RandomLadder(77, size);
  ASSERT_GT(program.RowCount, 400);
  VerifyOptions options;
  options.Scans = 500;
  options.Seed = 77;
  options.ForcePoolSize = 64;
  VerifyResult result = VerifyLadderProgram(program, options);
  ExpectAllRan(result);
  EXPECT_TRUE(result.Passed()) << ToUtf8(DescribeVerifyResult(result));
}

// Elapsed values set near 0 and near the limit 65535 between scans, so that timers
// and counters stop at the limit and trip high presets; the simulator against Z80.
TEST(RandomProgramsAtTheLimits, AgreeWithTheZ80Program) {
  for (uint32_t seed = 1001; seed <= 1030; ++seed) {
    LadderProgram program = RandomLadder(seed);
    VerifyOptions options;
    options.Scans = 2000;
    options.Seed = seed;
    options.ForcePoolSize = 64;
    options.ForceElapsedPercent = 40;
    VerifyResult result = VerifyLadderProgram(program, options);
    ASSERT_EQ(result.Machines.size(), 2u);
    ASSERT_EQ(result.Machines[1].State, MachineState::Ran) << ToUtf8(DescribeVerifyResult(result));
    if (result.Passed()) continue;
    LadderProgram small = CutDownProgram(program, options);
    ADD_FAILURE() << "seed " << seed << ":\n"
                  << ToUtf8(DescribeVerifyResult(result)) << "cut down to (seed " << seed << "):\n"
                  << Listing(InstructionLinesOf(small))
                  << ToUtf8(DescribeVerifyResult(VerifyLadderProgram(small, options)));
  }
}

}  // namespace
}  // namespace tavrin

namespace tavrin {
namespace {

using testing::AppendCircuit;
using testing::EndCircuit;
using testing::SimpleCircuit;

TEST(CutDownProgram, KeepsOnlyTheCircuitsTheFailureNeeds) {
  // Given a fault injected whenever M010 is on, then only the circuit that drives
  // M010 and the [END] survive.
  LadderProgram program;
  AppendCircuit(program, SimpleCircuit(u"M001", u"M011"));
  AppendCircuit(program, SimpleCircuit(u"S01F", u"M010"));
  AppendCircuit(program, SimpleCircuit(u"S010", u"T001 3"));
  AppendCircuit(program, EndCircuit());
  VerifyOptions options;
  options.Scans = 20;
  options.UseZ80 = false;
  options.AfterSimulatorScan = [](int, SimMemory& memory) {
    if (memory.MRelay[0x10]) memory.MRelay[0x7F0] = true;
  };
  ASSERT_FALSE(VerifyLadderProgram(program, options).Passed());
  LadderProgram small = CutDownProgram(program, options);
  EXPECT_EQ(InstructionLinesOf(small),
            (std::vector<std::u16string>{u"LD S01F", u"OUT M010", u"END"}));
  EXPECT_EQ(small.RowCount, 2);
}

TEST(VerifyLadderProgram, RefusesAProgramThatFailsTheLadderCheck) {
  LadderProgram program;
  AppendCircuit(program, SimpleCircuit(u"M001", u"M011"));  // no [END]
  VerifyResult result = VerifyLadderProgram(program, VerifyOptions{});
  EXPECT_FALSE(result.Passed());
  EXPECT_EQ(ToUtf8(DescribeVerifyResult(result)),
            "verification could not run: the program does not pass the ladder check: error 205 "
            "at row 0\n");
}

}  // namespace
}  // namespace tavrin
