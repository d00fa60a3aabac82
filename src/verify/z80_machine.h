#pragma once
// The generated Z80 program, assembled with GNU as for Z80 behind a small frame
// whose input- and output-refresh routines only return, and run in the z80ex
// emulator scan by scan: a scan runs from the input refresh to the output refresh.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct _z80_cpu_context;

namespace tavrin {

class Z80Machine {
 public:
  /// Where the frame and the program are placed: above the 4 K work RAM at 0000H.
  static constexpr uint16_t kLoadAddress = 0x1000;
  /// Offsets of the areas in the work RAM.
  static constexpr uint16_t kM0 = 0x0000, kS0 = 0x0800, kT0 = 0x0900, kC0 = 0x0B00;

  Z80Machine();
  ~Z80Machine();
  Z80Machine(const Z80Machine&) = delete;
  Z80Machine& operator=(const Z80Machine&) = delete;

  /// Assembles |lines| (a program generated with the label prefix |prefix| and the
  /// label suffix |suffix|, work RAM at 0000H) in |folder|, loads it and runs its
  /// start-up up to the first input refresh. False with Error() set otherwise.
  bool Build(const std::vector<std::u16string>& lines, const std::u16string& prefix,
             const std::u16string& suffix, const std::filesystem::path& folder);
  const std::string& Error() const { return error_; }

  /// Runs one scan: from the input refresh to the output refresh, then on to the
  /// next input refresh, where relays may be poked for the next scan. False (with
  /// Error() set) when the program runs away.
  bool Scan();

  /// Starts the program again at its entry, as the controller's start-up code would
  /// after a reset (memory keeps its contents), and runs up to the first input refresh.
  bool Restart();

  uint8_t Peek(uint16_t address) const { return memory_[address]; }
  void Poke(uint16_t address, uint8_t value) { memory_[address] = value; }
  uint16_t PeekWord(uint16_t address) const {
    return static_cast<uint16_t>(memory_[address] | (memory_[(address + 1) & 0xFFFF] << 8));
  }

 private:
  bool RunTo(uint16_t address);

  std::array<uint8_t, 65536> memory_{};
  _z80_cpu_context* cpu_ = nullptr;
  uint16_t inpref_ = 0;
  uint16_t outref_ = 0;
  std::string error_;
};

}  // namespace tavrin
