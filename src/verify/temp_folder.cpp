/*
 * Makes a uniquely named folder with mkdtemp under the system temporary directory, or under /tmp
 * when that cannot be found, and deletes the whole tree in the destructor, ignoring errors.
 */
#include "verify/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace tavrin {

TempFolder::TempFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "tavrin-verify-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) {
    error_ = "cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno);
    return;
  }
  path_ = buffer.data();
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace tavrin
