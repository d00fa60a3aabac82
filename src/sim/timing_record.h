#pragma once
// The recorded run behind the timing chart: the traced devices' values over the
// last 1000 scans, fed after every scan, read back per scan for drawing and the
// cursor, and written out as a Value Change Dump by the command-line tool's writer.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/scan_span.h"
#include "sim/vcd_writer.h"

namespace tavrin {

struct SimMemory;
class UserPort;

constexpr char16_t kVcdDialogTitleSuffix[] = u" [ ﾀｲﾐﾝｸﾞﾁｬｰﾄをVCD形式で保存 ]";
constexpr char16_t kVcdFileFilter[] = u"VCDﾌｧｲﾙ(*.vcd)|*.vcd|すべてのﾌｧｲﾙ(*.*)|*.*";
/// Shown (information icon) when there is nothing to save.
constexpr char16_t kMsgNoRecordedRun[] = u"記録されたスキャンはありません。";
/// Shown (warning icon) when the dump cannot be written.
constexpr char16_t kMsgVcdWriteFailed[] = u"VCDﾌｧｲﾙの保存中に異常が発生しました。";

/// Scans a record holds; older ones drop out.
constexpr int kTimingScans = 1000;
/// The value of a signal at a scan before it was traced.
constexpr int kUnknownValue = -1;

class TimingRecord {
 public:
  /// A new run: forgets everything, traces |devices| (bits, and elapsed values of
  /// timers and counters) and records |memory| as InitSim left it, at scan 0.
  void Start(const std::vector<std::u16string>& devices, const SimMemory& memory);

  /// Traces |devices| from now on. A signal traced before keeps its history; a new
  /// one has none before the next scan.
  void Select(const std::vector<std::u16string>& devices);

  /// Signals that have no value at the last scan held take theirs from |memory|,
  /// which still stands as that scan left it (a device traced while paused).
  void FillLast(const SimMemory& memory);

  /// Records |memory| after scan |scan|. A scan that does not follow the last one
  /// recorded starts the history afresh.
  void Sample(int64_t scan, const SimMemory& memory);

  /// Forgets the scans after |scan|: a run going on from an earlier scan records
  /// them again.
  void DropAfter(int64_t scan);

  const std::vector<std::u16string>& Devices() const { return devices_; }
  const std::vector<VcdSignal>& Signals() const { return signals_; }
  bool Empty() const { return span_.Empty(); }
  /// The first and last scan held (equal and 0 right after Start; meaningless when Empty).
  int64_t FirstScan() const { return span_.First(); }
  int64_t LastScan() const { return span_.Last; }

  /// Signal |signal|'s value after scan |scan|: 0 or 1 for a bit, the elapsed value
  /// for an elapsed signal, kUnknownValue when not held.
  int ValueAt(size_t signal, int64_t scan) const;

  /// Writes the held scans as a dump (time = scan number, ending at the last scan).
  /// False when nothing is held or the file cannot be written.
  bool SaveVcd(const std::u16string& path) const;

 private:
  size_t SlotOf(int64_t scan) const { return static_cast<size_t>(scan % kTimingScans); }

  std::vector<std::u16string> devices_;
  std::vector<VcdSignal> signals_;
  std::vector<std::vector<int32_t>> values_;  // per signal, a ring indexed by scan % kTimingScans
  ScanSpan span_;
};

/// The chart's save command: asks for a file (offering the program's name with
/// .vcd) and writes the record there. Says so when nothing is recorded or the file
/// cannot be written. True when a file was written.
bool SaveRecordedRun(const TimingRecord& record, const std::u16string& programPath, UserPort& port);

/// The text of |value| as the chart's cursor shows it: "1"/"0" for a bit, the
/// decimal value for an elapsed signal, "-" when unknown.
std::u16string TimingValueText(int value, bool elapsed);

/// The name of a trace: the device, or the device and "経過値" for its elapsed value.
std::u16string TimingSignalName(const VcdSignal& signal);

}  // namespace tavrin
