#pragma once
// The generated text of one conversion run.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {

/// The most lines one conversion may produce (its count is 16-bit).
constexpr int kMaxConversionLines = 32767;

/// What a generator or the dispatch reports.
enum class ConvertStatus {
  kOk,
  kUnknownLanguage,  // Mpu names none of the three languages; nothing generated
  kTooManyLines,     // the text would pass kMaxConversionLines lines
};

class ConversionOutput {
 public:
  /// Appends a line, its control characters written as blanks; once the output is full the line is
  /// dropped and Overflowed() turns true, so a generator can run to its end and be judged once.
  void Append(std::u16string line);
  void Clear();

  int16_t Count() const { return static_cast<int16_t>(lines_.size()); }
  bool Overflowed() const { return overflowed_; }
  const std::u16string& operator[](int index) const { return lines_[static_cast<size_t>(index)]; }
  const std::vector<std::u16string>& Lines() const { return lines_; }

 private:
  std::vector<std::u16string> lines_;
  bool overflowed_ = false;
};

}  // namespace tavrin
