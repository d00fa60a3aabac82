#include "base/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/kept_bytes.h"
#include "base/safe_replace.h"
#include "base/text.h"
#include "base/width_forms.h"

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

// Bytes that stand for no character become the characters that keep them
// (kept_bytes.h): an unassigned double-byte code as one, any other byte alone.
void KeepUndecodedBytes(const void*, UConverterToUnicodeArgs* args, const char* codeUnits,
                        int32_t length, UConverterCallbackReason reason, UErrorCode* err) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close, clone: nothing to write
  auto byte = [codeUnits](int32_t i) { return static_cast<uint8_t>(codeUnits[i]); };
  std::u16string kept;
  if (length == 2) {
    if (const char16_t pair = KeptPairChar(byte(0), byte(1))) kept += pair;
  }
  if (kept.empty())
    for (int32_t i = 0; i < length; ++i) kept += KeptByteChar(byte(i));
  *err = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, reinterpret_cast<const UChar*>(kept.data()),
                        static_cast<int32_t>(kept.size()), 0, err);
}

// A kept character gives back its bytes; any other character without a code in
// the page stops the conversion, as the STOP callback does.
void WriteKeptBytes(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                    UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* err) {
  if (reason != UCNV_UNASSIGNED || codePoint > 0xFFFF) return;
  std::string bytes;
  if (!AppendKeptBytes(static_cast<char16_t>(codePoint), bytes)) return;
  *err = U_ZERO_ERROR;
  ucnv_cbFromUWriteBytes(args, bytes.data(), static_cast<int32_t>(bytes.size()), 0, err);
}

// A kept lead byte that was read alone was followed by a byte that cannot end a
// double-byte code. Written before one that can (a text edited beside it), the two
// would read back as another character: such a text is not written.
bool JoinsWithNext(std::u16string_view text, size_t i, UConverter* converter) {
  const char16_t ch = text[i];
  if (!IsKeptByte(ch) || !IsLeadByte(static_cast<uint8_t>(ch - kKeptByteFirst))) return false;
  if (i + 1 >= text.size()) return false;
  std::string next;
  if (!AppendKeptBytes(text[i + 1], next)) {
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    const std::u16string_view after = text.substr(i + 1, CharLength(text, i + 1));
    const int32_t n = ucnv_fromUChars(converter, bytes, sizeof bytes,
                                      reinterpret_cast<const UChar*>(after.data()),
                                      static_cast<int32_t>(after.size()), &status);
    if (U_FAILURE(status) || n <= 0) return false;  // the conversion itself refuses it
    next.assign(bytes, static_cast<size_t>(n));
  }
  return IsTrailByte(static_cast<uint8_t>(next[0]));
}

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  Converter c = OpenCp932();
  if (!c || bytes.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setToUCallBack(c.get(), KeepUndecodedBytes, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return {};
  std::u16string out(bytes.size() * 2 + 2, u'\0');
  int32_t n =
      ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                    bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<size_t>(n));
  return out;
}

bool EncodeCp932(std::u16string_view text, std::string& out) {
  out.clear();
  Converter c = OpenCp932();
  if (!c) return false;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setFromUCallBack(c.get(), WriteKeptBytes, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return false;
  if (text.empty()) return true;
  for (size_t i = 0; i < text.size(); ++i)
    if (IsKeptByte(text[i]) && JoinsWithNext(text, i, c.get())) return false;
  out.resize(text.size() * 2 + 4);
  int32_t n = ucnv_fromUChars(c.get(), out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(text.data()),
                              static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return false;
  out.resize(static_cast<size_t>(n));
  return true;
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines) {
  return ReadTextLines(path, lines, kDefaultMaxReadBytes);
}

bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines,
                   size_t maxBytes) {
  lines.clear();
  std::string bytes;
  if (ReadRegularFile(path, maxBytes, bytes) != ReadFailure::kNone) return false;
  lines = SplitLines(DecodeCp932(bytes));
  return true;
}

ReadFailure InputFileProblem(const std::u16string& path, size_t maxBytes) {
  struct stat st {};
  if (::stat(NativePath(path).c_str(), &st) != 0) return ReadFailure::kNone;
  if (!S_ISREG(st.st_mode)) return ReadFailure::kNotRegular;
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) return ReadFailure::kTooLarge;
  return ReadFailure::kNone;
}

ReadFailure ReadRegularFile(const std::u16string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  const std::string native = NativePath(path);
  // Judged before opening: opening a device can have effects of its own (a tape
  // rewinds, a modem hangs up), and a FIFO without a writer would block.
  if (ReadFailure problem = InputFileProblem(path, maxBytes); problem != ReadFailure::kNone)
    return problem;
  // Judged again on what was opened, in case the name changed hands in between.
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return ReadFailure::kCannotOpen;
  struct stat st {};
  ReadFailure result = ReadFailure::kNone;
  if (::fstat(fd, &st) != 0) {
    result = ReadFailure::kReadError;
  } else if (!S_ISREG(st.st_mode)) {
    result = ReadFailure::kNotRegular;
  } else if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
    result = ReadFailure::kTooLarge;
  } else {
    // The file may grow while it is read: one byte more than the limit tells.
    bytes.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    while (result == ReadFailure::kNone) {
      if (done == bytes.size()) {
        if (done > maxBytes) {
          result = ReadFailure::kTooLarge;
          break;
        }
        bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
      }
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) result = ReadFailure::kReadError;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    bytes.resize(done);
  }
  ::close(fd);
  if (result != ReadFailure::kNone) bytes.clear();
  return result;
}

bool ReadFileBytes(const std::u16string& path, std::string& bytes) {
  return ReadRegularFile(path, kDefaultMaxReadBytes, bytes) == ReadFailure::kNone;
}

bool WriteTextLines(const std::u16string& path, const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines) {
    text += line;
    text += u"\r\n";
  }
  std::string bytes;
  if (!EncodeCp932(text, bytes)) return false;

  return ReplaceFileBytes(path, bytes);
}

bool TruncateFile(const std::u16string& path) { return ReplaceFileBytes(path, {}); }

std::u16string SystemDirectory() {
  namespace fs = std::filesystem;
  fs::path dir;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    dir = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / ".local" / "share";
  } else {
    dir = fs::temp_directory_path();
  }
  dir /= "tavrin";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return PathText(dir.string());
}

}  // namespace tavrin
