/*
 * Formats one row per sampled scan of the watched devices into a byte buffer and writes that
 * buffer to the stream in large blocks. The constructor resolves each device once into a column,
 * with a second column for a T or C device's elapsed value. It also precomputes the layout: a
 * blank template row with fixed right edges for the table, or each column's prefix and an upper
 * bound on a row's length for CSV and JSON. Begin writes the heading or the opening bracket,
 * Sample writes each row straight into the buffer, and End closes the JSON and flushes. After the
 * first failed stream write, failed_ makes every later write a no-op.
 */
#include "cli/sample_printer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ostream>

#include "base/text.h"
#include "cli/json_layout.h"

namespace tavrin::cli {
namespace {

// The buffer is flushed whenever the next row would not fit in the remaining space.
constexpr size_t kBlockBytes = size_t{1} << 20;
constexpr size_t kNumberBytes = 20;  // the longest decimal int64_t

// Only the first character is read, so |device| must not be empty.
bool HasElapsed(const std::u16string& device) { return device[0] == u'T' || device[0] == u'C'; }

// The width of a value's decimal text, counting a minus sign: 123456 gives 6.
size_t Digits(int64_t value) { return std::to_string(value).size(); }

// Writes |value| so that its last digit stands just before |end|.
void WriteBackward(char* end, uint64_t value) {
  // The do-while writes "0" for zero. For 305 it writes 5, then 0, then 3, each to the left of the
  // last; the caller must leave room for every digit.
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
}

}  // namespace

SamplePrinter::SamplePrinter(std::ostream& out, SampleFormat format,
                             const std::vector<std::u16string>& devices, int64_t lastScan,
                             const SimMemory& layout)
    : out_(out), format_(format), buffer_(kBlockBytes) {
  // names_[0] is the scan, so names_[i + 1] is the heading of columns_[i].
  names_.push_back("scan");
  for (const std::u16string& device : devices) {
    names_.push_back(ToUtf8(device));
    columns_.push_back({ResolveShown(layout, device), {}, 0});
    if (HasElapsed(device)) {
      names_.push_back(ToUtf8(device) + ".elapsed");
      columns_.push_back({ResolveElapsed(layout, device), {}, 0});
    }
  }

  // The table right-aligns each value in a column as wide as its heading (at least 4
  // for the scan and the device bits), so every row has the same layout: a row is a
  // copy of blanks with the values written into their places.
  size_t at = std::max({size_t{4}, names_[0].size(), Digits(lastScan)});
  // For lastScan 123456 the scan column is max(4, 4, 6) = 6 blanks.
  row_.assign(at, ' ');
  scanEnd_ = static_cast<uint32_t>(at);
  for (size_t i = 0; i < columns_.size(); ++i) {
    const std::string& name = names_[i + 1];
    // An elapsed value takes up to 5 digits; a bit takes one digit, but its column is still at
    // least 4 wide.
    const size_t valueWidth = columns_[i].Value.Wide ? 5 : 1;
    const size_t width =
        std::max({columns_[i].Value.Wide ? size_t{0} : size_t{4}, name.size(), valueWidth});
    // The extra blank separates this column from the one before it.
    row_ += std::string(1 + width, ' ');
    columns_[i].End = static_cast<uint32_t>(row_.size());
    columns_[i].Prefix = format_ == SampleFormat::Json ? ", " + JsonQuoted(name) + ": " : ",";
  }
  row_ += '\n';

  longestRow_ = row_.size();
  if (format_ != SampleFormat::Table) {
    // The 16 bytes cover the longest JSON lead-in (11 bytes), the closing brace or newline and
    // spare room. Each column adds its prefix and 5 digits.
    longestRow_ = kNumberBytes + 16;  // the scan, the JSON braces and separators
    for (const Column& column : columns_) longestRow_ += column.Prefix.size() + 5;
  }
}

char* SamplePrinter::Reserve(size_t bytes) {
  // Flushing first means a row never straddles two writes; the buffer grows only for a request
  // larger than itself.
  if (used_ + bytes > buffer_.size()) Flush();
  if (bytes > buffer_.size()) buffer_.resize(bytes);
  return buffer_.data() + used_;
}

void SamplePrinter::Append(const std::string& text) {
  std::memcpy(Reserve(text.size()), text.data(), text.size());
  used_ += text.size();
}

void SamplePrinter::Flush() {
  // After a failure the bytes are dropped, but used_ is still reset so the buffer keeps cycling.
  if (used_ != 0 && !failed_) {
    out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
    if (!out_) failed_ = true;
  }
  used_ = 0;
}

void SamplePrinter::Begin() {
  if (format_ == SampleFormat::Json) {
    Append("[");
    return;
  }
  std::string heading;
  for (size_t i = 0; i < names_.size(); ++i) {
    if (format_ == SampleFormat::Csv) {
      heading += (i ? "," : "") + names_[i];
      continue;
    }
    // Each heading ends where the column's values end.
    const size_t end = i == 0 ? scanEnd_ : columns_[i - 1].End;
    // Padding up to end minus the name's length right-aligns the name: with scanEnd_ 6, "scan"
    // gets 2 blanks before it.
    heading.resize(end - names_[i].size(), ' ');
    heading += names_[i];
  }
  Append(heading + '\n');
}

void SamplePrinter::Sample(int64_t scan, const SimMemory& memory) {
  if (failed_) return;
  // Reserving the longest possible row up front lets the writes below go straight into the buffer.
  char* const start = Reserve(longestRow_);
  if (format_ == SampleFormat::Table) {
    std::memcpy(start, row_.data(), row_.size());
    WriteBackward(start + scanEnd_, static_cast<uint64_t>(scan));
    for (const Column& column : columns_) {
      const int value = column.Value.Read(memory);
      if (column.Value.Wide) {
        WriteBackward(start + column.End, static_cast<uint64_t>(value));
      } else {
        // A bit is a single digit in the column's last place.
        start[column.End - 1] = static_cast<char>('0' + value);
      }
    }
    used_ += row_.size();
    return;
  }

  char* at = start;
  auto put = [&at](const char* text, size_t size) {
    std::memcpy(at, text, size);
    at += size;
  };
  if (format_ == SampleFormat::Json) {
    if (first_) {
      // 10 and 11 are the byte lengths of these literals; only rows after the first start with a
      // comma.
      put("\n{\"scan\": ", 10);
    } else {
      put(",\n{\"scan\": ", 11);
    }
    first_ = false;
  }
  at = std::to_chars(at, start + longestRow_, scan).ptr;
  for (const Column& column : columns_) {
    put(column.Prefix.data(), column.Prefix.size());
    const int value = column.Value.Read(memory);
    if (column.Value.Wide) {
      at = std::to_chars(at, start + longestRow_, value).ptr;
    } else {
      *at++ = static_cast<char>('0' + value);
    }
  }
  *at++ = format_ == SampleFormat::Json ? '}' : '\n';
  used_ += static_cast<size_t>(at - start);
}

bool SamplePrinter::End() {
  // An empty run gives "[]"; otherwise the last row's brace gets its own line break before "]".
  if (format_ == SampleFormat::Json) Append(first_ ? "]\n" : "\n]\n");
  Flush();
  if (!failed_) {
    // Flushing the stream itself surfaces a failure that only shows when the stream writes out.
    out_.flush();
    if (!out_) failed_ = true;
  }
  return !failed_;
}

}  // namespace tavrin::cli
