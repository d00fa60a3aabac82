/*
 * TempDir makes a unique folder under the system temporary directory and removes it with all its
 * content when destroyed; ReadBytes and WriteBytes read or write a whole file through the core's
 * UTF-16 paths.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "base/text.h"
#include "base/text_file.h"

namespace tavrin::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, hence the writable string buffer.
  char* made = ::mkdtemp(pattern.data());
  path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::u16string TempDir::file(const std::string& name) const {
  return FromUtf8((path_ / name).string());
}

std::string ReadBytes(const std::u16string& path) {
  std::ifstream in(NativePath(path), std::ios::binary);
  // A file that cannot be opened leaves the stream failed, which yields an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::u16string& path, const std::string& bytes) {
  std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace tavrin::testing
