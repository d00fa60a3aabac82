#include "sim/vcd_writer.h"

#include <algorithm>

#include "compiler/instruction_list.h"
#include "model/app_info.h"
#include "model/io_number.h"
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

void AppendBinary(std::string& out, int value) {
  bool started = false;
  for (int bit = 15; bit >= 0; --bit) {
    const bool one = (value >> bit) & 1;
    if (one || started || bit == 0) {
      out += one ? '1' : '0';
      started = true;
    }
  }
}

constexpr size_t kFlushBytes = 1 << 16;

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

std::vector<std::u16string> CoilDevices(const InstructionList& list, int count) {
  std::vector<std::u16string> devices;
  count = std::min<int>(count, list.Count());
  for (int i = 0; i < count; ++i) {
    const int lineClass = ClassifyLine(list[i]);
    if (lineClass != kClassOut && lineClass != kClassOutT && lineClass != kClassOutC &&
        lineClass != kClassSet && lineClass != kClassRes)
      continue;
    const std::u16string device = ValidateIo(SecondWord(list[i]));
    if (!device.empty() && std::find(devices.begin(), devices.end(), device) == devices.end())
      devices.push_back(device);
  }
  return devices;
}

int SignalValue(const SimMemory& memory, const VcdSignal& signal) {
  return signal.Elapsed ? ReadElapsed(memory, signal.Device) : ShowDevice(memory, signal.Device);
}

bool VcdWriter::Open(const std::u16string& path, std::vector<VcdSignal> signals) {
  if (!file_.Open(path)) return false;
  open_ = true;
  for (VcdSignal& signal : signals)
    signals_.push_back({std::move(signal), IdCode(signals_.size())});
  buffer_ += "$version " + ToUtf8(kAppTitle) + " " + ToUtf8(VersionText()) + " $end\n" +
             "$comment one time step per scan $end\n"
             "$timescale 100 ms $end\n"
             "$scope module tavrin $end\n";
  for (const Signal& s : signals_) {
    if (s.Source.Elapsed)
      buffer_ += "$var reg 16 " + s.Id + ' ' + ToUtf8(s.Source.Device) + "_elapsed $end\n";
    else
      buffer_ += "$var wire 1 " + s.Id + ' ' + ToUtf8(s.Source.Device) + " $end\n";
  }
  buffer_ += "$upscope $end\n$enddefinitions $end\n";
  return true;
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
      buffer_ += '#';
      buffer_ += std::to_string(time);
      buffer_ += first ? "\n$dumpvars\n" : "\n";
      stamped = true;
      lastTime_ = time;
    }
    if (s.Source.Elapsed) {
      buffer_ += 'b';
      AppendBinary(buffer_, value);
      buffer_ += ' ';
    } else {
      buffer_ += value ? '1' : '0';
    }
    buffer_ += s.Id;
    buffer_ += '\n';
    s.Last = value;
  }
  if (first && stamped) buffer_ += "$end\n";
  if (buffer_.size() >= kFlushBytes) Flush();
}

void VcdWriter::Sample(int64_t time, const SimMemory& memory) {
  scratch_.resize(signals_.size());
  for (size_t i = 0; i < signals_.size(); ++i)
    scratch_[i] = SignalValue(memory, signals_[i].Source);
  Sample(time, scratch_);
}

void VcdWriter::Flush() {
  file_.Write(buffer_);
  buffer_.clear();
}

bool VcdWriter::Finish(int64_t endTime) {
  if (!open_) return false;
  open_ = false;
  if (endTime > lastTime_) buffer_ += '#' + std::to_string(endTime) + '\n';
  Flush();
  return file_.Commit();
}

}  // namespace tavrin
