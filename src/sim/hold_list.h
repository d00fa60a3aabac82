#pragma once
// Held relays: M relays the user holds at a value. Unlike a one-shot force, a
// hold is written before every scan until it is released, so the program may
// change the relay within a scan but never keeps it changed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

struct SimMemory;

struct HeldRelay {
  std::u16string Device;  // M000 to M7FF
  bool Value = false;

  bool operator==(const HeldRelay&) const = default;
};

class HoldList {
 public:
  /// Holds |device| (an M number as NormalizeIo writes it) at |value|, or moves
  /// its value when it is held already.
  void Hold(std::u16string_view device, bool value);
  /// False when |device| was not held.
  bool Release(std::u16string_view device);
  void ReleaseAll() {
    held_.clear();
    indices_.clear();
  }

  /// The value |device| is held at, or nothing.
  std::optional<bool> Find(std::u16string_view device) const;
  /// Whether the relay of index |index| (M000 is 0) is held.
  bool Holds(int index) const;
  /// In the order of the relays' numbers.
  const std::vector<HeldRelay>& Entries() const { return held_; }
  bool Empty() const { return held_.empty(); }

  /// Writes every held value into |memory|: before each scan.
  void Apply(SimMemory& memory) const;

 private:
  std::vector<HeldRelay> held_;
  // Parallel to held_: each relay's index, so that applying needs no text.
  std::vector<int> indices_;
};

}  // namespace tavrin
