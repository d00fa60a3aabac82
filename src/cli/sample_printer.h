#pragma once
// Printing the watched devices after a scan, as a table, CSV or JSON. Each device
// is one column of its bit as the monitors show it (0 or 1); a timer or counter
// has a second column DEV.elapsed with its elapsed value.
//
// The devices are resolved once into places in the memory record, each row is
// formatted into one buffer, and the buffer goes out in large blocks: a run of
// millions of scans prints as fast as it scans.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "sim/sim_memory.h"

namespace tavrin::cli {

enum class SampleFormat { Table, Csv, Json };

class SamplePrinter {
 public:
  /// |lastScan| sizes the table's scan column; |layout| is any memory record (the
  /// devices are found at the same places in every record).
  SamplePrinter(std::ostream& out, SampleFormat format, const std::vector<std::u16string>& devices,
                int64_t lastScan, const SimMemory& layout);

  /// The heading (table, CSV) or the opening bracket (JSON).
  void Begin();
  /// One row of the devices as |memory| holds them after scan |scan|.
  void Sample(int64_t scan, const SimMemory& memory);
  /// The closing bracket (JSON), then everything still buffered. False when any
  /// write to the stream failed.
  bool End();
  /// True once a write to the stream has failed; nothing more is written then.
  bool Failed() const { return failed_; }

 private:
  struct Column {
    SimValueRef Value;
    std::string Prefix;  // CSV and JSON: what comes before the value
    uint32_t End = 0;    // table: where the right-aligned value ends in the row
  };

  char* Reserve(size_t bytes);
  void Append(const std::string& text);
  void Flush();

  std::ostream& out_;
  SampleFormat format_;
  std::vector<std::string> names_;  // "scan", then each device and DEV.elapsed
  std::vector<Column> columns_;     // each device and DEV.elapsed
  std::string row_;                 // table: a row of blanks with its separators
  uint32_t scanEnd_ = 0;            // table: where the scan number ends
  size_t longestRow_ = 0;
  std::vector<char> buffer_;
  size_t used_ = 0;
  bool first_ = true;
  bool failed_ = false;
};

}  // namespace tavrin::cli
