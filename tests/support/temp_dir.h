#pragma once
// A fresh folder for one test, removed with everything in it at the end.

#include <filesystem>
#include <string>

namespace tavrin::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// The path of |name| inside the folder, as the core's UTF-16 text.
  std::u16string file(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

/// The whole content of a file as bytes ("" when missing).
std::string ReadBytes(const std::u16string& path);
/// Writes |bytes| to |path| as they are.
void WriteBytes(const std::u16string& path, const std::string& bytes);

}  // namespace tavrin::testing
