#pragma once
// What the fuzzed entry points share: inputs as files, broken promises, and a
// program made fresh without the cost of a new one.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavrin {
struct LadderProgram;
}

namespace tavrin::fuzz {

/// Ends the run as a sanitizer finding does: the system broke |promise|.
[[noreturn]] void Broken(const char* promise, const std::string& detail = {});

/// The input as a file the readers open by path: an anonymous file in memory,
/// named through /proc, so that the whole read path runs without touching a disk.
class InputFile {
 public:
  InputFile(const uint8_t* data, size_t size);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  std::u16string Path() const;

 private:
  int fd_;
};

/// NewProgram without its cost: only the rows below RowCount can hold anything,
/// since a read fills rows up to the count it gives and a failed one ends in
/// NewProgram.
void Renew(LadderProgram& program);

/// A folder of this process for files that must have a real place (a safe
/// replacement writes beside its target): in /dev/shm when there is one.
const std::string& ScratchFolder();

}  // namespace tavrin::fuzz
