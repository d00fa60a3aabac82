#pragma once
// Which scans a ring of the last scans holds: its last scan and how many before it.
// The timing record and the state ring keep their scans by the same rules.

#include <algorithm>
#include <cstdint>

namespace tavrin {

struct ScanSpan {
  int64_t Last = -1;
  int64_t Count = 0;

  bool Empty() const { return Count == 0; }
  int64_t First() const { return Last - Count + 1; }
  bool Holds(int64_t scan) const { return Count > 0 && scan >= First() && scan <= Last; }

  void Clear() { *this = {}; }
  /// Takes |scan| into a ring of |capacity| scans. False when it does not follow the
  /// last one held: the ring then holds it alone.
  bool Take(int64_t scan, int64_t capacity) {
    const bool follows = Count > 0 && scan == Last + 1;
    Count = follows ? std::min<int64_t>(Count + 1, capacity) : 1;
    Last = scan;
    return follows;
  }
  /// Forgets the scans after |scan|.
  void DropAfter(int64_t scan) {
    if (Count == 0 || scan >= Last) return;
    if (scan < First()) {
      Clear();
      return;
    }
    Count -= Last - scan;
    Last = scan;
  }
};

}  // namespace tavrin
