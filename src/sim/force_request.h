#pragma once
// The forcing mailbox: the dialogs post requests here, and the simulation tick
// applies them before its next scan.

#include <cstdint>
#include <string>
#include <utility>

namespace tavrin {

/// One waiting request: an I/O number (empty when nothing waits) and its value
/// (0 or 1 for a relay, 0 to 65535 for an elapsed value).
struct ForceRequest {
  std::u16string Text;
  int32_t Value = 0;

  bool Waiting() const { return !Text.empty(); }
  /// Posts a request; one posted before the previous was applied replaces it.
  void Post(std::u16string text, int32_t value) {
    Text = std::move(text);
    Value = value;
  }
  void Clear() { Text.clear(); }
};

/// The three slots, empty when the main window loads.
struct ForceMailbox {
  ForceRequest SetResReq;   // M relay set/reset: WriteDevice
  ForceRequest TimerReq;    // timer elapsed value: WriteElapsed
  ForceRequest CounterReq;  // counter elapsed value: WriteElapsed
};

}  // namespace tavrin
