#pragma once
// A strict reader of Value Change Dumps as the VCD writer makes them (IEEE 1364
// four-state format, printable ASCII only), for the fuzzers to read a dump back and
// compare what a waveform viewer would show with what was sampled.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrin::fuzz {

struct VcdVar {
  std::string Type;  // "wire" or "reg"
  int Size = 0;
  std::string Id;
  std::string Ref;  // the reference name, one token
};

struct VcdDump {
  std::vector<VcdVar> Vars;  // in the order declared
  /// The values of every variable after each time stamp, in time order: "0"/"1" for a
  /// wire, the decimal value for a register, "x" for unknown or never set.
  std::vector<std::pair<int64_t, std::vector<std::string>>> Steps;

  /// The value of variable |var| at |time|: as the last step at or before it left it.
  std::string ValueAt(size_t var, int64_t time) const;
};

/// Reads |text| as a dump. False, with the line and the fault in |why|, for anything
/// a viewer could misread: a byte that is no printable ASCII, a declaration of other
/// than four tokens, an identifier declared twice, times that do not rise, a change
/// of an undeclared variable or one of another kind or width, a change before the
/// first time stamp.
bool ReadVcd(std::string_view text, VcdDump& dump, std::string& why);

}  // namespace tavrin::fuzz
