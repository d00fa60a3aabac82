/*
 * Records the traced signals' values in one ring of kTimingScans entries per signal, all indexed
 * by scan modulo kTimingScans, with a ScanSpan saying which scans the rings hold. Start resets the
 * record and samples scan 0, and Sample runs after each scan. DropAfter trims the span when a run
 * resumes from an earlier scan. ValueAt and SaveVcd read the held range back.
 */
#include "sim/timing_record.h"

#include <algorithm>

#include "base/app_info.h"
#include "base/save_name.h"
#include "base/text.h"
#include "base/user_port.h"
#include "model/io_number.h"

namespace tavrin {

void TimingRecord::Start(const std::vector<std::u16string>& devices, const SimMemory& memory) {
  devices_.clear();
  signals_.clear();
  values_.clear();
  span_.Clear();
  Select(devices);
  Sample(0, memory);
}

void TimingRecord::Select(const std::vector<std::u16string>& devices) {
  // Reselecting the same devices leaves every ring untouched. Otherwise a signal that was already
  // traced carries its ring over, and a new signal starts as all unknown.
  if (devices == devices_) return;
  std::vector<VcdSignal> signals = VcdSignalsOf(devices);
  std::vector<std::vector<int32_t>> values(signals.size());
  for (size_t i = 0; i < signals.size(); ++i) {
    auto kept = std::find(signals_.begin(), signals_.end(), signals[i]);
    if (kept != signals_.end())
      values[i] = std::move(values_[static_cast<size_t>(kept - signals_.begin())]);
    else
      values[i].assign(kTimingScans, kUnknownValue);
  }
  devices_ = devices;
  signals_ = std::move(signals);
  values_ = std::move(values);
}

void TimingRecord::Sample(int64_t scan, const SimMemory& memory) {
  if (scan < 0) return;
  const bool held = !span_.Empty();
  // Take is false when the scan does not follow what is held. With something held, every ring is
  // wiped so stale scans never mix with the new history.
  if (!span_.Take(scan, kTimingScans) && held) {
    // A gap: what is held no longer runs on to this scan.
    for (std::vector<int32_t>& ring : values_) std::fill(ring.begin(), ring.end(), kUnknownValue);
  }
  const size_t slot = SlotOf(scan);
  for (size_t i = 0; i < signals_.size(); ++i) values_[i][slot] = SignalValue(memory, signals_[i]);
}

void TimingRecord::DropAfter(int64_t scan) { span_.DropAfter(scan); }

void TimingRecord::FillLast(const SimMemory& memory) {
  // Only unknown slots are filled, so a value already sampled at the last scan is never replaced
  // by the current memory.
  if (span_.Empty()) return;
  const size_t slot = SlotOf(span_.Last);
  for (size_t i = 0; i < signals_.size(); ++i)
    if (values_[i][slot] == kUnknownValue) values_[i][slot] = SignalValue(memory, signals_[i]);
}

int TimingRecord::ValueAt(size_t signal, int64_t scan) const {
  if (signal >= values_.size() || !span_.Holds(scan)) return kUnknownValue;
  return values_[signal][SlotOf(scan)];
}

bool TimingRecord::SaveVcd(const std::u16string& path) const {
  if (span_.Empty()) return false;
  VcdWriter writer;
  if (!writer.Open(path, signals_)) return false;
  std::vector<int> row(signals_.size());
  // Hands the writer every held scan in order; the writer itself leaves out values unchanged since
  // the previous row.
  for (int64_t scan = span_.First(); scan <= span_.Last; ++scan) {
    for (size_t i = 0; i < signals_.size(); ++i) row[i] = ValueAt(i, scan);
    writer.Sample(scan, row);
  }
  return writer.Finish(span_.Last);
}

bool SaveRecordedRun(const TimingRecord& record, const std::u16string& programPath,
                     UserPort& port) {
  if (record.Empty()) {
    port.inform(kMsgNoRecordedRun, Icon::Information);
    return false;
  }
  std::u16string name = FileNameOf(programPath);
  // Cuts the extension at the last dot, so "line.lad" becomes "line"; dot > 0 keeps a name such as
  // ".lad" whole.
  if (const size_t dot = name.rfind(u'.'); dot != std::u16string::npos && dot > 0) name.erase(dot);
  if (name.empty()) name = u"tavrin";
  const std::u16string path = port.chooseSavePath(std::u16string(kAppTitle) + kVcdDialogTitleSuffix,
                                                  kVcdFileFilter, name + u".vcd");
  if (path.empty()) return false;
  if (!record.SaveVcd(path)) {
    port.inform(kMsgVcdWriteFailed, Icon::Warning);
    return false;
  }
  return true;
}

std::u16string TimingValueText(int value, bool elapsed) {
  if (value == kUnknownValue) return u"-";
  if (!elapsed) return value ? u"1" : u"0";
  return NumberText(value);
}

std::u16string TimingSignalName(const VcdSignal& signal) {
  return signal.Elapsed ? signal.Device + u" 経過値" : signal.Device;
}

}  // namespace tavrin
