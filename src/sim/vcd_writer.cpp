#include "sim/vcd_writer.h"

#include <cstdio>
#include <filesystem>

#include "model/app_info.h"
#include "model/text.h"
#include "sim/sim_memory.h"

namespace tavrin {
namespace {

// Identifier codes are made of the printable characters '!' to '~'.
std::string IdCode(size_t index) {
  std::string id;
  do {
    id += static_cast<char>('!' + index % 94);
    index /= 94;
  } while (index > 0);
  return id;
}

std::string Binary(int value) {
  std::string bits;
  for (int bit = 15; bit >= 0; --bit)
    if (!bits.empty() || (value >> bit) & 1 || bit == 0) bits += ((value >> bit) & 1) ? '1' : '0';
  return bits;
}

}  // namespace

std::vector<VcdSignal> VcdSignalsOf(const std::vector<std::u16string>& devices) {
  std::vector<VcdSignal> signals;
  for (const std::u16string& device : devices) {
    signals.push_back({device, false});
    if (!device.empty() && (device[0] == u'T' || device[0] == u'C'))
      signals.push_back({device, true});
  }
  return signals;
}

int SignalValue(const SimMemory& memory, const VcdSignal& signal) {
  return signal.Elapsed ? ReadElapsed(memory, signal.Device) : ShowDevice(memory, signal.Device);
}

bool VcdWriter::Open(const std::string& path, std::vector<VcdSignal> signals) {
  path_ = path;
  tempPath_ = path + ".tavrin-tmp";
  file_.open(tempPath_, std::ios::binary | std::ios::trunc);
  if (!file_) return false;
  open_ = true;
  for (VcdSignal& signal : signals)
    signals_.push_back({std::move(signal), IdCode(signals_.size())});
  file_ << "$version " << ToUtf8(kAppTitle) << " " << ToUtf8(VersionText()) << " $end\n"
        << "$comment one time step per scan $end\n"
        << "$timescale 100 ms $end\n"
        << "$scope module tavrin $end\n";
  for (const Signal& s : signals_) {
    if (s.Source.Elapsed)
      file_ << "$var reg 16 " << s.Id << ' ' << ToUtf8(s.Source.Device) << "_elapsed $end\n";
    else
      file_ << "$var wire 1 " << s.Id << ' ' << ToUtf8(s.Source.Device) << " $end\n";
  }
  file_ << "$upscope $end\n$enddefinitions $end\n";
  return static_cast<bool>(file_);
}

void VcdWriter::Sample(int64_t time, std::span<const int> values) {
  if (!open_) return;
  const bool first = first_;
  first_ = false;
  bool stamped = false;
  for (size_t i = 0; i < signals_.size() && i < values.size(); ++i) {
    Signal& s = signals_[i];
    const int value = values[i];
    if (value == s.Last) continue;
    if (!stamped) {
      file_ << '#' << time << '\n';
      if (first) file_ << "$dumpvars\n";
      stamped = true;
      lastTime_ = time;
    }
    if (s.Source.Elapsed)
      file_ << 'b' << Binary(value) << ' ' << s.Id << '\n';
    else
      file_ << value << s.Id << '\n';
    s.Last = value;
  }
  if (first && stamped) file_ << "$end\n";
}

void VcdWriter::Sample(int64_t time, const SimMemory& memory) {
  scratch_.resize(signals_.size());
  for (size_t i = 0; i < signals_.size(); ++i)
    scratch_[i] = SignalValue(memory, signals_[i].Source);
  Sample(time, scratch_);
}

bool VcdWriter::Finish(int64_t endTime) {
  if (!open_) return false;
  open_ = false;
  if (endTime > lastTime_) file_ << '#' << endTime << '\n';
  file_.flush();
  bool ok = static_cast<bool>(file_);
  file_.close();
  ok = ok && !file_.fail();
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(tempPath_, path_, ec);
    ok = !ec;
  }
  if (!ok) std::filesystem::remove(tempPath_, ec);
  return ok;
}

VcdWriter::~VcdWriter() {
  if (!open_) return;
  file_.close();
  std::error_code ec;
  std::filesystem::remove(tempPath_, ec);
}

}  // namespace tavrin
