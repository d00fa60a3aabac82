// Where the native scan engine runs, how its memory is protected, and the fall-back
// to the interpreter when the system refuses executable memory. That both engines
// compute the same states is shown by the differential test in tests/verify.

#include "sim/native_scan.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "sim/sim_memory.h"

namespace tavrin {
namespace {

// A timer on the S010 clock whose contact drives M001, and a counter that sets M002.
constexpr std::initializer_list<const char16_t*> kTimerAndCounter = {
    u"LD S010", u"OUT S000",    u"LD S01F", u"OUTT T000 2", u"LD T000", u"OUT M001",
    u"LD S010", u"OUTC C000 1", u"LD C000", u"SET M002",    u"END"};

std::unique_ptr<SimMemory> Prepare(
    SimEngine engine, std::initializer_list<const char16_t*> lines = kTimerAndCounter) {
  auto m = std::make_unique<SimMemory>();
  for (const char16_t* line : lines) m->SimProgram.Append(line);
  m->SimLineCount = m->SimProgram.Count();
  m->Engine = engine;
  InitSim(*m);
  return m;
}

// M001 (the timer) after each of 6 scans, then M002 (set by the counter).
std::string Trace(SimMemory& m) {
  std::string states;
  for (int i = 0; i < 6; ++i) {
    RunScan(m);
    states += ReadDevice(m, u"M001") ? '1' : '0';
  }
  return states + (ReadDevice(m, u"M002") ? "/set" : "/unset");
}

// The permissions of the mapping that holds |address|, such as "r-xp".
std::string PermissionsAt(const void* address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  const auto at = reinterpret_cast<unsigned long>(address);
  while (std::getline(maps, line)) {
    unsigned long low = 0, high = 0;
    char permissions[5] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %4s", &low, &high, permissions) == 3 && low <= at &&
        at < high)
      return permissions;
  }
  return "not mapped";
}

TEST(NativeScan, EachEngineRunsWhereItIsChosen) {
  auto interpreted = Prepare(SimEngine::Interpreter);
  EXPECT_EQ(RunningEngine(*interpreted), SimEngine::Interpreter);
  EXPECT_EQ(Trace(*interpreted), "000111/set");

  auto native = Prepare(SimEngine::Native);
  if (!NativeScanBuilt()) {
    EXPECT_EQ(RunningEngine(*native), SimEngine::Interpreter);
    GTEST_SKIP() << "this build has no native scan engine";
  }
  ASSERT_EQ(RunningEngine(*native), SimEngine::Native);
  EXPECT_EQ(Trace(*native), "000111/set");

  // A new run on the interpreter drops the machine code.
  native->Engine = SimEngine::Interpreter;
  InitSim(*native);
  EXPECT_EQ(RunningEngine(*native), SimEngine::Interpreter);
}

TEST(NativeScan, ACopyOfTheRecordRunsOnItsOwnState) {
  if (!NativeScanBuilt()) GTEST_SKIP() << "this build has no native scan engine";
  auto original = Prepare(SimEngine::Native);
  RunScan(*original);
  auto copy = std::make_unique<SimMemory>(*original);
  ASSERT_EQ(RunningEngine(*copy), SimEngine::Native);
  for (int i = 0; i < 5; ++i) RunScan(*copy);
  EXPECT_TRUE(ReadDevice(*copy, u"M001"));
  EXPECT_FALSE(ReadDevice(*original, u"M001"));
  EXPECT_EQ(ReadElapsed(*original, u"T000"), 0);
}

TEST(NativeScan, CodeIsExecutableButNeverWritable) {
  if (!NativeScanBuilt()) GTEST_SKIP() << "this build has no native scan engine";
  auto m = Prepare(SimEngine::Native);
  ASSERT_TRUE(m->Native);
  EXPECT_EQ(PermissionsAt(m->Native->CodeStart()), "r-xp");
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    char permissions[5] = {};
    unsigned long low = 0, high = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lx-%lx %4s", &low, &high, permissions), 3);
    EXPECT_FALSE(permissions[1] == 'w' && permissions[2] == 'x') << line;
  }
}

// Given a processor with BMI1, then the code written with BMI1 turned off is other
// code for the same program: the templates of processors without BMI1, which the
// comparison with the interpreter (tests/verify) runs through that option, really run.
TEST(NativeScan, TurningBmi1OffWritesOtherCodeForAndNotAndRes) {
  if (!NativeScanBuilt()) GTEST_SKIP() << "this build has no native scan engine";
  auto m = Prepare(SimEngine::Native,
                   {u"LD M000", u"ANDNOT M001", u"OUT M002", u"LD M003", u"RES M004", u"END"});
  const auto detected = CompileNativeScan(*m);
  const auto baseline = CompileNativeScan(*m, {NativeFault::None, false});
  ASSERT_TRUE(detected && baseline);
  auto bytes = [](const NativeScan& code) {
    return std::string(static_cast<const char*>(code.CodeStart()), code.CodeSize());
  };
  if (!__builtin_cpu_supports("bmi")) {
    EXPECT_EQ(bytes(*detected), bytes(*baseline));
    GTEST_SKIP() << "this processor has no BMI1: both are the code without it";
  }
  EXPECT_NE(bytes(*detected), bytes(*baseline));
}

// Given a process in which the system refuses to make memory executable (the
// memory-deny-write-execute policy of services and hardened systems), then a run asked
// for on the native engine runs on the interpreter, with the same results. The policy
// cannot be lifted, so a child process takes it.
TEST(NativeScan, RefusedExecutableMemoryFallsBackToTheInterpreter) {
  if (!NativeScanBuilt()) GTEST_SKIP() << "this build has no native scan engine";
  constexpr int kSetMdwe = 65;        // PR_SET_MDWE
  constexpr int kRefuseExecGain = 1;  // PR_MDWE_REFUSE_EXEC_GAIN
  constexpr int kPolicyUnavailable = 77;
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (prctl(kSetMdwe, kRefuseExecGain, 0L, 0L, 0L) != 0) _exit(kPolicyUnavailable);
    auto m = Prepare(SimEngine::Native);
    const bool fellBack = RunningEngine(*m) == SimEngine::Interpreter;
    _exit(fellBack && Trace(*m) == "000111/set" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kPolicyUnavailable)
    GTEST_SKIP() << "this kernel has no memory-deny-write-execute policy";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tavrin
