#pragma once
// The generated C function, compiled with the system C compiler into a shared
// object and loaded into this process, driven through its commands.

#include <filesystem>
#include <string>
#include <vector>

namespace tavrin {

class CMachine {
 public:
  CMachine() = default;
  ~CMachine();
  CMachine(const CMachine&) = delete;
  CMachine& operator=(const CMachine&) = delete;

  /// Compiles the lines of a generated C file in |folder| with "cc" and |optimise|
  /// (such as "-O0"), and loads the result. False with Error() set when the
  /// compiler is missing or fails, or the object does not load.
  bool Build(const std::vector<std::u16string>& lines, const std::filesystem::path& folder,
             const std::string& optimise = "-O0");
  const std::string& Error() const { return error_; }

  void Init() { plc_('I', 0, 0); }
  void Scan() { plc_('S', 0, 0); }
  bool ReadM(unsigned index) { return plc_('R', index, 0) != 0; }
  void WriteM(unsigned index, bool value) { plc_('W', index, value ? 1 : 0); }

 private:
  using PlcFunction = unsigned char (*)(unsigned char, unsigned int, unsigned int);
  void* handle_ = nullptr;
  PlcFunction plc_ = nullptr;
  std::string error_;
};

/// Writes |lines| as UTF-8 with LF line ends; false when the file cannot be written.
bool WriteUtf8Lines(const std::filesystem::path& path, const std::vector<std::u16string>& lines);

}  // namespace tavrin
