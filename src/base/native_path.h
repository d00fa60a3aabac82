#pragma once
// Paths as the system knows them: a string of bytes that need not be UTF-8. The
// core keeps paths as UTF-16 text; bytes that are not valid UTF-8 travel in it as
// the lone surrogates U+DC80..U+DCFF, so a path read from the command line names
// the same file when it reaches the system again.

#include <string>
#include <string_view>

namespace tavrin {

/// |systemPath| (a command-line argument, a name from the file system) as the
/// core's text: valid UTF-8 is decoded, every other byte b becomes U+DC00 + b.
std::u16string PathText(std::string_view systemPath);

/// The system's bytes of |path|: UTF-8, with each lone U+DC80..U+DCFF turned back
/// into its byte, so that NativePath(PathText(b)) == b for any bytes b. Other lone
/// surrogates, which no file name can hold, become U+FFFD.
std::string NativePath(std::u16string_view path);

}  // namespace tavrin
