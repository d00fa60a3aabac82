// Random programs and random properties against the simulator: what the prover
// proves holds in 100,000 scans of random runs, what it says holds to the depth
// holds in random runs of that length, what it proves unreachable is never
// reached, and every run it finds shows in the simulator (a run that does not is
// reported as an internal error, which fails here).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "cases/test_runner.h"
#include "model/io_number.h"
#include "prove_support.h"

#ifdef TAVRIN_HAVE_VERIFY
#include "verify/random_ladder.h"
#include "verify/verify_program.h"

namespace tavrin::testing {
namespace {

constexpr int kDepth = 20;
constexpr int64_t kCaseScans = 1000;
constexpr int kCases = 100;  // 100 runs of 1000 scans: 100,000 scans per property

// The devices the program names, as contacts and as elapsed values.
struct Devices {
  std::vector<std::u16string> Bits;
  std::vector<std::u16string> Values;
};

Devices DevicesOf(const InstructionList& list) {
  Devices devices;
  for (const std::u16string& line : list.Lines()) {
    if (line.empty() || line[0] == u'*') continue;
    const std::u16string operand = SecondWord(line);
    if (operand.size() != 4 ||
        std::u16string_view(u"MSTC").find(operand[0]) == std::u16string::npos)
      continue;
    if (std::find(devices.Bits.begin(), devices.Bits.end(), operand) == devices.Bits.end())
      devices.Bits.push_back(operand);
    if ((operand[0] == u'T' || operand[0] == u'C') &&
        std::find(devices.Values.begin(), devices.Values.end(), operand) == devices.Values.end())
      devices.Values.push_back(operand);
  }
  return devices;
}

class PropertyMaker {
 public:
  PropertyMaker(uint32_t seed, Devices devices) : random_(seed), devices_(std::move(devices)) {}

  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  std::u16string Condition(int depth = 0) {
    if (depth < 2 && Pick(100) < 45)
      return u"(" + Condition(depth + 1) + (Pick(2) ? u" and " : u" or ") + Condition(depth + 1) +
             u")";
    if (!devices_.Values.empty() && Pick(100) < 20) {
      static const char16_t* kOps[] = {u"=", u"!=", u"<", u"<=", u">", u">="};
      return u"elapsed(" +
             devices_.Values[static_cast<size_t>(Pick(static_cast<int>(devices_.Values.size())))] +
             u") " + kOps[Pick(6)] + u" " + NumberText(Pick(8));
    }
    const std::u16string& bit =
        devices_.Bits[static_cast<size_t>(Pick(static_cast<int>(devices_.Bits.size())))];
    return Pick(3) == 0 ? u"not " + bit : bit;
  }

  std::u16string Property() {
    switch (Pick(4)) {
      case 0:
        return u"property never " + Condition();
      case 1:
        return u"property always " + Condition();
      case 2:
        return u"property " + Condition() + u" -> within " + NumberText(Pick(5)) + u" " +
               Condition();
      default:
        return u"property reachable " + Condition();
    }
  }

 private:
  std::mt19937 random_;
  Devices devices_;
};

// Runs of random inputs from the start, each input flipping now and then, the
// first two kept from being on together when |apart|.
TestCase RandomRuns(std::mt19937& random, const std::vector<std::u16string>& inputs, bool apart,
                    int64_t scans) {
  TestCase testCase;
  testCase.Scans = scans;
  std::vector<bool> now(inputs.size(), false);
  for (int64_t scan = 1; scan <= scans; ++scan) {
    std::vector<bool> next = now;
    for (size_t i = 0; i < next.size(); ++i)
      if (random() % 4 == 0) next[i] = !next[i];
    if (apart && next.size() >= 2 && next[0] && next[1]) next[1] = false;
    for (size_t i = 0; i < next.size(); ++i) {
      if (scan > 1 && next[i] == now[i]) continue;
      TestInput input;
      input.Scan = scan;
      input.Device = inputs[i];
      input.Value = next[i] ? 1 : 0;
      testCase.Inputs.push_back(input);
    }
    now = next;
  }
  return testCase;
}

// The property as an expectation of every scan of a run.
Expectation AsExpectation(const Property& property) {
  Expectation expect;
  expect.Condition = property.Condition;
  switch (property.What) {
    case Property::Kind::Never:
    case Property::Kind::Reachable:  // proved unreachable: never true
      expect.What = Expectation::Kind::Never;
      break;
    case Property::Kind::Always:
      expect.What = Expectation::Kind::Always;
      break;
    case Property::Kind::Within:
      expect.What = Expectation::Kind::Within;
      expect.Trigger = property.Trigger;
      expect.Scans = property.Scans;
      break;
  }
  expect.Text = property.Text;
  return expect;
}

TEST(RandomProperties, WhatIsProvedHoldsInRandomRunsAndEveryRunFoundReplays) {
  int proved = 0, bounded = 0, found = 0, unreachable = 0;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    InstructionList list;
    std::u16string error;
    ASSERT_TRUE(ExpandForVerify(RandomLadder(seed, {3, 9}), list, error)) << ToUtf8(error);
    PropertyMaker maker(seed * 7919, DevicesOf(list));
    const bool apart = seed % 2 == 0;
    std::u16string text;
    for (int i = 0; i < 6; ++i) text += maker.Property() + u"\n";

    ProveOptions options;
    options.Depth = kDepth;
    options.Seconds = 30;
    const std::vector<std::u16string> inputs =
        ProveJob(list, list.Count(), ReadTestFile(text), options).Inputs();
    if (apart && inputs.size() >= 2)
      text = u"assume not (" + inputs[0] + u" and " + inputs[1] + u")\n" + text;
    const TestFile file = ReadTestFile(text);
    ProveJob job(list, list.Count(), file, options);
    const std::atomic<bool> cancel{false};
    const std::vector<PropertyResult> results = job.Run(cancel);
    ASSERT_EQ(results.size(), file.Properties.size());

    TestRunner runner(list, list.Count(), SimEngine::Native);
    std::mt19937 random(seed);
    for (size_t i = 0; i < results.size(); ++i) {
      const Property& property = file.Properties[i];
      const PropertyResult& result = results[i];
      SCOPED_TRACE(ToUtf8(property.Text + u": " + VerdictText(property, result, options)));
      const bool notReached = result.Cause == UndecidedCause::NotReached;
      ASSERT_TRUE(result.Verdict != ProofVerdict::Undecided || notReached) << ToUtf8(result.Detail);
      const bool reach = property.What == Property::Kind::Reachable;
      if (result.HasRun) {
        ++found;
        continue;  // replayed by the job; the known-answer tests replay them again
      }
      int64_t scans = kCaseScans;
      int cases = kCases;
      if (result.Verdict == ProofVerdict::Proved) {
        ++proved;
      } else if (result.Verdict == ProofVerdict::Violated && reach) {
        ++unreachable;
      } else {
        // Holds to the depth, or (reachable) not reached within it.
        ASSERT_TRUE(result.Verdict == ProofVerdict::HoldsToDepth || notReached);
        ++bounded;
        scans = result.Depth;
      }
      for (int c = 0; c < cases; ++c) {
        TestCase run = RandomRuns(random, job.Inputs(), apart, scans);
        run.Expectations.push_back(AsExpectation(property));
        const CaseOutcome outcome = runner.Run(run);
        ASSERT_TRUE(outcome.Passed) << ToUtf8(outcome.Message);
      }
    }
  }
  // The mix is what makes the test: each kind of answer came up.
  EXPECT_GE(proved, 10);
  EXPECT_GE(found, 10);
  EXPECT_GE(bounded + unreachable, 2);
}

}  // namespace
}  // namespace tavrin::testing
#endif  // TAVRIN_HAVE_VERIFY
