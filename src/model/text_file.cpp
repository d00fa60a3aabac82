/*
 * Moves text between files and memory. File bytes are decoded from CP932 (opened in ICU as
 * windows-31j) and split into lines at CR or CR LF. For writing, lines are joined with CR LF,
 * encoded and handed to ReplaceFileBytes. NativePath turns a path with backslashes into a UTF-8
 * path for the file calls, and SystemDirectory finds or creates the per-user data directory.
 */
#include "model/text_file.h"

#include <fcntl.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "model/safe_replace.h"
#include "model/text.h"

namespace tavrin {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenCp932() {
  UErrorCode status = U_ZERO_ERROR;
  Converter c(ucnv_open("windows-31j", &status));
  if (U_FAILURE(status)) return nullptr;
  return c;
}

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  Converter c = OpenCp932();
  if (!c || bytes.empty()) return {};
  // The output buffer has room for two UTF-16 units per input byte plus two.
  std::u16string out(bytes.size() * 2 + 2, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_toUChars(c.get(), out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                            static_cast<int32_t>(bytes.size()), &status);
  // A conversion error gives empty text rather than partial text.
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<size_t>(n));
  return out;
}

bool EncodeCp932(std::u16string_view text, std::string& out) {
  out.clear();
  Converter c = OpenCp932();
  if (!c) return false;
  UErrorCode status = U_ZERO_ERROR;
  // The STOP callback makes an unmappable character fail the conversion instead of being replaced,
  // so such text is never written.
  ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return false;
  if (text.empty()) return true;
  // The output buffer has room for two bytes per UTF-16 unit plus four spare.
  out.resize(text.size() * 2 + 4);
  int32_t n = ucnv_fromUChars(c.get(), out.data(), static_cast<int32_t>(out.size()), text.data(),
                              static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return false;
  out.resize(static_cast<size_t>(n));
  return true;
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only CR ends a line, and a lone LF stays inside it. "a\r\nb" gives "a" and "b", while
    // "a\nb\r" gives one line, "a\nb".
    if (text[i] != u'\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Text after the last CR becomes a final line, but text ending in a line end adds no empty line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string NativePath(std::u16string_view path) {
  std::u16string p(path);
  for (char16_t& ch : p)
    if (ch == u'\\') ch = u'/';
  return ToUtf8(p);
}

bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines) {
  lines.clear();
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  // Undecodable bytes give no lines but still return true.
  lines = SplitLines(DecodeCp932(bytes));
  return true;
}

bool ReadFileBytes(const std::u16string& path, std::string& bytes) {
  bytes.clear();
  const std::string native = NativePath(path);
  std::error_code ec;
  // A folder opens like a file but fails on the first read.
  if (std::filesystem::is_directory(native, ec)) return false;
  std::ifstream in(native, std::ios::binary);
  if (!in) return false;
  // The stream buffer throws on a read error (EIO, EISDIR) whatever the stream's
  // exception mask says; such a file is simply one that cannot be read.
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    bytes.clear();
    return false;
  }
  return !in.bad();
}

bool WriteTextLines(const std::u16string& path, const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines) {
    text += line;
    // Every line gets CR LF, the last one included.
    text += u"\r\n";
  }
  std::string bytes;
  if (!EncodeCp932(text, bytes)) return false;

  return ReplaceFileBytes(path, bytes);
}

bool TruncateFile(const std::u16string& path) {
  // The file is truncated directly, not through ReplaceFileBytes, and the result only says whether
  // it opened.
  std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out);
}

std::u16string SystemDirectory() {
  namespace fs = std::filesystem;
  fs::path dir;
  // The order is XDG_DATA_HOME if set and non-empty, then HOME/.local/share, then the temporary
  // directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    dir = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / ".local" / "share";
  } else {
    dir = fs::temp_directory_path();
  }
  dir /= "tavrin";
  std::error_code ec;
  // Errors are ignored here; a directory that cannot be made shows up as failing file operations
  // later.
  fs::create_directories(dir, ec);
  return FromUtf8(dir.string());
}

}  // namespace tavrin
