#pragma once
// The instruction list: ordered instruction, comment and empty lines with a
// fixed capacity, and the classification of a line.

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

/// Capacity of the list of one translated circuit (index 0 to 98).
constexpr int kCircuitListCapacity = 99;
/// Capacity of the expanded program and of the simulator's copy (index 0 to 6132).
constexpr int kProgramListCapacity = 6133;

/// Line classes: the seventeen mnemonics 1 to 17, then comment/empty and other.
enum LineClass : int {
  kClassLd = 1,
  kClassLdNot,
  kClassAnd,
  kClassAndNot,
  kClassOr,
  kClassOrNot,
  kClassAndStack,
  kClassOrStack,
  kClassOut,
  kClassOutT,
  kClassOutC,
  kClassClrC,
  kClassSet,
  kClassRes,
  kClassMcs,
  kClassMcr,
  kClassEnd,
  kClassComment = 18,
  kClassOther = 19,
};

/// The mnemonic of a class 1 to 17 ("LD" ... "END").
std::u16string_view MnemonicOf(int lineClass);

/// The class 1 to 19 of an instruction, comment or empty line.
int ClassifyLine(std::u16string_view line);

class InstructionList {
 public:
  explicit InstructionList(int capacity = kProgramListCapacity) : capacity_(capacity) {
    lines_.reserve(static_cast<size_t>(capacity));
  }

  /// Appends a line; returns false, leaving the list as it was, when it is full.
  bool Append(std::u16string line);
  void Clear() { lines_.clear(); }

  int16_t Count() const { return static_cast<int16_t>(lines_.size()); }
  int Capacity() const { return capacity_; }
  bool Full() const { return static_cast<int>(lines_.size()) >= capacity_; }
  const std::u16string& operator[](int index) const {
    assert(index >= 0 && index < Count() && "a line beyond the list");
    return lines_[static_cast<size_t>(index)];
  }
  const std::vector<std::u16string>& Lines() const { return lines_; }

 private:
  int capacity_;
  std::vector<std::u16string> lines_;
};

}  // namespace tavrin
