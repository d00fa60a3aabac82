#include "cli/sample_printer.h"

#include <algorithm>
#include <ostream>

#include "model/text.h"
#include "sim/sim_memory.h"

namespace tavrin::cli {
namespace {

bool HasElapsed(const std::u16string& device) { return device[0] == u'T' || device[0] == u'C'; }

}  // namespace

SamplePrinter::SamplePrinter(std::ostream& out, SampleFormat format,
                             std::vector<std::u16string> devices, int64_t lastScan)
    : out_(out), format_(format), devices_(std::move(devices)) {
  columns_.push_back("scan");
  widths_.push_back(std::max<size_t>(4, std::to_string(lastScan).size()));
  for (const std::u16string& device : devices_) {
    columns_.push_back(ToUtf8(device));
    widths_.push_back(4);
    if (HasElapsed(device)) {
      columns_.push_back(ToUtf8(device) + ".elapsed");
      widths_.push_back(columns_.back().size());
    }
  }
}

void SamplePrinter::Begin() {
  if (format_ == SampleFormat::Json) {
    out_ << "[";
    return;
  }
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (format_ == SampleFormat::Csv) {
      out_ << (i ? "," : "") << columns_[i];
    } else {
      out_ << (i ? " " : "") << std::string(widths_[i] - columns_[i].size(), ' ') << columns_[i];
    }
  }
  out_ << '\n';
}

void SamplePrinter::Sample(int64_t scan, const SimMemory& memory) {
  std::vector<std::string> values;
  values.reserve(columns_.size());
  values.push_back(std::to_string(scan));
  for (const std::u16string& device : devices_) {
    values.push_back(ShowDevice(memory, device) ? "1" : "0");
    if (HasElapsed(device)) values.push_back(std::to_string(ReadElapsed(memory, device)));
  }
  if (format_ == SampleFormat::Json) {
    out_ << (first_ ? "\n" : ",\n") << "{";
    for (size_t i = 0; i < columns_.size(); ++i)
      out_ << (i ? ", " : "") << '"' << columns_[i] << "\": " << values[i];
    out_ << "}";
    first_ = false;
    return;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    if (format_ == SampleFormat::Csv) {
      out_ << (i ? "," : "") << values[i];
    } else {
      const size_t pad = widths_[i] > values[i].size() ? widths_[i] - values[i].size() : 0;
      out_ << (i ? " " : "") << std::string(pad, ' ') << values[i];
    }
  }
  out_ << '\n';
}

void SamplePrinter::End() {
  if (format_ == SampleFormat::Json) out_ << (first_ ? "]\n" : "\n]\n");
}

}  // namespace tavrin::cli
