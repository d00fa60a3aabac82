#pragma once
// Text files as the system keeps them: Windows code page 932, lines ended by CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

/// Decodes code page 932 bytes; invalid bytes become U+001A, never a crash.
std::u16string DecodeCp932(std::string_view bytes);

/// Encodes text in code page 932. Returns false (and leaves |out| unspecified) when
/// a character has no code in the page: nothing is ever written as a substitute.
bool EncodeCp932(std::u16string_view text, std::string& out);

/// Splits decoded text into lines ended by CR LF or a lone CR (a lone LF is an
/// ordinary character). A final piece without a line end is a line when not empty.
std::vector<std::u16string> SplitLines(std::u16string_view text);

/// A path as given by the user or a file, with "\" read as a folder separator.
std::string NativePath(std::u16string_view path);

/// Reads a whole file's bytes. Returns false (|bytes| empty) when it is missing, a
/// folder, or cannot be read to its end.
bool ReadFileBytes(const std::u16string& path, std::string& bytes);

/// Reads a whole file and splits it into lines. Returns false when it cannot be read.
bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines);

/// Writes |lines|, each followed by CR LF, replacing |path| only after the whole
/// file has been written and flushed beside it. Returns false, leaving any old
/// file untouched, when a character cannot be encoded or the file cannot be written.
bool WriteTextLines(const std::u16string& path, const std::vector<std::u16string>& lines);

/// Creates or truncates |path| to length 0. Returns false on failure.
bool TruncateFile(const std::u16string& path);

/// The per-user folder in which the system writes its own files (created when missing).
std::u16string SystemDirectory();

}  // namespace tavrin
