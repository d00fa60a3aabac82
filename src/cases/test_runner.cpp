/*
 * Runs one case at a time in a SimMemory that the runner owns and prepares once. On each scan Run
 * applies that scan's inputs and any plant writes due, runs the scan, and shows the memory to the
 * observer. It then schedules new plant writes from rule conditions that rose, and checks the
 * expectations in file order until one fails. Edge detection, for rules and for "->" triggers,
 * compares each condition with its value after the previous scan, starting from the fresh state.
 */
#include "cases/test_runner.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "base/text.h"
#include "cases/test_file.h"
#include "compiler/instruction_list.h"
#include "sim/hold_list.h"
#include "sim/scan_inputs.h"

namespace tavrin {
namespace {

std::u16string Failure(const Expectation& expect, int64_t scan, bool expected,
                       const SimMemory& memory) {
  // Gives the value expected and its opposite as found, then the condition's device values after
  // the failing scan.
  return NumberText(expect.Line) + u" 行目 " + expect.Text + u": ｽｷｬﾝ " + NumberText(scan) +
         u" で期待値 " + (expected ? u"1" : u"0") + u"、実際 " + (expected ? u"0" : u"1") + u" (" +
         expect.Condition.DeviceValues(memory) + u")";
}

std::u16string LateFailure(const Expectation& expect, int64_t start, int64_t scan,
                           const SimMemory& memory) {
  // |start| is the scan whose trigger rise opened the wait, and |scan| is the one on which the
  // allowed number of scans ran out.
  return NumberText(expect.Line) + u" 行目 " + expect.Text + u": ｽｷｬﾝ " + NumberText(start) +
         u" の " + expect.Trigger.Text() + u" から " + NumberText(expect.Scans) +
         u" ｽｷｬﾝ以内に成り立たず、ｽｷｬﾝ " + NumberText(scan) + u" で期待値 1、実際 0 (" +
         expect.Condition.DeviceValues(memory) + u")";
}

// The state of one "->" expectation across scans.
struct WithinState {
  // The trigger's value after the previous scan, so that only a rise opens a wait.
  bool TriggerBefore = false;
  int64_t Pending = 0;  // the earliest event not yet answered; 0 for none
};

}  // namespace

TestRunner::TestRunner(const InstructionList& list, int count, SimEngine engine, bool coverage)
    : memory_(std::make_unique<SimMemory>()) {
  memory_->Coverage = coverage;
  memory_->SimProgram = list;
  // A count below zero or beyond the list is clamped to 0..Count().
  memory_->SimLineCount = static_cast<int16_t>(std::clamp(count, 0, int{list.Count()}));
  memory_->Engine = engine;
  InitSim(*memory_);
}

CaseOutcome TestRunner::Run(const TestCase& testCase, const CaseObserver& observe,
                            int64_t scansAfterFailure) {
  SimMemory& m = *memory_;
  // Every case starts from the state of a new run, so no case sees the devices another left
  // behind.
  StartFreshRun(m);
  if (observe) observe(0, m);

  std::vector<TestInput> inputs = testCase.Inputs;
  // The stable sort keeps file order among inputs for the same scan, e.g. a hold and then a
  // release of one device on scan 5 apply in that order.
  std::stable_sort(inputs.begin(), inputs.end(),
                   [](const TestInput& a, const TestInput& b) { return a.Scan < b.Scan; });
  size_t nextInput = 0;
  HoldList holds;
  // Plant rules' writes, by the scan they precede; they view the rules' devices.
  std::multimap<int64_t, DeviceWrite> planned;
  std::vector<char> ruleBefore;
  // Conditions are sampled on the fresh state, so one already true at the start is not a rise
  // after scan 1.
  for (const PlantRule& rule : testCase.Rules) ruleBefore.push_back(rule.When.Evaluate(m));
  std::vector<WithinState> within(testCase.Expectations.size());
  for (size_t i = 0; i < within.size(); ++i) {
    const Expectation& expect = testCase.Expectations[i];
    if (expect.What == Expectation::Kind::Within)
      within[i].TriggerBefore = expect.Trigger.Evaluate(m);
  }

  CaseOutcome outcome;
  std::vector<DeviceWrite> writes;
  int64_t lastScan = testCase.Scans;
  for (int64_t scan = 1; scan <= lastScan; ++scan) {
    writes.clear();
    for (; nextInput < inputs.size() && inputs[nextInput].Scan == scan; ++nextInput) {
      const TestInput& input = inputs[nextInput];
      switch (input.What) {
        case TestInput::Kind::Set:
          writes.push_back({input.Device, input.Value});
          break;
        case TestInput::Kind::Hold:
          holds.Hold(input.Device, input.Value != 0);
          break;
        case TestInput::Kind::Release:
          holds.Release(input.Device);
          break;
        case TestInput::Kind::ReleaseAll:
          holds.ReleaseAll();
          break;
      }
    }
    // Writes planned for this scan join the list after the scan's inputs and are then erased, so
    // each planned write is applied once.
    const auto [first, last] = planned.equal_range(scan);
    for (auto it = first; it != last; ++it) writes.push_back(it->second);
    ApplyScanInputs(m, holds, writes);
    planned.erase(first, last);

    RunScan(m);
    outcome.ScansRun = scan;
    if (observe) observe(scan, m);

    for (size_t i = 0; i < testCase.Rules.size(); ++i) {
      const PlantRule& rule = testCase.Rules[i];
      const bool now = rule.When.Evaluate(m);
      if (now && !ruleBefore[i])
        planned.emplace(scan + rule.After, DeviceWrite{rule.Device, rule.Value});
      ruleBefore[i] = now;
    }

    // Stops at the first failure, so once the case has failed no expectation is checked again,
    // even during the scans run after it.
    for (size_t i = 0; outcome.Passed && i < testCase.Expectations.size(); ++i) {
      const Expectation& expect = testCase.Expectations[i];
      bool failed = false;
      bool expected = true;
      switch (expect.What) {
        case Expectation::Kind::At:
        case Expectation::Kind::Range:
          // Outside From..To the condition is not evaluated at all.
          failed = scan >= expect.From && scan <= expect.To && !expect.Condition.Evaluate(m);
          break;
        case Expectation::Kind::Always:
          failed = !expect.Condition.Evaluate(m);
          break;
        case Expectation::Kind::Never:
          expected = false;
          failed = expect.Condition.Evaluate(m);
          break;
        case Expectation::Kind::Within: {
          WithinState& state = within[i];
          const bool trigger = expect.Trigger.Evaluate(m);
          // A rise opens a wait only when none is pending, so a second rise during a wait is
          // folded into the earliest one.
          if (trigger && !state.TriggerBefore && state.Pending == 0) state.Pending = scan;
          state.TriggerBefore = trigger;
          if (state.Pending == 0) break;
          // The condition is checked on the trigger's own scan too. Example: trigger rises after
          // scan 4 with Scans 2, so the condition must hold after scan 4, 5 or 6, and is reported
          // failed after 6. With Scans 0 it must hold on scan 4 itself.
          if (expect.Condition.Evaluate(m)) {
            state.Pending = 0;
          } else if (state.Pending + expect.Scans == scan) {
            failed = true;
          }
          break;
        }
      }
      if (failed) {
        outcome.Passed = false;
        outcome.FailScan = scan;
        outcome.FailLine = expect.Line;
        outcome.Message = expect.What == Expectation::Kind::Within
                              ? LateFailure(expect, within[i].Pending, scan, m)
                              : Failure(expect, scan, expected, m);
      }
    }
    // Only on the failing scan itself is the end moved, to the failure plus the margin but never
    // past the case's own length; a negative margin counts as 0. Example: fail at 40, margin 20,
    // Scans 100 gives a last scan of 60.
    if (!outcome.Passed && outcome.FailScan == scan)
      lastScan = std::min(lastScan, scan + std::max<int64_t>(scansAfterFailure, 0));
  }
  return outcome;
}

}  // namespace tavrin
