// The VCD writer's fuzzed entry: device names of any text, and the dumps read back.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/native_path.h"
#include "base/safe_replace.h"
#include "base/text.h"
#include "base/text_file.h"
#include "fuzz_entries.h"
#include "fuzz_support.h"
#include "model/io_number.h"
#include "sim/sim_memory.h"
#include "sim/timing_record.h"
#include "sim/vcd_writer.h"
#include "vcd_reader.h"

namespace tavrin::fuzz {
namespace {

// This caps how many names are taken from the first line.
constexpr size_t kMaxNames = 12;
// More steps than the record holds scans, so that its ring turns over.
constexpr size_t kMaxSteps = 2600;

SimMemory& Memory() {
  // One SimMemory is allocated once and reused for every input; ClearAreas resets it at the start
  // of each run.
  static const std::unique_ptr<SimMemory> memory = std::make_unique<SimMemory>();
  return *memory;
}

void ClearAreas(SimMemory& memory) {
  // These areas are reset so that one input's device states, elapsed values and shown specials do
  // not carry into the next input.
  memory.MRelay = {};
  memory.SRelay = {};
  memory.TCoil = {};
  memory.CCoil = {};
  memory.TElapsed = {};
  memory.CElapsed = {};
  memory.CPrevIn = {};
  memory.CClear = {};
  memory.SpecialShown = {};
}

// The names of the first line, each once: an I/O number in its normal form, any
// other text as it is (the writer takes whatever it is given).
std::vector<std::u16string> DeviceNames(std::string_view line) {
  std::vector<std::u16string> names;
  size_t start = 0;
  // The <= lets an empty last field count, so "M000," gives "M000" and an empty name, and an empty
  // line gives one empty name; the list is therefore never empty, which the % devices.size() in
  // the script relies on.
  while (start <= line.size() && names.size() < kMaxNames) {
    const size_t comma = std::min(line.find(',', start), line.size());
    const std::u16string raw = DecodeCp932(line.substr(start, comma - start));
    const std::u16string normal = ValidateIo(raw);
    // When ValidateIo gives an empty result the raw text is used, so any text at all can reach the
    // writer as a device name.
    const std::u16string& name = normal.empty() ? raw : normal;
    // Two fields that come to the same name keep only the first, so each signal is declared once.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    start = comma + 1;
  }
  return names;
}

// A negative value is shown as "x", the value a dump gives a signal with no known value.
std::string ValueText(int value) { return value < 0 ? "x" : std::to_string(value); }

std::string ReadBack(const std::string& path, const char* what) {
  std::string bytes;
  if (!ReadFileBytes(PathText(path), bytes)) Broken("a finished dump is in place", what);
  return bytes;
}

// The declarations of |dump| are |signals|, in order, a reference name for each
// that is the device's own when it is an I/O number.
void CheckDeclarations(const VcdDump& dump, const std::vector<VcdSignal>& signals,
                       const char* what) {
  if (dump.Vars.size() != signals.size()) Broken("a dump declares each signal", what);
  for (size_t i = 0; i < signals.size(); ++i) {
    const VcdVar& var = dump.Vars[i];
    const VcdSignal& signal = signals[i];
    // Elapsed signals must be declared as 16-bit reg and every other signal as a 1-bit wire.
    if (var.Type != (signal.Elapsed ? "reg" : "wire") || var.Size != (signal.Elapsed ? 16 : 1))
      Broken("a dump declares each signal with its kind and width", what);
    // Only devices that are valid I/O numbers have their reference name checked; for other text,
    // any name the writer chooses is accepted.
    if (!ValidateIo(signal.Device).empty() &&
        var.Ref != ToUtf8(signal.Device) + (signal.Elapsed ? "_elapsed" : ""))
      Broken("a device's signal is named after it", var.Ref);
  }
}

}  // namespace

void ValueChangeDump(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first line names the devices, and each byte after it is one step of the script.
  const size_t newline = std::min(text.find('\n'), text.size());
  const std::vector<std::u16string> devices = DeviceNames(text.substr(0, newline));
  const std::string_view script = text.substr(std::min(newline + 1, text.size()));

  SimMemory& memory = Memory();
  ClearAreas(memory);
  const std::vector<VcdSignal> signals = VcdSignalsOf(devices);
  const std::string livePath = ScratchFolder() + "/live.vcd";
  VcdWriter writer;
  if (!writer.Open(PathText(livePath), signals)) Broken("a dump opens in the scratch folder");
  TimingRecord record;
  record.Start(devices, memory);

  std::vector<int64_t> times;
  std::vector<std::vector<int>> sampled;
  // Each sample writes the same scan to both the dump and the record, and keeps the expected
  // values for the checks that follow.
  auto sample = [&](int64_t scan) {
    writer.Sample(scan, memory);
    record.Sample(scan, memory);
    times.push_back(scan);
    std::vector<int> values;
    for (const VcdSignal& signal : signals) values.push_back(SignalValue(memory, signal));
    sampled.push_back(std::move(values));
  };
  int64_t scan = 0;
  // Scan 0 is sampled before any step runs, so times always holds at least one entry.
  sample(scan);
  for (size_t i = 0; i < script.size() && i < kMaxSteps; ++i) {
    const auto op = static_cast<uint8_t>(script[i]);
    // The low 3 bits of a step choose the operation, and the high 5 bits (0 to 31) choose the
    // device modulo the device count, or a count; for example 0x0A is operation 2 on device 1 %
    // devices.size().
    const std::u16string& device = devices[(op >> 3) % devices.size()];
    switch (op & 7) {
      case 0:
      case 1:
        // Operations 0 and 1 both toggle the device, so toggling takes two of the eight codes.
        WriteDevice(memory, device, !ReadDevice(memory, device));
        break;
      case 2: {
        int value = 0;
        // Up to two following bytes are read big-endian as the elapsed value (0 to 65535) and used
        // up, so they never run as steps; at the end of the script fewer bytes are taken.
        for (int k = 0; k < 2 && i + 1 < script.size(); ++k)
          value = value << 8 | static_cast<uint8_t>(script[++i]);
        WriteElapsed(memory, device, value);
        break;
      }
      case 3:
        sample(++scan);
        break;
      case 4:  // a gap: the record starts its history afresh
        // The scan jumps by 2 to 33, leaving at least one scan unsampled.
        scan += 2 + (op >> 3);
        sample(scan);
        break;
      case 5: {  // the monitor's devices change
        std::vector<std::u16string> chosen;
        for (size_t k = 0; k < devices.size(); ++k)
          if ((op >> (3 + k % 5)) & 1) chosen.push_back(devices[k]);
        record.Select(chosen);
        record.FillLast(memory);
        break;
      }
      case 6:
        // Each such step flips one shown special, chosen by the high bits modulo
        // kSpecialShownCount.
        memory.SpecialShown[(op >> 3) % kSpecialShownCount] ^= true;
        break;
      default:
        // Samples 1 to 32 consecutive scans, depending on the high bits.
        for (int k = 0; k <= (op >> 3); ++k) sample(++scan);
        break;
    }
  }
  // The dump is finished at the last scan reached, which may be 0 when the script has no sampling
  // step.
  if (!writer.Finish(scan)) Broken("a dump is finished and put in place");

  VcdDump dump;
  std::string why;
  if (!ReadVcd(ReadBack(livePath, "live"), dump, why)) Broken("a live dump reads back", why);
  CheckDeclarations(dump, signals, "live");
  // Every scan that was sampled, and every signal in it, must read back as the value seen at the
  // time it was sampled.
  for (size_t k = 0; k < times.size(); ++k)
    for (size_t s = 0; s < signals.size(); ++s)
      if (dump.ValueAt(s, times[k]) != ValueText(sampled[k][s]))
        Broken("a live dump shows each signal as sampled",
               "scan " + std::to_string(times[k]) + " signal " + std::to_string(s));

  // An empty record has nothing to save, so no second dump is checked.
  if (record.Empty()) return;
  const std::string recordedPath = ScratchFolder() + "/recorded.vcd";
  if (!record.SaveVcd(PathText(recordedPath))) Broken("a held record is saved");
  if (!ReadVcd(ReadBack(recordedPath, "recorded"), dump, why))
    Broken("a saved record reads back", why);
  CheckDeclarations(dump, record.Signals(), "recorded");
  // Every scan from the record's first to its last is compared, including the ones between
  // samples.
  for (int64_t t = record.FirstScan(); t <= record.LastScan(); ++t)
    for (size_t s = 0; s < record.Signals().size(); ++s)
      if (dump.ValueAt(s, t) != ValueText(record.ValueAt(s, t)))
        Broken("a saved record shows each signal as held",
               "scan " + std::to_string(t) + " signal " + std::to_string(s) + ": " +
                   dump.ValueAt(s, t) + " for " + ValueText(record.ValueAt(s, t)));
}

}  // namespace tavrin::fuzz
