// The three machines agree on the example programs and on random programs. A
// failure names the seed and the smallest program it could be cut down to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/program_file.h"
#include "model/scripted_user_port.h"
#include "model/text.h"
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

}  // namespace
}  // namespace tavrin
