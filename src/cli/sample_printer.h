#pragma once
// Printing the watched devices after a scan, as a table, CSV or JSON. Each device
// is one column of its bit as the monitors show it (0 or 1); a timer or counter
// has a second column DEV.elapsed with its elapsed value.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tavrin {
struct SimMemory;
}

namespace tavrin::cli {

enum class SampleFormat { Table, Csv, Json };

class SamplePrinter {
 public:
  /// |lastScan| sizes the table's scan column.
  SamplePrinter(std::ostream& out, SampleFormat format, std::vector<std::u16string> devices,
                int64_t lastScan);

  void Begin();
  void Sample(int64_t scan, const SimMemory& memory);
  void End();

 private:
  std::ostream& out_;
  SampleFormat format_;
  std::vector<std::u16string> devices_;
  std::vector<std::string> columns_;  // "scan", then each device and DEV.elapsed
  std::vector<size_t> widths_;
  bool first_ = true;
};

}  // namespace tavrin::cli
