/*
 * Writes a Value Change Dump. Open writes the header and gives each signal a short identifier.
 * Each Sample then adds a time stamp and only the signals whose value differs from the last one
 * written, buffering the text and flushing it in chunks. The memory-reading Sample resolves each
 * signal to a place in the record and groups those places by aligned eight-byte word, so a step
 * compares words and reads signals only in words that changed. Finish stamps the end time, flushes
 * and commits the file.
 */
#include "sim/vcd_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>

#include "base/app_info.h"
#include "base/text.h"
#include "compiler/instruction_list.h"
#include "model/io_number.h"
#include "sim/sim_memory.h"

namespace tavrin {
namespace {

// Identifier codes are made of the printable characters '!' to '~'.
std::string IdCode(size_t index) {
  // Base-94 digits, least significant first; the do-while gives index 0 the id "!", 93 gives "~",
  // and 94 gives "!\"".
  std::string id;
  do {
    id += static_cast<char>('!' + index % 94);
    index /= 94;
  } while (index > 0);
  return id;
}

// A device's reference name as one token of printable ASCII: every other byte of
// its UTF-8 (a blank, a line end, a kanji) becomes '_', and so does a leading '$',
// which would read as a keyword ("$end"). I/O numbers pass unchanged.
std::string ReferenceName(std::u16string_view device) {
  std::string name = ToUtf8(device);
  // Any non-ASCII UTF-8 byte is caught either way: it is negative as a signed char and above '~'
  // as an unsigned one.
  for (char& ch : name)
    if (ch <= ' ' || ch > '~') ch = '_';
  // An empty name also gets '_', so every reference is a non-empty token.
  if (name.empty() || name[0] == '$') name.insert(name.begin(), '_');
  return name;
}

void AppendBinary(std::string& out, int value) {
  bool started = false;
  // Writes the low 16 bits most significant first, without leading zeros; bit 0 is always written,
  // so 0 gives "0" and 5 gives "101".
  for (int bit = 15; bit >= 0; --bit) {
    const bool one = (value >> bit) & 1;
    if (one || started || bit == 0) {
      out += one ? '1' : '0';
      started = true;
    }
  }
}

void AppendNumber(std::string& out, int64_t value) {
  char digits[24];
  // 24 characters hold any int64_t in decimal with its sign, so the conversion always fits.
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

constexpr size_t kFlushBytes = 1 << 16;

}  // namespace

std::vector<VcdSignal> VcdSignalsOf(const std::vector<std::u16string>& devices) {
  std::vector<VcdSignal> signals;
  for (const std::u16string& device : devices) {
    signals.push_back({device, false});
    // Only devices starting with T or C also get an elapsed signal: "T1" yields two signals, "M5"
    // one.
    if (!device.empty() && (device[0] == u'T' || device[0] == u'C'))
      signals.push_back({device, true});
  }
  return signals;
}

std::vector<std::u16string> CoilDevices(const InstructionList& list, int count) {
  std::vector<std::u16string> devices;
  // Clamping count to the list keeps the loop from reading past its last line.
  count = std::min<int>(count, list.Count());
  for (int i = 0; i < count; ++i) {
    const int lineClass = ClassifyLine(list[i]);
    if (lineClass != kClassOut && lineClass != kClassOutT && lineClass != kClassOutC &&
        lineClass != kClassSet && lineClass != kClassRes)
      continue;
    const std::u16string device = ValidateIo(SecondWord(list[i]));
    // Devices ValidateIo rejects come back empty and are skipped; the linear find keeps only the
    // first occurrence of each.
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
    signals_.push_back({std::move(signal), IdCode(signals_.size()), -1, {}});
  buffer_ += "$version " + ToUtf8(kAppTitle) + " " + ToUtf8(FullVersionText()) + " $end\n" +
             "$comment one time step per scan $end\n"
             "$timescale 100 ms $end\n"
             "$scope module tavrin $end\n";
  std::string scope;
  for (const Signal& s : signals_) {
    // A nested module opens whenever the scope differs from the previous signal's, so signals of
    // one scope that are not adjacent get separate blocks of the same name.
    if (s.Source.Scope != scope) {
      if (!scope.empty()) buffer_ += "$upscope $end\n";
      scope = s.Source.Scope;
      if (!scope.empty()) buffer_ += "$scope module " + scope + " $end\n";
    }
    if (s.Source.Elapsed)
      buffer_ += "$var reg 16 " + s.Id + ' ' + ReferenceName(s.Source.Device) + "_elapsed $end\n";
    else
      buffer_ += "$var wire 1 " + s.Id + ' ' + ReferenceName(s.Source.Device) + " $end\n";
  }
  if (!scope.empty()) buffer_ += "$upscope $end\n";
  buffer_ += "$upscope $end\n$enddefinitions $end\n";
  return true;
}

void VcdWriter::Write(int64_t time, bool first, Signal& signal, int value, bool& stamped) {
  // The time stamp is written once per step, and only when some value changed, so a quiet step
  // leaves no stamp at all.
  if (!stamped) {
    buffer_ += '#';
    AppendNumber(buffer_, time);
    buffer_ += first ? "\n$dumpvars\n" : "\n";
    stamped = true;
    lastTime_ = time;
  }
  if (signal.Source.Elapsed) {
    buffer_ += 'b';
    AppendBinary(buffer_, value);
    buffer_ += ' ';
  } else {
    buffer_ += value ? '1' : '0';
  }
  buffer_ += signal.Id;
  buffer_ += '\n';
  signal.Last = value;
}

void VcdWriter::Sample(int64_t time, std::span<const int> values) {
  if (!open_) return;
  // A values-driven sample leaves the word snapshots behind the signals' Last values, so the next
  // memory-driven sample must compare every signal again.
  synced_ = false;
  const bool first = first_;
  first_ = false;
  bool stamped = false;
  for (size_t i = 0; i < signals_.size() && i < values.size(); ++i) {
    if (values[i] != signals_[i].Last) Write(time, first, signals_[i], values[i], stamped);
  }
  // The $dumpvars block is closed only when the first step actually opened it.
  if (first && stamped) buffer_ += "$end\n";
  if (buffer_.size() >= kFlushBytes) Flush();
}

void VcdWriter::Resolve(const SimMemory& memory) {
  resolved_ = true;
  for (Signal& s : signals_) {
    s.Place = s.Source.Elapsed ? ResolveElapsed(memory, s.Source.Device)
                               : ResolveShown(memory, s.Source.Device);
  }
  // A watched value never straddles two aligned words: flags are bytes, elapsed
  // values aligned 16-bit integers; the record is aligned to eight bytes.
  auto wordOf = [this](uint32_t i) { return signals_[i].Place.Offset & ~uint32_t{7}; };
  members_.resize(signals_.size());
  std::iota(members_.begin(), members_.end(), 0u);
  // The index breaks ties, so the order is stable without std::stable_sort, whose
  // temporary buffer GCC 12's AddressSanitizer reports as a mismatched free.
  std::sort(members_.begin(), members_.end(), [&](uint32_t a, uint32_t b) {
    // Ordering by word, then by index, groups each word's signals together in their original
    // order.
    return wordOf(a) != wordOf(b) ? wordOf(a) < wordOf(b) : a < b;
  });
  for (uint32_t k = 0; k < members_.size(); ++k) {
    // members_ is sorted by word, so a new Word starts exactly where the word changes. Offsets 0,
    // 4 and 12 give a word at 0 (First 0, Count 2) and one at 8 (First 2, Count 1).
    if (words_.empty() || words_.back().Offset != wordOf(members_[k]))
      words_.push_back({wordOf(members_[k]), 0, k, 0});
    ++words_.back().Count;
  }
  // Reserved once so a step's push_back never allocates.
  changed_.reserve(signals_.size());
}

void VcdWriter::Sample(int64_t time, const SimMemory& memory) {
  if (!open_) return;
  if (!resolved_) Resolve(memory);
  // Word offsets are byte offsets from the start of the SimMemory object.
  const unsigned char* base = reinterpret_cast<const unsigned char*>(&memory);
  if (!synced_) {
    // Every signal against what was last written, then the words as they now stand.
    scratch_.resize(signals_.size());
    for (size_t i = 0; i < signals_.size(); ++i) scratch_[i] = signals_[i].Place.Read(memory);
    Sample(time, scratch_);
    // memcpy reads the eight bytes without an aliasing or alignment-dependent load.
    for (Word& word : words_) std::memcpy(&word.Last, base + word.Offset, sizeof word.Last);
    synced_ = true;
    return;
  }
  changed_.clear();
  for (Word& word : words_) {
    uint64_t now;
    std::memcpy(&now, base + word.Offset, sizeof now);
    // An unchanged word means none of its signals changed, so none of them is read.
    if (now == word.Last) continue;
    word.Last = now;
    for (uint32_t k = word.First; k < word.First + word.Count; ++k) {
      const Signal& s = signals_[members_[k]];
      // A word can change through a neighbouring byte, so each signal is still checked against
      // what was last written.
      if (s.Place.Read(memory) != s.Last) changed_.push_back(members_[k]);
    }
  }
  if (changed_.empty()) return;
  // In the order of the signals, as Sample() of values writes them.
  std::sort(changed_.begin(), changed_.end());
  bool stamped = false;
  for (uint32_t i : changed_)
    Write(time, false, signals_[i], signals_[i].Place.Read(memory), stamped);
  if (buffer_.size() >= kFlushBytes) Flush();
}

void VcdWriter::Flush() {
  file_.Write(buffer_);
  buffer_.clear();
}

bool VcdWriter::Finish(int64_t endTime) {
  if (!open_) return false;
  open_ = false;
  // Stamps the end time only when the run went past the last change; otherwise the last stamp
  // already marks the end.
  if (endTime > lastTime_) {
    buffer_ += '#';
    AppendNumber(buffer_, endTime);
    buffer_ += '\n';
  }
  Flush();
  return file_.Commit();
}

}  // namespace tavrin
