/*
 * Turns program rows into text: they are copied into an edit buffer, built into a text image and
 * rendered. ProgramListing joins these pictures with the I/O comment table and the program
 * comment, under fixed section headings. Every line passes through ListingLine, so control
 * characters, kept bytes and trailing blanks are handled the same way in all parts.
 */
#include "compare/circuit_picture.h"

#include <algorithm>

#include "base/kept_bytes.h"
#include "model/edit_buffer.h"
#include "model/text_image.h"

namespace tavrin {
namespace {

std::u16string ListingLine(std::u16string_view text) {
  std::u16string line = ShownText(text);
  // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the line becomes
  // empty.
  line.erase(line.find_last_not_of(u' ') + 1);
  return line;
}

}  // namespace

std::vector<std::u16string> CircuitPicture(const LadderProgram& program, const RowRange& rows,
                                           int firstNumber) {
  std::vector<std::u16string> lines;
  EditBuffer buffer;
  TextImage image;
  // The edit buffer takes kBufRows rows at a time; each chunk's lines are numbered on from
  // firstNumber + from.
  for (int from = 0; from < rows.Rows; from += kBufRows) {
    // Cleared for each chunk, so a shorter last chunk keeps no cells of the chunk before it.
    ClearEditBuf(buffer);
    const int count = std::min(kBufRows, rows.Rows - from);
    for (int row = 0; row < count; ++row)
      for (int col = 0; col < kColumns; ++col)
        buffer.At(row, col) =
            program.Cells[static_cast<size_t>(rows.First + from + row)][static_cast<size_t>(col)];
    BuildTextImage(buffer, image);
    for (const std::u16string& line : RenderTextImage(image, firstNumber + from, program))
      lines.push_back(ListingLine(line));
  }
  return lines;
}

std::vector<std::u16string> ProgramListing(const LadderProgram& program) {
  std::vector<std::u16string> lines{kListingCircuits};
  const int rowCount = std::clamp<int>(program.RowCount, 0, MaxRowIndex + 1);
  for (int row = 0; row < rowCount;) {
    // Clamped so that each step advances at least one row and never passes rowCount, whatever row
    // GetNextCirc gives.
    const int next =
        std::clamp<int>(GetNextCirc(program, static_cast<int16_t>(row)), row + 1, rowCount);
    const std::vector<std::u16string> picture =
        CircuitPicture(program, {static_cast<int16_t>(row), static_cast<int16_t>(next - row)}, 0);
    lines.insert(lines.end(), picture.begin(), picture.end());
    lines.emplace_back();
    row = next;
  }
  lines.emplace_back(kListingComments);
  const int comments = std::clamp<int>(program.CommentCount, 0, kCommentSlots);
  for (int i = 0; i < comments; ++i) {
    const CommentEntry& entry = program.Comments[static_cast<size_t>(i)];
    lines.push_back(ListingLine(entry.Key + u" " + entry.Text));
  }
  lines.emplace_back();
  lines.emplace_back(kListingProgramComment);
  const std::u16string body = ProgramCommentBody(program);
  // An empty body gives no lines, while a body ending in a line break gives a final empty line:
  // "A\r\n" gives "A" and "".
  for (size_t start = 0; start <= body.size() && !body.empty();) {
    size_t end = body.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = body.size();
    lines.push_back(ListingLine(body.substr(start, end - start)));
    // A line ends at CR LF or a lone CR, as the file reader takes it; a lone LF too.
    start = end + (body.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

}  // namespace tavrin
