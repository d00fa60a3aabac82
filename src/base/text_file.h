#pragma once
// Text files as the system keeps them: Windows code page 932, lines ended by CR LF.

#include <string>
#include <string_view>
#include <vector>

#include "base/native_path.h"

namespace tavrin {

/// Decodes code page 932 bytes, never failing on any input: a double-byte code the
/// page leaves unassigned and a byte that begins no character become the characters
/// that keep them (kept_bytes.h), so that EncodeCp932 gives the same bytes back.
std::u16string DecodeCp932(std::string_view bytes);

/// Encodes text in code page 932, a kept character as its bytes. Returns false (and
/// leaves |out| unspecified) when a character has no code in the page, or when a
/// lead byte kept alone would join the next byte into another character: nothing is
/// ever written as a substitute.
bool EncodeCp932(std::u16string_view text, std::string& out);

/// Splits decoded text into lines ended by CR LF or a lone CR (a lone LF is an
/// ordinary character). A final piece without a line end is a line when not empty.
std::vector<std::u16string> SplitLines(std::u16string_view text);

/// Why a file could not be read.
enum class ReadFailure {
  kNone,
  kCannotOpen,  // missing, or not permitted
  kNotRegular,  // a folder, device, FIFO or socket: never opened for reading
  kTooLarge,    // larger than any valid file of its kind
  kReadError,
};

/// The largest file ReadFileBytes reads when the caller names no limit.
constexpr size_t kDefaultMaxReadBytes = size_t{64} << 20;

/// Reads the whole of the regular file |path| (a link to one is followed). A
/// device, FIFO or folder is refused without reading from it, a file larger than
/// |maxBytes| before reading it. On failure |bytes| is empty.
ReadFailure ReadRegularFile(const std::u16string& path, size_t maxBytes, std::string& bytes);

/// What ReadRegularFile would refuse |path| for, judged from its status alone
/// (kNone also when it cannot tell); for a clear message before the read.
ReadFailure InputFileProblem(const std::u16string& path, size_t maxBytes);

/// ReadRegularFile with kDefaultMaxReadBytes. Returns false (|bytes| empty) on failure.
bool ReadFileBytes(const std::u16string& path, std::string& bytes);

/// Reads a whole file and splits it into lines. Returns false when it cannot be read.
bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines);
/// ReadTextLines of a file of at most |maxBytes|.
bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines, size_t maxBytes);

/// Writes |lines|, each followed by CR LF, replacing |path| only after the whole
/// file has been written and flushed beside it. Returns false, leaving any old
/// file untouched, when a character cannot be encoded or the file cannot be written.
bool WriteTextLines(const std::u16string& path, const std::vector<std::u16string>& lines);

/// Makes |path| a file of length 0, through the same safe replacement as every
/// write. Returns false on failure.
bool TruncateFile(const std::u16string& path);

/// The per-user folder in which the system writes its own files (created when missing).
std::u16string SystemDirectory();

}  // namespace tavrin
