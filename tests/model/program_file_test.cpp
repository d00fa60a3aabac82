/*
 * Tests reading and writing program and clip files, plus the CR LF line split and code page 932
 * conversion they rest on. A program file holds a #TYPE line, a #SIZE line with a row count and
 * one line per cell (kColumns a row), #END, a second #SIZE/#END section of comment lines, then a
 * #SUM line over every line before it and a free tail that becomes the program comment.
 * WithChecksum and BlankRows build such files, and the fixture's Read writes bytes to a temporary
 * file and reads them into a program holding stale state. Failed reads must leave a new program
 * and at most one warning on the ScriptedUserPort.
 */
#include "model/program_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/checksum.h"
#include "base/kept_bytes.h"
#include "base/scripted_user_port.h"
#include "base/text.h"
#include "base/text_file.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The bytes the writer gives for an empty program; the sum 2093 is traced by the first SumLine
// test.
const std::string kNewProgramBytes =
    "#TYPE=LAD0\r\n#SIZE=0\r\n#END\r\n#SIZE=0\r\n#END\r\n#SUM=2093\r\n\r\n";

// Joins lines with CR LF and appends a valid "#SUM=" line over all of them,
// then |tail| (the program comment part) unchanged.
std::string WithChecksum(const std::vector<std::u16string>& lines, const std::string& tail = "") {
  int32_t sum = 0;
  std::u16string text;
  // SumLine both adds the line to sum and returns it, so each line is summed and written once.
  for (const auto& line : lines) text += SumLine(line, sum) + u"\r\n";
  text += u"#SUM=" + NumberText(sum) + u"\r\n";
  std::string bytes;
  // EncodeCp932 fails on a character with no code in the page.
  EXPECT_TRUE(EncodeCp932(text, bytes));
  // The tail is joined after the sum line, so it stays outside the checksum.
  return bytes + tail;
}

// The lines of a program file with |rows| rows of blank cells and no comments.
std::vector<std::u16string> BlankRows(int rows, const char16_t* type = u"#TYPE=LAD0") {
  std::vector<std::u16string> lines{type, u"#SIZE=" + NumberText(rows)};
  // A blank cell line; a cell line holds five one-letter fields followed by the cell's IoText.
  for (int i = 0; i < rows * kColumns; ++i) lines.push_back(u"SUDNN");
  lines.push_back(u"#END");
  return lines;
}

std::vector<std::u16string> Concat(std::vector<std::u16string> a,
                                   const std::vector<std::u16string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ProgramFileTest : public ::testing::Test {
 protected:
  // Reads |bytes| as a program file; the program held rows before, to see them go.
  bool Read(const std::string& bytes) {
    WriteBytes(path_, bytes);
    // Set before reading so the test can see a read replace them.
    program_.RowCount = 3;
    program_.Modified = true;
    return ReadProgramFile(program_, path_, port_);
  }

  TempDir dir_;
  std::u16string path_ = dir_.file("prog.lad");
  LadderProgram program_;
  ScriptedUserPort port_;
};

TEST(SumLine, FiveLinesOfTheEmptyProgramSumTo2093) {
  int32_t sum = 0;
  // Each character's low byte adds to the sum, wrapping at 65536.
  for (const char16_t* line : {u"#TYPE=LAD0", u"#SIZE=0", u"#END", u"#SIZE=0", u"#END"})
    SumLine(line, sum);
  EXPECT_EQ(sum, 2093);
}

TEST(SumLine, AddsLowBytesModulo65536) {
  int32_t sum = 65530;
  SumLine(u"ｱ", sum);  // U+FF71 adds 0x71
  // 65530 plus 0x71 (113) is 65643, which wraps to 107.
  EXPECT_EQ(sum, (65530 + 0x71) % 65536);
}

TEST_F(ProgramFileTest, NewProgramWritesExactBytesAndReadsBack) {
  NewProgram(program_);
  program_.FilePath = path_;
  program_.Modified = true;
  ASSERT_TRUE(WriteProgramFile(program_, port_));
  // A good write clears Modified.
  EXPECT_FALSE(program_.Modified);
  EXPECT_EQ(ReadBytes(path_), kNewProgramBytes);

  int notices = 0;
  const Connection told = program_.ProgramReplaced.connect([&] { ++notices; });
  ASSERT_TRUE(ReadProgramFile(program_, path_, port_));
  EXPECT_EQ(program_.RowCount, 0);
  // The tail read back is the empty line the write put after #SUM.
  EXPECT_EQ(program_.ProgramComment, u"\r\n");
  EXPECT_EQ(program_.FilePath, path_);
  EXPECT_EQ(notices, 1);
  // An empty log shows the write and the read gave no message.
  EXPECT_TRUE(port_.log.empty());
}

TEST_F(ProgramFileTest, RoundTripKeepsCellsCommentsAndGrowsTheProgramComment) {
  program_.RowCount = 2;
  program_.Cells[0][0] = {u'A', u'U', u'D', u'N', u'R', u"M012"};
  program_.Cells[0][6] = {u'C', u'N', u'N', u'L', u'R', u"T001 100"};
  program_.Cells[1][3] = {u'B', u'U', u'N', u'L', u'R', u"[SET] M004"};
  program_.CommentCount = 2;
  program_.Comments[0] = {u"M012", u"ﾓｰﾀｰ ｶｲｼ    "};
  program_.Comments[1] = {u"T001", u"ﾀｲﾏ         "};
  program_.ProgramComment = u"一行目\r\n";
  program_.FilePath = path_;
  ASSERT_TRUE(WriteProgramFile(program_, port_));

  LadderProgram read;
  ASSERT_TRUE(ReadProgramFile(read, path_, port_));
  EXPECT_EQ(read.RowCount, 2);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < kColumns; ++col)
      EXPECT_EQ(read.Cells[row][col], program_.Cells[row][col]);
  EXPECT_EQ(read.CommentCount, 2);
  EXPECT_EQ(read.Comments[0], program_.Comments[0]);
  EXPECT_EQ(read.Comments[1], program_.Comments[1]);
  // The read comment gains one empty line, the one the write appended.
  EXPECT_EQ(read.ProgramComment, u"一行目\r\n\r\n");
}

TEST_F(ProgramFileTest, EveryFailureEndsInANewProgramWithItsMessage) {
  const std::u16string damaged = kMsgDamagedFile;
  const std::u16string tooMany = kMsgTooManyRows;
  const std::vector<std::u16string> commentsEnd{u"#SIZE=0", u"#END"};
  // Each case breaks the format at one point; all show the damaged-file warning except 513 rows,
  // which shows the too-many-rows one, and a second line that is not #SIZE, which shows none.
  const struct {
    const char* name;
    std::string bytes;
    std::u16string message;  // empty: no message at all
  } cases[] = {
      {"wrong type line", WithChecksum(Concat(BlankRows(1, u"#TYPE=LAD1"), commentsEnd)), damaged},
      {"second line not a size", "#TYPE=LAD0\r\n#ROWS=0\r\n", u""},
      {"cell section not ended",
       WithChecksum({u"#TYPE=LAD0", u"#SIZE=0", u"#ENDX", u"#SIZE=0", u"#END"}), damaged},
      {"comment size line missing", WithChecksum({u"#TYPE=LAD0", u"#SIZE=0", u"#END", u"#END"}),
       damaged},
      {"comment section not ended",
       WithChecksum({u"#TYPE=LAD0", u"#SIZE=0", u"#END", u"#SIZE=1", u"M000ABC", u"#ENDE"}),
       damaged},
      {"checksum wrong", "#TYPE=LAD0\r\n#SIZE=0\r\n#END\r\n#SIZE=0\r\n#END\r\n#SUM=2094\r\n",
       damaged},
      {"checksum line missing", "#TYPE=LAD0\r\n#SIZE=0\r\n#END\r\n#SIZE=0\r\n#END\r\n", damaged},
      {"file ends inside the cells", "#TYPE=LAD0\r\n#SIZE=1\r\nSUDNN\r\n", damaged},
      {"empty file", "", damaged},
      {"row count beyond 16 bits", WithChecksum({u"#TYPE=LAD0", u"#SIZE=40000"}), damaged},
      {"negative row count",
       WithChecksum(Concat({u"#TYPE=LAD0", u"#SIZE=-1", u"#END"}, commentsEnd)), damaged},
      {"negative comment count",
       WithChecksum({u"#TYPE=LAD0", u"#SIZE=0", u"#END", u"#SIZE=-2", u"#END"}), damaged},
      {"more than 2433 comments",
       WithChecksum({u"#TYPE=LAD0", u"#SIZE=0", u"#END", u"#SIZE=2434", u"#END"}), damaged},
      {"513 rows", WithChecksum(Concat(BlankRows(513), commentsEnd)), tooMany},
      {"LF line ends only", "#TYPE=LAD0\n#SIZE=0\n#END\n#SIZE=0\n#END\n#SUM=2093\n", damaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    port_.log.clear();
    EXPECT_FALSE(Read(c.bytes));
    // Whatever the failure, the program ends as NewProgram leaves it: no rows, the default file
    // name and Modified cleared.
    EXPECT_EQ(program_.RowCount, 0);
    EXPECT_EQ(program_.FilePath, u"未定義.lad");
    EXPECT_FALSE(program_.Modified);
    if (c.message.empty()) {
      EXPECT_TRUE(port_.log.empty());
    } else {
      ASSERT_EQ(port_.log.size(), 1u);
      EXPECT_EQ(port_.log[0].text, c.message);
      EXPECT_EQ(port_.log[0].icon, Icon::Warning);
    }
  }
}

TEST_F(ProgramFileTest, MissingFileIsDamaged) {
  // A file that cannot be opened counts as damaged.
  EXPECT_FALSE(ReadProgramFile(program_, dir_.file("none.lad"), port_));
  EXPECT_EQ(port_.messages(), std::vector<std::u16string>{kMsgDamagedFile});
}

TEST_F(ProgramFileTest, Reads512Rows) {
  // 512 rows is the most a program file may hold; 513 is refused with its own message.
  ASSERT_TRUE(Read(WithChecksum(Concat(BlankRows(512), {u"#SIZE=0", u"#END"}))));
  EXPECT_EQ(program_.RowCount, 512);
}

// 2433 comments fill the table (a file of 2434 is damaged, above); the last one is read too.
TEST_F(ProgramFileTest, Reads2433Comments) {
  std::vector<std::u16string> lines = BlankRows(0);
  lines.push_back(u"#SIZE=2433");
  // The first four characters of a comment line are its key and the rest its text, so "M000c7"
  // stores key M000 with text c7.
  for (int i = 0; i < kCommentSlots; ++i) lines.push_back(u"M000c" + NumberText(i));
  lines.push_back(u"#END");
  ASSERT_TRUE(Read(WithChecksum(lines)));
  // The count fills every slot and the last entry holds its text.
  EXPECT_EQ(program_.CommentCount, 2433);
  EXPECT_EQ(program_.Comments[2432], (CommentEntry{u"M000", u"c2432"}));
  EXPECT_TRUE(port_.log.empty());
}

TEST_F(ProgramFileTest, ShortCellLinesGiveBlanksAndCommentsSplitByPosition) {
  // One row of seven cells: short lines are padded with blanks, characters past the fifth become
  // IoText, and an empty line is a blank cell.
  std::vector<std::u16string> lines{u"#TYPE=LAD0", u"#SIZE=1",
                                    u"AU",         u"",
                                    u"SUDNNX",     u"CNNLR[SET] M004",
                                    u"S",          u"SUDNN",
                                    u"SUDNN",      u"#END",
                                    u"#SIZE=3",    u" M1 ﾓｰﾀ",
                                    u"M0",         u"C07Fa very long comment text",
                                    u"#END"};
  // The tail after #SUM becomes the program comment unchanged.
  ASSERT_TRUE(Read(WithChecksum(lines, "comment\r\n")));
  EXPECT_EQ(program_.Cells[0][0], (LadderCell{u'A', u'U', u' ', u' ', u' ', u""}));
  EXPECT_EQ(program_.Cells[0][1], (LadderCell{u' ', u' ', u' ', u' ', u' ', u""}));
  EXPECT_EQ(program_.Cells[0][2].IoText, u"X");
  EXPECT_EQ(program_.Cells[0][3].IoText, u"[SET] M004");
  // The key is cut by position with its blanks kept; "M0" is shorter than a key and gives empty
  // text.
  EXPECT_EQ(program_.Comments[0], (CommentEntry{u" M1 ", u"ﾓｰﾀ"}));
  EXPECT_EQ(program_.Comments[1], (CommentEntry{u"M0", u""}));
  EXPECT_EQ(program_.Comments[2], (CommentEntry{u"C07F", u"a very long comment text"}));
  EXPECT_EQ(program_.ProgramComment, u"comment\r\n");
}

TEST_F(ProgramFileTest, ChecksumGuardsSummedLinesOnly) {
  program_.RowCount = 1;
  program_.Cells[0][0] = {u'A', u'U', u'D', u'N', u'R', u"M012"};
  program_.ProgramComment = u"note\r\n";
  program_.FilePath = path_;
  ASSERT_TRUE(WriteProgramFile(program_, port_));
  const std::string good = ReadBytes(path_);

  std::string changedComment = good;
  changedComment.replace(changedComment.find("note"), 4, "memo");
  // The program comment lies outside the sum, so a changed one still reads.
  EXPECT_TRUE(Read(changedComment));

  std::string changedCell = good;
  changedCell.replace(changedCell.find("AUDNRM012"), 9, "BUDNRM012");
  // A changed cell letter breaks the sum, so the read fails with the damaged warning.
  EXPECT_FALSE(Read(changedCell));
  EXPECT_EQ(port_.messages().back(), kMsgDamagedFile);
}

TEST_F(ProgramFileTest, InvalidBytesDecodeWithoutACrash) {
  // 0x81 0x20 is no character of code page 932, 0xFF neither.
  const std::string bytes =
      "#TYPE=LAD0\r\n#SIZE=0\r\n#END\r\n#SIZE=1\r\nM000\x81\x20\xFF\r\n#END\r\n#SUM=1\r\n";
  // #SUM=1 does not match these lines, so the read fails; decoding the bytes must still return and
  // give text.
  EXPECT_FALSE(Read(bytes));
  EXPECT_EQ(port_.messages().back(), kMsgDamagedFile);
  EXPECT_FALSE(DecodeCp932("\x81\x20\xFF").empty());
}

// A file from elsewhere whose comments hold bytes that stand for no character of
// the page (85 E2 is an unassigned double-byte code, A0 a byte that begins none, 81
// a lead byte without its trail), summed as the reader always summed them (U+FFFD
// for the pair, U+001A for a single byte).
TEST_F(ProgramFileTest, BytesThatStandForNoCharacterOpenAndSaveUnchanged) {
  struct Line {
    std::string bytes;
    std::u16string summed;  // the line as the reader without kept bytes gave it
  };
  // Lines before the comment section are plain text, so the summed form equals the bytes.
  std::vector<Line> lines{
      {"#TYPE=LAD0", u"#TYPE=LAD0"}, {"#SIZE=1", u"#SIZE=1"}, {"AUDNRM000", u"AUDNRM000"}};
  for (int col = 1; col < kColumns; ++col) lines.push_back({"SUDNN", u"SUDNN"});
  lines.insert(lines.end(), {{"#END", u"#END"},
                             {"#SIZE=2", u"#SIZE=2"},
                             {"M000\x85\xE2"
                              "ABC\xA0",
                              u"M000\uFFFDABC\u001A"},
                             {"M001\x81 x", u"M001\u001A x"},
                             {"#END", u"#END"}});
  int32_t sum = 0;
  std::string bytes;
  for (const Line& line : lines) {
    // The sum runs over the summed form, which is what the reader computes for these bytes.
    SumLine(line.summed, sum);
    bytes += line.bytes + "\r\n";
  }
  bytes += "#SUM=" + ToUtf8(NumberText(sum)) + "\r\nnote \xFE\r\n";

  ASSERT_TRUE(Read(bytes)) << (port_.messages().empty() ? "" : ToUtf8(port_.messages().back()));
  // The reader keeps undecodable bytes as KeptPairChar and KeptByteChar characters, which
  // ShowKeptBytes displays as 〓 and ?.
  EXPECT_EQ(FindCmnt(program_, u"M000"),
            (std::u16string{KeptPairChar(0x85, 0xE2), u'A', u'B', u'C', KeptByteChar(0xA0)}));
  EXPECT_EQ(ShowKeptBytes(FindCmnt(program_, u"M000")), u"〓ABC?");
  EXPECT_EQ(program_.ProgramComment, (u"note " + std::u16string{KeptByteChar(0xFE)} + u"\r\n"));

  program_.FilePath = dir_.file("saved.lad");
  // The writer turns those characters back into the same bytes.
  ASSERT_TRUE(WriteProgramFile(program_, port_));
  // Byte for byte, but for the empty line every save adds to the program comment.
  EXPECT_EQ(ReadBytes(program_.FilePath), bytes + "\r\n");
}

TEST_F(ProgramFileTest, FailedWriteKeepsTheOldFileAndTheProgramState) {
  // An existing file whose bytes must survive the failed write.
  WriteBytes(path_, kNewProgramBytes);
  program_.RowCount = 1;
  // U+301C cannot be encoded, so the write fails.
  program_.Cells[0][0].IoText = u"〜";  // U+301C has no code in the page
  program_.FilePath = path_;
  program_.Modified = true;
  EXPECT_FALSE(WriteProgramFile(program_, port_));
  EXPECT_EQ(ReadBytes(path_), kNewProgramBytes);
  // A failed write keeps Modified set, so the changes still count as unsaved.
  EXPECT_TRUE(program_.Modified);
  EXPECT_EQ(port_.messages(), std::vector<std::u16string>{kMsgProgramWriteFailed});
  // The folder's first entry is still prog.lad.
  EXPECT_EQ(std::filesystem::directory_iterator(dir_.path())->path().filename(), "prog.lad");
}

// given a folder the user may not write, then a save as a new file there fails with
// the message, while the user's own writable file there is written in place (root
// writes into any folder, so the saves run as a normal user).
TEST_F(ProgramFileTest, UnwritableFolderTakesNoNewFile) {
  WriteBytes(path_, kNewProgramBytes);
  // The folder and the file are handed to a normal user so the saves inside RunAsNormalUser meet
  // the folder's permissions.
  testing::GiveToNormalUser(dir_.path());
  testing::GiveToNormalUser(NativePath(path_));
  const std::u16string fresh = dir_.file("fresh.lad");
  const int code = testing::RunAsNormalUser([&] {
    // Mode 0555 takes write permission from the folder, so no new file can be made in it while the
    // existing file stays writable.
    if (::chmod(dir_.path().c_str(), 0555) != 0) return 2;
    program_.RowCount = 1;
    program_.FilePath = fresh;
    program_.Modified = true;
    const bool created = WriteProgramFile(program_, port_);
    program_.FilePath = path_;
    const bool rewritten = WriteProgramFile(program_, port_);
    ::chmod(dir_.path().c_str(), 0755);
    // Write permission is restored first; codes 2 to 4 tell which step failed, and 0 means only
    // the new-file save failed, with one message.
    if (created || !rewritten || program_.Modified) return 3;
    return port_.messages() == std::vector<std::u16string>{kMsgProgramWriteFailed} ? 0 : 4;
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(std::filesystem::exists(NativePath(fresh)));
  // The in-place save changed the file's bytes.
  EXPECT_NE(ReadBytes(path_), kNewProgramBytes);
}

TEST_F(ProgramFileTest, UnwritablePathsFailWithTheMessage) {
  // A folder named like a program file, to show that a path naming a folder is refused and the
  // folder is kept.
  std::filesystem::create_directory(dir_.path() / "folder.lad");
  for (const std::u16string& path :
       {dir_.file("no/such/folder/prog.lad"), dir_.file("folder.lad")}) {
    port_.log.clear();
    program_.FilePath = path;
    program_.Modified = true;
    EXPECT_FALSE(WriteProgramFile(program_, port_));
    EXPECT_TRUE(program_.Modified);
    EXPECT_EQ(port_.messages(), std::vector<std::u16string>{kMsgProgramWriteFailed});
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "folder.lad"));
}

class ClipFileTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::u16string path_ = dir_.file("temp.clp");
  ScriptedUserPort port_;
};

TEST_F(ClipFileTest, RoundTrip) {
  ClipBuffer clip;
  clip.ClipRows = 2;
  clip.Cells[1][6] = {u'C', u'N', u'N', u'L', u'R', u"[RES] M001"};
  ASSERT_TRUE(WriteClipFile(clip, path_, port_));
  ClipBuffer read;
  ASSERT_TRUE(ReadClipFile(read, path_));
  EXPECT_EQ(read.ClipRows, 2);
  EXPECT_EQ(read.Cells[1][6], clip.Cells[1][6]);
}

// A clip file holds at most 511 rows, and a file typed LAD0 is refused as a clip file.
TEST_F(ClipFileTest, SizeLimitsAndDamage) {
  auto clipLines = [](int rows) {
    std::vector<std::u16string> lines{u"#TYPE=CLP0", u"#SIZE=" + NumberText(rows)};
    for (int i = 0; i < rows * kColumns; ++i) lines.push_back(u"SUDNN");
    lines.push_back(u"#END");
    return lines;
  };
  const struct {
    const char* name;
    std::string bytes;
    bool ok;
  } cases[] = {
      {"511 rows", WithChecksum(clipLines(511)), true},
      {"512 rows", WithChecksum(clipLines(512)), false},
      {"negative rows", WithChecksum({u"#TYPE=CLP0", u"#SIZE=-1", u"#END"}), false},
      {"program file", kNewProgramBytes, false},
      {"empty file", "", false},
      {"bad checksum", "#TYPE=CLP0\r\n#SIZE=0\r\n#END\r\n#SUM=1\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path_, c.bytes);
    ClipBuffer clip;
    EXPECT_EQ(ReadClipFile(clip, path_), c.ok);
  }
}

TEST_F(ClipFileTest, EmptiedFileExistsWithLengthZeroAndDoesNotRead) {
  ClipBuffer clip;
  ASSERT_TRUE(WriteClipFile(clip, path_, port_));
  // EmptyClipFile cuts the file to length zero but keeps it.
  ASSERT_TRUE(EmptyClipFile(path_));
  EXPECT_TRUE(std::filesystem::exists(NativePath(path_)));
  EXPECT_EQ(ReadBytes(path_), "");
  // A zero-length clip file does not read.
  EXPECT_FALSE(ReadClipFile(clip, path_));
}

TEST_F(ClipFileTest, UnwritablePathShowsTheClipboardMessage) {
  ClipBuffer clip;
  // Clip files show their own write-failed message.
  EXPECT_FALSE(WriteClipFile(clip, dir_.file("missing/temp.clp"), port_));
  EXPECT_EQ(port_.messages(), std::vector<std::u16string>{kMsgClipWriteFailed});
}

TEST(TextFile, LinesEndAtCrLfOrLoneCr) {
  // CR LF and a lone CR end lines, a lone LF stays inside its line, and a final line end adds no
  // empty last line.
  EXPECT_EQ(SplitLines(u"a\r\nb\rc\nd\r\n"), (std::vector<std::u16string>{u"a", u"b", u"c\nd"}));
  EXPECT_EQ(SplitLines(u"a\r\n\r\n"), (std::vector<std::u16string>{u"a", u""}));
  EXPECT_EQ(SplitLines(u"tail"), (std::vector<std::u16string>{u"tail"}));
}

TEST(TextFile, CodePage932Mapping) {
  std::string bytes;
  // Each character maps to its code page bytes and back; € has no code, so encoding it fails.
  ASSERT_TRUE(EncodeCp932(u"\\～ｱ①漢", bytes));
  EXPECT_EQ(bytes, "\x5C\x81\x60\xB1\x87\x40\x8A\xBF");
  EXPECT_EQ(DecodeCp932(bytes), u"\\～ｱ①漢");
  EXPECT_FALSE(EncodeCp932(u"€", bytes));
}

}  // namespace
}  // namespace tavrin
