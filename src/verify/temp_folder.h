#pragma once
// A private folder under the system's temporary directory for the files of one
// verification, removed with everything in it when the object goes.

#include <filesystem>
#include <string>

namespace tavrin {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// False when no folder could be made; Error() then says why.
  bool Valid() const { return !path_.empty(); }
  const std::string& Error() const { return error_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace tavrin
