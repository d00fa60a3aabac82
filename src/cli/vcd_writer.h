#pragma once
// A Value Change Dump of watched devices, one time step per scan, for waveform
// viewers such as GTKWave: each device's bit as a 1-bit wire, and for timers and
// counters the elapsed value as a 16-bit register DEV_elapsed.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace tavrin {
struct SimMemory;
}

namespace tavrin::cli {

class VcdWriter {
 public:
  /// Starts writing beside |path|; the file takes its place only in Finish().
  /// False when the file cannot be created.
  bool Open(const std::string& path, std::vector<std::u16string> devices);

  /// Time |time| (0 before the first scan, then the scan number): writes the
  /// values that changed since the last sample (all of them at time 0).
  void Sample(int64_t time, const SimMemory& memory);

  /// Ends the dump at time |endTime| (the last scan, so that a viewer shows the
  /// whole run), closes it and puts it in place. False when anything failed to write.
  bool Finish(int64_t endTime);

  ~VcdWriter();

 private:
  struct Signal {
    std::u16string Device;
    bool Elapsed = false;  // the 16-bit elapsed value rather than the bit
    std::string Id;
    int Last = -1;  // -1: nothing written yet
  };

  std::string path_;
  std::string tempPath_;
  std::ofstream file_;
  std::vector<Signal> signals_;
  bool open_ = false;
  int64_t lastTime_ = -1;
};

}  // namespace tavrin::cli
