/*
 * Gives the fuzz entries their shared helpers. Broken writes a failed promise to stderr and
 * aborts, so the fuzzer treats the input as a crash. InputFile copies the input bytes into an
 * anonymous in-memory file and hands out its /proc/self/fd path, so readers that take a path can
 * open it. Renew clears only the rows a LadderProgram's RowCount covers, then resets its counts
 * and fields. ScratchFolder creates one temporary folder on its first call and returns that same
 * path on every later call.
 */
#include "fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/native_path.h"
#include "model/ladder_program.h"

namespace tavrin::fuzz {

void Broken(const char* promise, const std::string& detail) {
  // The ": " separator is printed only when detail is non-empty, so a call without detail prints
  // the promise alone.
  std::fprintf(stderr, "tavrin fuzz: broken promise: %s%s%s\n", promise, detail.empty() ? "" : ": ",
               detail.c_str());
  // Aborting ends the run abnormally, which the fuzzer records as a crash along with the input
  // that caused it.
  std::abort();
}

InputFile::InputFile(const uint8_t* data, size_t size)
    : fd_(::memfd_create("tavrin-fuzz", MFD_CLOEXEC)) {
  if (fd_ < 0) Broken("an in-memory file can be made");
  // write may take fewer bytes than asked, so the loop resumes at done until all size bytes are
  // in; an empty input writes nothing and leaves an empty file.
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    // A zero return is refused as well, since with bytes still left it would otherwise loop
    // forever.
    if (n <= 0) Broken("the in-memory file takes the input");
    done += static_cast<size_t>(n);
  }
}

InputFile::~InputFile() { ::close(fd_); }

// The path is valid only while this object keeps fd_ open; opening it makes a new open file on
// Linux that reads from offset 0, even though fd_'s own offset sits at the end after the writes.
std::u16string InputFile::Path() const { return PathText("/proc/self/fd/" + std::to_string(fd_)); }

void Renew(LadderProgram& program) {
  // Only rows below RowCount are cleared, and never past MaxRowIndex, so a RowCount of 3 clears
  // rows 0, 1 and 2 and leaves the rest as they already are.
  for (int row = 0; row < program.RowCount && row <= MaxRowIndex; ++row)
    program.Cells[static_cast<size_t>(row)].fill(LadderCell{});
  // RowCount is zeroed only after the loop, which needs the old count to know which rows to clear.
  program.RowCount = 0;
  program.CommentCount = 0;
  program.ProgramComment.clear();
  program.FilePath = kUntitledPath;
  program.Modified = false;
}

const std::string& ScratchFolder() {
  // The lambda runs once, on the first call; C++ makes this initialisation thread-safe, and every
  // later call returns the same folder.
  static const std::string folder = [] {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload makes a missing /dev/shm give false rather than throw, so the system
    // temporary folder is used instead.
    std::string pattern = (fs::is_directory("/dev/shm", ec) ? std::string("/dev/shm")
                                                            : fs::temp_directory_path().string()) +
                          "/tavrin-fuzz-XXXXXX";
    // mkdtemp replaces the six X's of pattern in place and creates the folder, which is why
    // pattern's own buffer is passed and pattern is then returned.
    if (!::mkdtemp(pattern.data())) Broken("a scratch folder can be made");
    return pattern;
  }();
  return folder;
}

}  // namespace tavrin::fuzz
