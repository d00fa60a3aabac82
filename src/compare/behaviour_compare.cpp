/*
 * Runs two instruction lists on identical inputs and finds the first scan after which a coil
 * device differs between them. PairRuns prepares both sides: with a test file, one TestRunner per
 * side plays each case with its expectations removed; otherwise each side gets its own SimMemory,
 * fed the same seeded random relay values. For each run, the first program plays to the end into a
 * RunLog, which stores only the bits that flip at each scan. The second program then runs, and
 * after every scan it is compared with the log replayed to that same scan. WriteBehaviourDump
 * repeats this for one run and samples both sides into a VCD file.
 */
#include "compare/behaviour_compare.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include "base/text.h"
#include "cases/test_file.h"
#include "cases/test_runner.h"
#include "compiler/instruction_list.h"
#include "model/io_number.h"
#include "sim/hold_list.h"
#include "sim/input_relays.h"
#include "sim/scan_inputs.h"
#include "sim/vcd_writer.h"

namespace tavrin {
namespace {

// Appends only when absent, so the list keeps the order in which devices were first met.
void AddOnce(std::vector<std::u16string>& devices, const std::u16string& device) {
  if (std::find(devices.begin(), devices.end(), device) == devices.end()) devices.push_back(device);
}

// Union of both sides' coil devices, each once, sorted so that the order, and so which differing
// device is reported first, does not depend on which side named it.
std::vector<std::u16string> ComparedDevices(const BehaviourSide& a, const BehaviourSide& b) {
  std::vector<std::u16string> devices = CoilDevices(a.List, a.Count);
  for (const std::u16string& device : CoilDevices(b.List, b.Count)) AddOnce(devices, device);
  std::sort(devices.begin(), devices.end());
  return devices;
}

// A case as the comparison runs it: its inputs and plant rules, all its scans.
TestCase WithoutExpectations(const TestCase& testCase) {
  TestCase run = testCase;
  run.Expectations.clear();
  return run;
}

// The two programs, each ready to run again and again on the inputs of one run:
// the random run, or one case of the test file.
class PairRuns {
 public:
  // With a test file only the runners are made and inputs_ stays empty; otherwise the inputs are
  // those of both programs together, so both sides drive the same relays.
  PairRuns(const BehaviourSide& a, const BehaviourSide& b, const BehaviourOptions& options)
      : options_(options) {
    if (options.Tests) {
      for (const BehaviourSide* side : {&a, &b})
        runners_.push_back(std::make_unique<TestRunner>(side->List, side->Count, options.Engine));
      return;
    }
    inputs_ = RandomInputRelays(a, b);
    for (const BehaviourSide* side : {&a, &b}) {
      auto memory = std::make_unique<SimMemory>();
      memory->SimProgram = side->List;
      // Clamped to 0..List.Count(), so a Count of 500 on a 320-line list runs 320 lines and a
      // negative Count runs none.
      memory->SimLineCount =
          static_cast<int16_t>(std::clamp(side->Count, 0, int{side->List.Count()}));
      memory->Engine = options.Engine;
      InitSim(*memory);
      memories_.push_back(std::move(memory));
    }
  }

  // One run per case of the test file, or the single random run.
  size_t Count() const { return options_.Tests ? options_.Tests->Cases.size() : 1; }
  const std::vector<std::u16string>& Inputs() const { return inputs_; }

  std::u16string Name(size_t run) const {
    return options_.Tests ? options_.Tests->Cases[run].Name : std::u16string();
  }

  // The devices a run puts values into.
  std::vector<std::u16string> InputDevices(size_t run) const {
    // For a case, the devices of every input that names one and of every plant rule, each once,
    // inputs first.
    if (!options_.Tests) return inputs_;
    std::vector<std::u16string> devices;
    const TestCase& testCase = options_.Tests->Cases[run];
    for (const TestInput& input : testCase.Inputs)
      if (!input.Device.empty()) AddOnce(devices, input.Device);
    for (const PlantRule& rule : testCase.Rules) AddOnce(devices, rule.Device);
    return devices;
  }

  // Runs program |side| (0 or 1) through run |run|, showing |observe| the memory
  // at its start (scan 0) and after each scan.
  void Run(size_t side, size_t run, const CaseObserver& observe) {
    if (options_.Tests) {
      runners_[side]->Run(WithoutExpectations(options_.Tests->Cases[run]), observe);
      return;
    }
    SimMemory& m = *memories_[side];
    // Reset before each run, and a new RandomInputs seeded with options_.Seed, so both sides
    // receive the same input sequence from the same starting state.
    StartFreshRun(m);
    observe(0, m);
    RandomInputs random(inputs_.size(), options_.Seed);
    // last starts all false, so scan 1 writes only inputs drawn true; later scans write only
    // inputs whose value changed since the previous scan.
    std::vector<bool> last(inputs_.size(), false);
    const HoldList noHolds;
    std::vector<DeviceWrite> writes;
    for (int64_t scan = 1; scan <= options_.Scans; ++scan) {
      const std::vector<bool>& values = random.Next();
      writes.clear();
      for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == last[i]) continue;
        writes.push_back({inputs_[i], values[i] ? 1 : 0});
        last[i] = values[i];
      }
      ApplyScanInputs(m, noHolds, writes);
      RunScan(m);
      observe(scan, m);
    }
  }

 private:
  const BehaviourOptions& options_;
  std::vector<std::unique_ptr<TestRunner>> runners_;
  std::vector<std::unique_ptr<SimMemory>> memories_;
  std::vector<std::u16string> inputs_;
};

// The watched bits of one run, kept as the bits that flip at each scan: a run is
// long, and most bits hold most of the time.
class RunLog {
 public:
  explicit RunLog(std::vector<SimValueRef> places) : places_(std::move(places)) {}

  // Scan 0 must come first: it stores every bit's start value. Each later scan appends the indices
  // of the bits that changed, then the running flip count, so scanEnds_[k] is where scan k+1's
  // flips end. For example, bit 2 flipping at scan 1 and bits 0 and 2 at scan 3 give flips_
  // {2,0,2} and scanEnds_ {1,1,3}.
  void Record(int64_t scan, const SimMemory& memory) {
    if (scan == 0) {
      for (const SimValueRef& place : places_) start_.push_back(place.Read(memory) != 0);
      now_ = start_;
      return;
    }
    for (size_t i = 0; i < places_.size(); ++i) {
      const bool value = places_[i].Read(memory) != 0;
      if (value != now_[i]) {
        flips_.push_back(static_cast<uint32_t>(i));
        now_[i] = value;
      }
    }
    scanEnds_.push_back(flips_.size());
  }

  // Replaying: the values at the start, then each scan's in turn.
  void Rewind() {
    now_ = start_;
    next_ = 0;
  }
  // Applies every recorded flip not yet replayed up to |scan|, so after Rewind the scans must come
  // in ascending order. Scan 0, or a scan past those recorded, applies nothing and leaves the last
  // state.
  const std::vector<bool>& Advance(int64_t scan) {
    if (scan >= 1 && static_cast<size_t>(scan) <= scanEnds_.size()) {
      for (size_t end = scanEnds_[static_cast<size_t>(scan - 1)]; next_ < end; ++next_)
        now_[flips_[next_]] = !now_[flips_[next_]];
    }
    return now_;
  }

 private:
  std::vector<SimValueRef> places_;
  std::vector<bool> start_, now_;
  std::vector<uint32_t> flips_;
  std::vector<size_t> scanEnds_;
  size_t next_ = 0;
};

// Each device is resolved once against a static default SimMemory, and the same references are
// later read from the memory of every run.
std::vector<SimValueRef> PlacesOf(const std::vector<std::u16string>& devices) {
  static const SimMemory kAnyRecord;
  std::vector<SimValueRef> places;
  for (const std::u16string& device : devices) places.push_back(ResolveShown(kAnyRecord, device));
  return places;
}

}  // namespace

// All inputs start false.
RandomInputs::RandomInputs(size_t inputs, uint32_t seed) : random_(seed), values_(inputs, false) {}

// For each input, in order, one draw gives a 1-in-4 chance of a new value and a second draw's low
// bit gives that value. A flip therefore happens with chance 1/8, and the sequence depends on the
// input count as well as the seed.
const std::vector<bool>& RandomInputs::Next() {
  for (size_t i = 0; i < values_.size(); ++i)
    if (random_() % 4 == 0) values_[i] = (random_() & 1) != 0;
  return values_;
}

std::vector<std::u16string> RandomInputRelays(const BehaviourSide& a, const BehaviourSide& b) {
  RelayUse use;
  // Both programs go into one RelayUse, so a relay that either program writes is excluded from the
  // inputs of both.
  for (const BehaviourSide* side : {&a, &b}) use.AddProgram(side->List, side->Count);
  return use.Inputs();
}

BehaviourResult CompareBehaviour(const BehaviourSide& a, const BehaviourSide& b,
                                 const BehaviourOptions& options) {
  BehaviourResult result;
  result.Devices = ComparedDevices(a, b);
  PairRuns runs(a, b, options);
  result.FromTests = options.Tests != nullptr;
  if (!options.Tests) result.Inputs = runs.Inputs();
  const std::vector<SimValueRef> places = PlacesOf(result.Devices);
  // The loop ends at the first run that differs; later cases are not run.
  for (size_t run = 0; run < runs.Count() && !result.First; ++run) {
    RunLog first(places);
    // Run plays a whole run before it returns, so the first program is recorded completely and
    // then replayed scan by scan beside the second.
    runs.Run(0, run, [&first](int64_t scan, const SimMemory& m) { first.Record(scan, m); });
    first.Rewind();
    int64_t scans = 0;
    // The run cannot be stopped from inside the callback. Once a difference is found, later scans
    // only advance the log, and scan 0 is never compared.
    runs.Run(1, run, [&](int64_t scan, const SimMemory& m) {
      const std::vector<bool>& old = first.Advance(scan);
      scans = scan;
      if (scan == 0 || result.First) return;
      for (size_t i = 0; i < places.size(); ++i) {
        const int value = places[i].Read(m) != 0;
        if (value != static_cast<int>(old[i])) {
          result.First = BehaviourDifference{
              run, runs.Name(run), scan, result.Devices[i], old[i] ? 1 : 0, value};
          return;
        }
      }
    });
    // A differing run counts scans only up to the difference: a first case of 1000 scans, then a
    // difference at scan 7 of the second, gives Scans 1007 and Runs 2.
    result.Scans += result.First ? result.First->Scan : scans;
    ++result.Runs;
  }
  return result;
}

bool WriteBehaviourDump(const std::u16string& path, const BehaviourSide& a, const BehaviourSide& b,
                        const BehaviourOptions& options, const BehaviourResult& result) {
  // A new PairRuns with the same seed or case reproduces the runs that CompareBehaviour saw.
  PairRuns runs(a, b, options);
  const size_t run = result.First ? result.First->Run : 0;
  std::vector<std::u16string> devices = result.Devices;
  // The run's input devices are appended after the compared devices, so the dump also shows what
  // drove the run.
  if (run < runs.Count())
    for (const std::u16string& device : runs.InputDevices(run)) AddOnce(devices, device);
  std::vector<VcdSignal> signals;
  // All devices under "a", then all under "b": value i belongs to the first program and
  // places.size()+i to the second.
  for (const char* scope : {"a", "b"})
    for (const std::u16string& device : devices) signals.push_back({device, false, scope});
  VcdWriter vcd;
  if (!vcd.Open(path, signals)) return false;
  if (run >= runs.Count()) return vcd.Finish(0);  // a test file without cases

  const std::vector<SimValueRef> places = PlacesOf(devices);
  // With a difference at scan 7, scans 0 to 17 are sampled; with no difference, the whole run is
  // sampled.
  const int64_t end =
      result.First ? result.First->Scan + kDumpScansAfter : std::numeric_limits<int64_t>::max();
  RunLog first(places);
  runs.Run(0, run, [&first](int64_t scan, const SimMemory& m) { first.Record(scan, m); });
  first.Rewind();
  std::vector<int> values(signals.size());
  int64_t last = 0;
  runs.Run(1, run, [&](int64_t scan, const SimMemory& m) {
    const std::vector<bool>& old = first.Advance(scan);
    // The log advances before this return, so the replay stays in step even for scans that are not
    // sampled.
    if (scan > end || vcd.Failed()) return;
    for (size_t i = 0; i < places.size(); ++i) {
      values[i] = old[i] ? 1 : 0;
      values[places.size() + i] = places[i].Read(m) != 0;
    }
    vcd.Sample(scan, values);
    last = scan;
  });
  return !vcd.Failed() && vcd.Finish(last);
}

// A difference names the case only when the runs came from a test file; a summary counts cases for
// a test file, or input relays for the random run.
std::u16string BehaviourReport(const BehaviourResult& result) {
  if (const auto& d = result.First) {
    const std::u16string where = result.FromTests ? u"ｹｰｽ " + d->CaseName + u": " : u"";
    return where + u"ｽｷｬﾝ " + NumberText(d->Scan) + u" で " + d->Device + u" が違います (A: " +
           NumberText(d->OldValue) + u"、B: " + NumberText(d->NewValue) + u")";
  }
  std::u16string text = u"動作の違いはありません (";
  if (result.FromTests) text += NumberText(static_cast<long long>(result.Runs)) + u" ｹｰｽ、";
  text += NumberText(result.Scans) + u" ｽｷｬﾝ、ｺｲﾙ " +
          NumberText(static_cast<long long>(result.Devices.size()));
  if (!result.FromTests)
    text += u"、入力 " + NumberText(static_cast<long long>(result.Inputs.size()));
  return text + u")";
}

}  // namespace tavrin
