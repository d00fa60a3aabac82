// Paths kept as the system's bytes, and readers that take regular files of a
// sensible size only, judged before anything is read.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/native_path.h"
#include "base/safe_replace.h"
#include "base/scripted_user_port.h"
#include "base/text.h"
#include "base/text_file.h"
#include "codegen/conditions_file.h"
#include "codegen/conversion_conditions.h"
#include "comments/comment_import.h"
#include "comments/comment_list.h"
#include "model/program_file.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A file of |size| bytes that takes no room (a hole).
std::u16string SizedFile(const fs::path& path, size_t size) {
  testing::WriteBytes(PathText(path.string()), "");
  fs::resize_file(path, size);
  return PathText(path.string());
}

TEST(NativePath, AnyBytesComeBackUnchanged) {
  const std::string cases[] = {
      "plain.lad",
      "\xE6\x97\xA5\xE6\x9C\xAC.lad",  // 日本 in UTF-8
      "out\xFF.c",                     // a byte no UTF-8 text holds
      "cut\xC3",                       // a sequence cut short
      "\xC0\xAF",                      // an overlong "/"
      "\xED\xA0\x80",                  // an encoded surrogate
      "\xF4\x90\x80\x80",              // beyond U+10FFFF
      "\xF0\x9F\x92\x80\xFF",          // U+1F480 (its low half is U+DC80) and a stray byte
      "a\\b.lad",                      // a backslash is an ordinary byte here
      "\x80\x81\xFE",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(NativePath(PathText(bytes)), bytes);
  }
  EXPECT_EQ(PathText("日本.lad"), u"日本.lad");
  EXPECT_EQ(PathText("out\xFF.c"), u"out\xDCFF.c");
  EXPECT_EQ(PathText("\xF0\x9F\x92\x80"), u"\U0001F480");
  // A lone surrogate that stands for no byte has no file name to give.
  EXPECT_EQ(NativePath(u"a\xD800z"), "a\xEF\xBF\xBDz");
}

// A path reaches the system as the bytes it was given: no byte outside UTF-8 turns
// into an ASCII byte there. An overlong form of "/" or NUL is no character but its
// bytes, one kept character each; and a lone surrogate below the kept range (U+DC00
// to U+DC7F) stands for no byte at all, so it is never taken for one.
TEST(NativePath, NoByteOutsideUtf8BecomesAsciiOrASlash) {
  for (const std::string overlong :
       {"\xC0\xAF", "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xC1\xBF", "\xC0\x80", "\xE0\x80\x80"}) {
    SCOPED_TRACE(overlong);
    const std::u16string text = PathText(overlong);
    ASSERT_EQ(text.size(), overlong.size());
    for (size_t i = 0; i < text.size(); ++i)
      EXPECT_EQ(text[i], 0xDC00 + static_cast<unsigned char>(overlong[i]));
    EXPECT_EQ(NativePath(u"dir/" + text + u"/x"), "dir/" + overlong + "/x");
  }
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string alone(1, static_cast<char>(byte));
    EXPECT_EQ(PathText(alone), std::u16string(1, static_cast<char16_t>(0xDC00 + byte)));
    EXPECT_EQ(NativePath(PathText("a" + alone + "b")), "a" + alone + "b") << byte;
  }
  for (int unit = 0xDC00; unit < 0xDC80; ++unit)
    EXPECT_EQ(NativePath(std::u16string{u'a', static_cast<char16_t>(unit)}), "a\xEF\xBF\xBD")
        << std::hex << unit;
}

TEST(NativePath, ASaveNamesTheFileTheUserGave) {
  TempDir dir;
  for (const std::string name : {"out\xFF.c", "a\\b.c", "\xE6\x97\xA5.c"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ReplaceFileBytes(PathText((dir.path() / name).string()), "x"));
    EXPECT_TRUE(fs::is_regular_file(dir.path() / name));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

// given each kind of file the readers may meet, then only regular files of a
// sensible size are read; the others are refused before a byte is read.
TEST(ReadRegularFile, TakesRegularFilesOfASensibleSizeOnly) {
  TempDir dir;
  const fs::path regular = dir.path() / "regular", fifo = dir.path() / "fifo",
                 zero = dir.path() / "zero", big = dir.path() / "big", exact = dir.path() / "exact",
                 link = dir.path() / "link";
  testing::WriteBytes(PathText(regular.string()), "content");
  ASSERT_TRUE(testing::MakeFifo(fifo));  // no writer: opening it to read would block
  fs::create_symlink(regular, link);
  fs::create_directory(dir.path() / "folder");
  constexpr size_t kLimit = 1000;
  SizedFile(big, kLimit + 1);
  SizedFile(exact, kLimit);
  const bool haveDevice = testing::MakeDeviceNode(zero, testing::MemoryDevice::Zero);

  const struct {
    fs::path path;
    ReadFailure expected;
    size_t size;
  } cases[] = {
      {regular, ReadFailure::kNone, 7},
      {link, ReadFailure::kNone, 7},
      {exact, ReadFailure::kNone, kLimit},
      {big, ReadFailure::kTooLarge, 0},
      {fifo, ReadFailure::kNotRegular, 0},
      {dir.path() / "folder", ReadFailure::kNotRegular, 0},
      {dir.path() / "missing", ReadFailure::kCannotOpen, 0},
      {zero, haveDevice ? ReadFailure::kNotRegular : ReadFailure::kCannotOpen, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string bytes = "stale";
    EXPECT_EQ(ReadRegularFile(PathText(c.path.string()), kLimit, bytes), c.expected);
    EXPECT_EQ(bytes.size(), c.size);
    // Judged from the status alone, a file that cannot be opened shows no problem.
    const ReadFailure judged =
        c.expected == ReadFailure::kCannotOpen ? ReadFailure::kNone : c.expected;
    EXPECT_EQ(InputFileProblem(PathText(c.path.string()), kLimit), judged);
  }
}

// given a FIFO or an over-large file offered as each kind of input, then each
// reader fails as it does for a damaged file, without blocking or reading it.
TEST(ReadRegularFile, EveryReaderRefusesSpecialAndOverLargeFiles) {
  TempDir dir;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_TRUE(testing::MakeFifo(fifo));
  const auto oversized = [&](const std::string& name, size_t limit) {
    return SizedFile(dir.path() / name, limit + 1);
  };
  const std::u16string inputs[][2] = {
      {PathText(fifo.string()), oversized("big.lad", kMaxProgramFileBytes)},
      {PathText(fifo.string()), oversized("big.clp", kMaxClipFileBytes)},
      {PathText(fifo.string()), oversized("big.cdt", kMaxConditionsFileBytes)},
      {PathText(fifo.string()), oversized("big.csv", kMaxCommentFileBytes)},
  };
  for (const std::u16string& path : inputs[0]) {
    LadderProgram program;
    ScriptedUserPort port;
    EXPECT_FALSE(ReadProgramFile(program, path, port));
    EXPECT_EQ(port.messages(), std::vector<std::u16string>{kMsgDamagedFile});
  }
  for (const std::u16string& path : inputs[1]) {
    ClipBuffer clip;
    EXPECT_FALSE(ReadClipFile(clip, path));
  }
  for (const std::u16string& path : inputs[2]) {
    ConversionConditions conditions;
    conditions.Memo = u"held before";
    EXPECT_FALSE(LoadConditionsFile(path, conditions));
    EXPECT_EQ(conditions.Memo, u"");
  }
  for (const std::u16string& path : inputs[3]) {
    CommentList list;
    bool modified = false;
    ScriptedUserPort port;
    EXPECT_EQ(ImportCommentFile(path, list, modified, port), 0);
    EXPECT_EQ(port.messages().size(), 1u);
  }
}

}  // namespace
}  // namespace tavrin
