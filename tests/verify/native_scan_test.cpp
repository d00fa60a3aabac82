// The native scan engine against the interpreter: both run the same program from the
// same start with the same forcing, and after every scan every relay, timer, counter,
// elapsed value, scan register and coverage mark must be the same (and every coverage
// byte of an operation the native code still records). Both record
// coverage; a third record runs without it on one of the two engines (by the seed)
// and must hold the same state: coverage changes no device. Programs come from the random
// ladder generator (programs that pass the ladder check) and from random instruction
// lines that no check has seen (deep stacks, nested master control, operands of no
// area, lines after END), since both engines must agree on any decoded program.

#include "sim/native_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <tuple>

#include "base/text.h"
#include "compiler/instruction_list.h"
#include "sim/coverage.h"
#include "sim/sim_memory.h"
#include "verify/random_ladder.h"
#include "verify/verify_program.h"

namespace tavrin {
namespace {

std::u16string Hex3(int value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return {kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

// The first field in which two records differ, as "TElapsed[3]: 5 against 6"; empty
// when the whole state is the same.
std::string FirstDifference(const SimMemory& a, const SimMemory& b) {
  std::string found;
  auto compare = [&found](const char* name, const auto& x, const auto& y) {
    for (size_t i = 0; found.empty() && i < x.size(); ++i) {
      if (x[i] != y[i]) {
        found = std::string(name) + "[" + std::to_string(i) +
                "]: " + std::to_string(static_cast<int>(x[i])) + " against " +
                std::to_string(static_cast<int>(y[i]));
      }
    }
  };
  auto scalar = [&compare](const char* name, int x, int y) {
    compare(name, std::array<int, 1>{x}, std::array<int, 1>{y});
  };
  compare("MRelay", a.MRelay, b.MRelay);
  compare("SRelay", a.SRelay, b.SRelay);
  compare("TCoil", a.TCoil, b.TCoil);
  compare("CCoil", a.CCoil, b.CCoil);
  compare("TElapsed", a.TElapsed, b.TElapsed);
  compare("CElapsed", a.CElapsed, b.CElapsed);
  compare("CPrevIn", a.CPrevIn, b.CPrevIn);
  compare("CClear", a.CClear, b.CClear);
  compare("SpecialShown", a.SpecialShown, b.SpecialShown);
  scalar("ResultReg", a.ResultReg, b.ResultReg);
  scalar("McFlag", a.McFlag, b.McFlag);
  scalar("LogicStack", a.LogicStack, b.LogicStack);
  scalar("S0Prev", a.S0Prev, b.S0Prev);
  scalar("S0Now", a.S0Now, b.S0Now);
  scalar("Cnt10", a.Cnt10, b.Cnt10);
  scalar("Cnt100", a.Cnt100, b.Cnt100);
  scalar("Cnt1000", a.Cnt1000, b.Cnt1000);
  scalar("Cnt10000", a.Cnt10000, b.Cnt10000);
  return found;
}

// The first operation whose coverage differs between the interpreter's record and
// the native one: its mark, and its hit bytes while the native code still records it
// (an operation the native code has found complete stores no further hits, so only
// its mark, complete on both sides, must agree).
std::string FirstHitDifference(const SimMemory& interpreter, const SimMemory& native) {
  const size_t ops = std::min(interpreter.Code.Ops.size(), static_cast<size_t>(kCoverageOps));
  for (size_t i = 0; i < ops; ++i) {
    const int a = CoverageMarkOf(interpreter, i);
    const int b = CoverageMarkOf(native, i);
    if (a != b)
      return "coverage mark of operation " + std::to_string(i) + ": " + std::to_string(a) +
             " against " + std::to_string(b);
    if (native.CoverageDone[i]) continue;
    for (size_t s = 0; s < static_cast<size_t>(kCoverageSlots); ++s) {
      const size_t at = i * kCoverageSlots + s;
      if (interpreter.CoverageHits[at] != native.CoverageHits[at])
        return "CoverageHits of operation " + std::to_string(i) + ", state " + std::to_string(s) +
               ": " + std::to_string(interpreter.CoverageHits[at]) + " against " +
               std::to_string(native.CoverageHits[at]);
    }
  }
  return {};
}

std::string Listing(const InstructionList& list) {
  std::string text;
  for (int i = 0; i < list.Count(); ++i) text += "  " + ToUtf8(list[i]) + "\n";
  return text;
}

struct Pair {
  std::unique_ptr<SimMemory> Interpreter = std::make_unique<SimMemory>();
  std::unique_ptr<SimMemory> Native = std::make_unique<SimMemory>();
  // Without coverage, on the engine of |Partner|.
  std::unique_ptr<SimMemory> Uncovered = std::make_unique<SimMemory>();
  SimMemory* Partner = nullptr;
};

// Both engines ready to run |list| with coverage, the native one written with
// |options|; the record without coverage on the native engine for |uncoveredNative|.
Pair Start(const InstructionList& list, const NativeOptions& options, bool uncoveredNative) {
  Pair pair;
  for (SimMemory* m : {pair.Interpreter.get(), pair.Native.get(), pair.Uncovered.get()}) {
    m->SimProgram = list;
    m->SimLineCount = list.Count();
    m->Coverage = true;
  }
  pair.Interpreter->Engine = SimEngine::Interpreter;
  pair.Native->Engine = SimEngine::Native;
  pair.Partner = uncoveredNative ? pair.Native.get() : pair.Interpreter.get();
  pair.Uncovered->Engine = pair.Partner->Engine;
  pair.Uncovered->Coverage = false;
  InitSim(*pair.Interpreter);
  InitSim(*pair.Native);
  InitSim(*pair.Uncovered);
  for (SimMemory* m : {pair.Native.get(), pair.Uncovered.get()})
    if (m->Native) m->Native = CompileNativeScan(*m, options);
  return pair;
}

// Runs |scans| scans of both engines, forcing the same M relays (of the first
// |relayPool|) and elapsed values (near 0 and near 65535) before scans at random;
// the first difference with its scan, or empty.
std::string RunSideBySide(const InstructionList& list, uint32_t seed, int scans, int relayPool,
                          const NativeOptions& options = {}, int* recompiles = nullptr) {
  Pair pair = Start(list, options, seed % 2 == 0);
  if (RunningEngine(*pair.Native) != SimEngine::Native) return "the native engine did not start";
  if (RunningEngine(*pair.Interpreter) != SimEngine::Interpreter)
    return "the interpreter was not chosen";
  if (RunningEngine(*pair.Uncovered) != RunningEngine(*pair.Partner))
    return "the run without coverage is on another engine";
  std::mt19937 random(seed);
  for (int scan = 1; scan <= scans; ++scan) {
    const unsigned r = random() % 100;
    if (r < 40) {
      const std::u16string relay = u"M" + Hex3(static_cast<int>(random() % relayPool));
      const bool value = random() & 1;
      for (SimMemory* m : {pair.Interpreter.get(), pair.Native.get(), pair.Uncovered.get()})
        WriteDevice(*m, relay, value);
    } else if (r < 55) {
      const std::u16string device =
          ((random() & 1) ? u"T" : u"C") + Hex3(static_cast<int>(random() % 8));
      const int near = static_cast<int>(random() % 4);
      const int value = (random() & 1) ? 65535 - near : near;
      for (SimMemory* m : {pair.Interpreter.get(), pair.Native.get(), pair.Uncovered.get()})
        WriteElapsed(*m, device, value);
    }
    for (SimMemory* m : {pair.Interpreter.get(), pair.Native.get(), pair.Uncovered.get()})
      RunScan(*m);
    std::string difference = FirstDifference(*pair.Interpreter, *pair.Native);
    if (difference.empty()) difference = FirstHitDifference(*pair.Interpreter, *pair.Native);
    if (!difference.empty())
      return "scan " + std::to_string(scan) + ": " + difference + " (interpreter against native)";
    difference = FirstDifference(*pair.Partner, *pair.Uncovered);
    if (!difference.empty())
      return "scan " + std::to_string(scan) + ": " + difference + " (with coverage against " +
             "without, " + (pair.Partner == pair.Native.get() ? "native)" : "interpreter)");
  }
  if (pair.Uncovered->CoverageRecompiles != 0) return "the run without coverage was recompiled";
  if (recompiles) *recompiles = pair.Native->CoverageRecompiles;
  // Every scan passes every operation: each that outputs has recorded a state.
  const std::vector<uint8_t> marks = CoverageOf(*pair.Interpreter);
  for (size_t i = 0; scans > 0 && i < marks.size(); ++i)
    if (CoverageMarked(pair.Interpreter->Code.Ops[i].Kind) && marks[i] == 0)
      return "operation " + std::to_string(i) + " recorded no coverage";
  return {};
}

InstructionList LadderList(uint32_t seed, const RandomLadderOptions& size = {}) {
  InstructionList list(kProgramListCapacity);
  std::u16string error;
  EXPECT_TRUE(ExpandForVerify(RandomLadder(seed, size), list, error)) << ToUtf8(error);
  return list;
}

void ExpectSame(const InstructionList& list, uint32_t seed, int scans, int relayPool,
                const NativeOptions& options) {
  const std::string difference = RunSideBySide(list, seed, scans, relayPool, options);
  EXPECT_EQ(difference, "") << "seed " << seed << (options.AllowBmi1 ? "" : ", without BMI1")
                            << ":\n"
                            << Listing(list);
}

// Seeds are split into batches that CTest runs in parallel. Each batch runs on the
// machine code as this processor gets it and as one without BMI1 gets it (ANDNOT and
// RES then take other templates, which a build machine with BMI1 would never run).
class NativeAgainstInterpreter : public ::testing::TestWithParam<std::tuple<int, bool>> {
 protected:
  // The batch's seeds, each program made by |make| and run for |scans| scans, up to
  // the first that differs.
  template <typename Make>
  void ExpectBatchSame(Make make, int scans, int relayPool) {
    constexpr uint32_t kSeedsPerBatch = 500;
    const auto& [batch, allowBmi1] = GetParam();
    for (uint32_t i = 0; i < kSeedsPerBatch && !HasFailure(); ++i) {
      const uint32_t seed = static_cast<uint32_t>(batch) * kSeedsPerBatch + i + 1;
      ExpectSame(make(seed), seed, scans, relayPool, {NativeFault::None, allowBmi1});
    }
  }
};

TEST_P(NativeAgainstInterpreter, RandomLaddersAgreeAfterEveryScan) {
  if (!NativeScanBuilt()) GTEST_SKIP() << "this build has no native scan engine";
  ExpectBatchSame([](uint32_t seed) { return LadderList(seed); }, 300, 64);
}

TEST_P(NativeAgainstInterpreter, RandomInstructionLinesAgreeAfterEveryScan) {
  if (!NativeScanBuilt()) GTEST_SKIP() << "this build has no native scan engine";
  ExpectBatchSame(RandomInstructionLines, 200, 24);
}

INSTANTIATE_TEST_SUITE_P(Batches, NativeAgainstInterpreter,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::Bool()),
                         [](const auto& test) {
                           return (std::get<1>(test.param) ? "ThisProcessor_" : "WithoutBmi1_") +
                                  std::to_string(std::get<0>(test.param));
                         });

TEST(NativeAgainstInterpreterLarge, ProgramsOfSome450RowsAgree) {
  if (!NativeScanBuilt()) GTEST_SKIP() << "this build has no native scan engine";
  RandomLadderOptions size;
  size.MinCircuits = 170;
  size.MaxCircuits = 170;
  for (bool allowBmi1 : {true, false})
    for (uint32_t seed : {77u, 78u, 79u})
      ExpectSame(LadderList(seed, size), seed, 1000, 64, {NativeFault::None, allowBmi1});
}

// Given long runs in which operations' marks fill up, when the native code is made
// again without their stores (with the options it was first made with), then after
// every scan its marks still equal the interpreter's.
TEST(NativeAgainstInterpreterLarge, RecompiledCoverageCodeKeepsTheMarks) {
  if (!NativeScanBuilt()) GTEST_SKIP() << "this build has no native scan engine";
  for (bool allowBmi1 : {true, false}) {
    for (uint32_t seed : {11u, 12u, 13u, 14u}) {
      int recompiles = 0;
      const InstructionList list = LadderList(seed);
      EXPECT_EQ(RunSideBySide(list, seed, 5000, 8, {NativeFault::None, allowBmi1}, &recompiles), "")
          << "seed " << seed << ":\n"
          << Listing(list);
      EXPECT_GE(recompiles, 1) << "seed " << seed << ": the native code was never made again";
    }
  }
}

// Given one template made wrong on purpose, then the comparison finds a difference
// in the same programs it passes with the right templates.
TEST(NativeAgainstInterpreterFaults, AWrongTemplateIsCaught) {
  if (!NativeScanBuilt()) GTEST_SKIP() << "this build has no native scan engine";
  for (NativeFault fault : {NativeFault::OrNotReadsAsOr, NativeFault::TimerPassesLimit,
                            NativeFault::CounterIgnoresClear}) {
    std::string found;
    for (uint32_t seed = 1; seed <= 200 && found.empty(); ++seed)
      found = RunSideBySide(LadderList(seed), seed, 300, 64, {fault});
    EXPECT_EQ(found.rfind("scan ", 0), 0u)
        << "fault " << static_cast<int>(fault) << ": " << (found.empty() ? "unnoticed" : found);
  }
}

}  // namespace
}  // namespace tavrin
