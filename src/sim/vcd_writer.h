#pragma once
// A Value Change Dump of watched devices, one time step per scan, for waveform
// viewers such as GTKWave: each device's bit as a 1-bit wire, and for timers and
// counters the elapsed value as a 16-bit register DEV_elapsed. The writer knows
// nothing of the simulator: callers hand it one value per signal at each step, so a
// live run and a recorded one write the same file.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/safe_replace.h"
#include "sim/sim_memory.h"

namespace tavrin {

class InstructionList;

/// One traced value: a device's bit, or (Elapsed) a timer's or counter's elapsed value.
/// Signals with a Scope (one token of printable ASCII) sit in a module of that name
/// inside the dump's own, so that two runs of one device can stand side by side.
struct VcdSignal {
  std::u16string Device;
  bool Elapsed = false;
  std::string Scope = {};

  bool operator==(const VcdSignal&) const = default;
};

/// The signals traced for |devices|: each device's bit, followed by its elapsed
/// value when it is a timer or counter.
std::vector<VcdSignal> VcdSignalsOf(const std::vector<std::u16string>& devices);

/// The devices the output instructions of lines 0..count-1 of |list| write (OUT,
/// OUTT, OUTC, SET, RES), each once in the order of its first appearance: what is
/// traced when the user names nothing.
std::vector<std::u16string> CoilDevices(const InstructionList& list, int count);

/// The value of |signal| in |memory|, as the monitors show it.
int SignalValue(const SimMemory& memory, const VcdSignal& signal);

class VcdWriter {
 public:
  /// Starts writing beside |path|; the file takes its place only in Finish().
  /// False when the file cannot be created. Each signal is named after its device,
  /// made one token of printable ASCII ('_' for any other byte and before a '$').
  bool Open(const std::u16string& path, std::vector<VcdSignal> traced);

  /// Time |time| (0 before the first scan, then the scan number) with one value per
  /// signal, in the order given to Open: writes the values that changed since the
  /// last sample (all of them at the first).
  void Sample(int64_t time, std::span<const int> values);

  /// Sample() with each signal's value read from |memory|. The signals are resolved
  /// into places in the record at the first call, and a step looks only at the
  /// places that changed, so a long run costs little more than its scans.
  void Sample(int64_t time, const SimMemory& memory);

  /// True once a write of the dump has failed: a run may stop there, as nothing
  /// more reaches the file.
  bool Failed() const { return file_.Failed(); }

  /// Ends the dump at time |endTime| (the last scan, so that a viewer shows the
  /// whole run), closes it and puts it in place. False when anything failed to write.
  bool Finish(int64_t endTime);

 private:
  struct Signal {
    VcdSignal Source;
    std::string Id;
    int Last = -1;  // -1: nothing written yet
    SimValueRef Place;
  };
  // Eight bytes of the record that hold watched values, as they were at the last
  // step, and the signals in them (Members[First] to Members[First + Count - 1]).
  struct Word {
    uint32_t Offset = 0;
    uint64_t Last = 0;
    uint32_t First = 0;
    uint32_t Count = 0;
  };

  void Resolve(const SimMemory& memory);
  void Write(int64_t time, bool first, Signal& signal, int value, bool& stamped);
  void Flush();

  FileReplacement file_;
  std::string buffer_;
  std::vector<Signal> signals_;
  std::vector<int> scratch_;
  std::vector<Word> words_;
  std::vector<uint32_t> members_;
  std::vector<uint32_t> changed_;
  bool resolved_ = false;
  bool synced_ = false;  // every word's Last matches its signals' Last
  bool open_ = false;
  bool first_ = true;
  int64_t lastTime_ = -1;
};

}  // namespace tavrin
