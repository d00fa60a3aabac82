/*
 * Converts a LadderProgram and a ClipBuffer to and from their line-based files. Each file starts
 * with a #TYPE line and a #SIZE line, then seven cell lines per row and #END. The program file
 * adds a second #SIZE line, the comment entries and another #END. A #SUM line follows, holding the
 * SumLine total of every earlier line, which LineReader accumulates while reading. In the program
 * file, the lines after #SUM form the program comment and lie outside the sum. Failures are
 * reported through UserPort.
 */
#include "model/program_file.h"

#include <algorithm>

#include "base/checksum.h"
#include "base/text.h"
#include "base/text_file.h"
#include "base/user_port.h"

namespace tavrin {
namespace {

constexpr std::u16string_view kSizePrefix = u"#SIZE=";
constexpr std::u16string_view kSumPrefix = u"#SUM=";

// Hands out the lines of a file in order, summing those that the checksum covers.
class LineReader {
 public:
  explicit LineReader(const std::vector<std::u16string>& lines) : lines_(lines) {}

  // Next adds each line to the running sum. NextUnsummed serves the #SUM line itself and the
  // program comment, which the checksum does not cover.
  const std::u16string* Next() {
    const std::u16string* line = NextUnsummed();
    if (line) SumLine(*line, sum_);
    return line;
  }
  const std::u16string* NextUnsummed() {
    return next_ < lines_.size() ? &lines_[next_++] : nullptr;
  }
  size_t Position() const { return next_; }
  int32_t Sum() const { return sum_; }

 private:
  const std::vector<std::u16string>& lines_;
  size_t next_ = 0;
  int32_t sum_ = 0;
};

// The number the text begins with: an optional minus sign and decimal digits,
// 0 when there are none. Large values are capped well beyond any valid count.
long long LeadingNumber(std::u16string_view text) {
  bool negative = !text.empty() && text[0] == u'-';
  long long value = 0;
  for (char16_t ch : text.substr(negative ? 1 : 0)) {
    if (ch < u'0' || ch > u'9') break;
    // Digits stop accumulating once the value reaches 1e11, so a long digit run cannot overflow
    // yet still reads as too large for ReadCount.
    if (value < 100000000000LL) value = value * 10 + (ch - u'0');
  }
  return negative ? -value : value;
}

bool StartsWith(const std::u16string* line, std::u16string_view prefix) {
  return line && line->starts_with(prefix);
}

// A count after "#SIZE=": a 16-bit value that is not negative.
bool ReadCount(const std::u16string& line, int& count) {
  // "#SIZE=12abc" gives 12, and "#SIZE=" gives 0.
  long long value = LeadingNumber(std::u16string_view(line).substr(kSizePrefix.size()));
  // The limit keeps the count within int16_t, where it is later stored.
  if (value < 0 || value > 32767) return false;
  count = static_cast<int>(value);
  return true;
}

void ReadCell(const std::u16string& line, LadderCell& cell) {
  // Positions missing from a short line read as blanks, so "A" gives symbol A, four blank links
  // and an empty IoText.
  auto at = [&line](size_t i) { return i < line.size() ? line[i] : u' '; };
  cell.Symbol = at(0);
  cell.UpLink = at(1);
  cell.DownLink = at(2);
  cell.LeftLink = at(3);
  cell.RightLink = at(4);
  cell.IoText = line.size() > 5 ? line.substr(5) : std::u16string();
}

std::u16string CellLine(const LadderCell& cell) {
  std::u16string line{cell.Symbol, cell.UpLink, cell.DownLink, cell.LeftLink, cell.RightLink};
  return line + cell.IoText;
}

// Reads |rows| rows of cell lines into |cells|; false when the file ends early.
bool ReadCells(LineReader& reader, int rows, std::vector<LadderRow>& cells) {
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const std::u16string* line = reader.Next();
      // An early end fails the read; the cells read so far stay in |cells|.
      if (!line) return false;
      ReadCell(*line, cells[row][col]);
    }
  }
  return true;
}

void AppendCellLines(const std::vector<LadderRow>& cells, int rows,
                     std::vector<std::u16string>& lines) {
  for (int row = 0; row < rows; ++row)
    for (const LadderCell& cell : cells[row]) lines.push_back(CellLine(cell));
}

bool ChecksumLineMatches(LineReader& reader) {
  // The sum is taken before the #SUM line is read, and that line is read unsummed so it does not
  // count itself.
  int32_t sum = reader.Sum();
  const std::u16string* line = reader.NextUnsummed();
  return StartsWith(line, kSumPrefix) &&
         LeadingNumber(std::u16string_view(*line).substr(kSumPrefix.size())) == sum;
}

enum class ReadResult { Ok, Damaged, TooManyRows, NoSizeLine };

ReadResult ReadProgramLines(const std::vector<std::u16string>& lines, LadderProgram& program) {
  LineReader reader(lines);
  const std::u16string* line = reader.Next();
  if (!line || *line != u"#TYPE=LAD0") return ReadResult::Damaged;
  line = reader.Next();
  if (!line) return ReadResult::Damaged;
  // A missing size line has its own result, so ReadProgramFile fails without showing a message.
  if (!line->starts_with(kSizePrefix)) return ReadResult::NoSizeLine;
  int rows = 0;
  if (!ReadCount(*line, rows)) return ReadResult::Damaged;
  // Grid has 512 rows, so 513 (513 - 1 > 511) is refused.
  if (rows - 1 > MaxRowIndex) return ReadResult::TooManyRows;
  program.RowCount = static_cast<int16_t>(rows);
  if (!ReadCells(reader, rows, program.Cells)) return ReadResult::Damaged;
  line = reader.Next();
  if (!line || *line != u"#END") return ReadResult::Damaged;

  line = reader.Next();
  int comments = 0;
  // StartsWith rejects a null line before ReadCount dereferences it; more than 2433 entries are
  // refused.
  if (!StartsWith(line, kSizePrefix) || !ReadCount(*line, comments) || comments > kCommentSlots)
    return ReadResult::Damaged;
  program.CommentCount = static_cast<int16_t>(comments);
  for (int i = 0; i < comments; ++i) {
    line = reader.Next();
    if (!line) return ReadResult::Damaged;
    CommentEntry& entry = program.Comments[i];
    // The first four characters are the key and the rest is the text; a short line leaves a short
    // key.
    entry.Key = line->substr(0, 4);
    entry.Text = line->size() > 4 ? line->substr(4) : std::u16string();
  }
  line = reader.Next();
  if (!line || *line != u"#END") return ReadResult::Damaged;
  // The checksum is verified before any program comment is taken.
  if (!ChecksumLineMatches(reader)) return ReadResult::Damaged;

  program.ProgramComment.clear();
  // Each remaining line is rejoined with CR LF, so the comment keeps its line breaks.
  while ((line = reader.NextUnsummed())) {
    program.ProgramComment += *line;
    program.ProgramComment += u"\r\n";
  }
  return ReadResult::Ok;
}

}  // namespace

std::vector<std::u16string> ProgramFileLines(const LadderProgram& program) {
  std::vector<std::u16string> lines;
  // The counts are clamped so a damaged RowCount or CommentCount never reads past the tables.
  const int rows = std::max<int>(0, std::min<int>(program.RowCount, MaxRowIndex + 1));
  const int comments = std::max<int>(0, std::min<int>(program.CommentCount, kCommentSlots));
  lines.reserve(8 + rows * kColumns + comments);
  lines.push_back(u"#TYPE=LAD0");
  lines.push_back(u"#SIZE=" + NumberText(rows));
  AppendCellLines(program.Cells, rows, lines);
  lines.push_back(u"#END");
  lines.push_back(u"#SIZE=" + NumberText(comments));
  for (int i = 0; i < comments; ++i)
    lines.push_back(program.Comments[i].Key + program.Comments[i].Text);
  lines.push_back(u"#END");
  int32_t sum = 0;
  // The sum covers the lines up to the second #END, the same lines ReadProgramLines sums.
  for (const std::u16string& line : lines) SumLine(line, sum);
  lines.push_back(u"#SUM=" + NumberText(sum));
  // The comment is written unchanged and followed by the file's last line end.
  lines.push_back(program.ProgramComment);
  return lines;
}

bool WriteProgramFile(LadderProgram& program, UserPort& port) {
  if (!WriteTextLines(program.FilePath, ProgramFileLines(program))) {
    port.inform(kMsgProgramWriteFailed, Icon::Warning);
    return false;
  }
  // Modified is cleared only once the write has succeeded.
  program.Modified = false;
  program.NotifyProgramSaved();
  return true;
}

bool ReadProgramFile(LadderProgram& program, const std::u16string& path, UserPort& port) {
  // FilePath is set first; every failure still ends in NewProgram, which gives back the untitled
  // path.
  program.FilePath = path;
  std::vector<std::u16string> lines;
  ReadResult result = ReadTextLines(path, lines, kMaxProgramFileBytes)
                          ? ReadProgramLines(lines, program)
                          : ReadResult::Damaged;
  switch (result) {
    case ReadResult::Ok:
      program.Modified = false;
      program.NotifyProgramReplaced();
      return true;
    case ReadResult::Damaged:
      port.inform(kMsgDamagedFile, Icon::Warning);
      break;
    case ReadResult::TooManyRows:
      port.inform(kMsgTooManyRows, Icon::Warning);
      break;
    case ReadResult::NoSizeLine:
      break;
  }
  // NewProgram discards rows and comments that a failed read wrote partially.
  NewProgram(program);
  return false;
}

std::u16string ClipFilePath() { return SystemDirectory() + u"/temp.clp"; }

bool WriteClipFile(const ClipBuffer& clip, const std::u16string& path, UserPort& port) {
  const int rows = std::max<int>(0, std::min<int>(clip.ClipRows, MaxRowIndex + 1));
  std::vector<std::u16string> lines{u"#TYPE=CLP0", u"#SIZE=" + NumberText(rows)};
  AppendCellLines(clip.Cells, rows, lines);
  lines.push_back(u"#END");
  int32_t sum = 0;
  for (const std::u16string& line : lines) SumLine(line, sum);
  lines.push_back(u"#SUM=" + NumberText(sum));
  if (!WriteTextLines(path, lines)) {
    port.inform(kMsgClipWriteFailed, Icon::Warning);
    return false;
  }
  return true;
}

bool ReadClipFile(ClipBuffer& clip, const std::u16string& path) {
  std::vector<std::u16string> lines;
  if (!ReadTextLines(path, lines, kMaxClipFileBytes)) return false;
  LineReader reader(lines);
  const std::u16string* line = reader.Next();
  if (!line || *line != u"#TYPE=CLP0") return false;
  line = reader.Next();
  int rows = 0;
  if (!StartsWith(line, kSizePrefix) || !ReadCount(*line, rows)) return false;
  clip.ClipRows = static_cast<int16_t>(rows);
  // ClipRows already holds the count read; at most 511 rows are accepted.
  if (rows > MaxRowIndex) return false;
  if (!ReadCells(reader, rows, clip.Cells)) return false;
  line = reader.Next();
  if (!line || *line != u"#END") return false;
  return ChecksumLineMatches(reader);
}

// The clipboard file is truncated in place instead of being replaced through WriteTextLines.
bool EmptyClipFile(const std::u16string& path) { return TruncateFile(path); }

}  // namespace tavrin
