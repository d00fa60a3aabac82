#include "print/print_job.h"

#include <algorithm>

#include "base/app_info.h"
#include "base/kept_bytes.h"
#include "base/save_name.h"
#include "model/edit_buffer.h"
#include "model/io_number.h"
#include "model/ladder_program.h"
#include "model/text_image.h"

namespace tavrin {
namespace {

std::u16string Indented(std::u16string_view text) {
  std::u16string line(kPrintIndent, u' ');
  line += text;
  return line;
}

// A text of the program as paper shows it: bytes kept from the file that stand for
// no character as their replacement marks.
std::u16string IndentedShown(std::u16string_view text) { return Indented(ShowKeptBytes(text)); }

}  // namespace

PrintJob StartPrintJob(std::u16string_view fontName, int size) {
  return PrintJob{std::u16string(fontName), size, {}};
}

void PrintHeader(PrintJob& job, const LadderProgram& program) {
  job.Lines.push_back(Indented(std::u16string(kAppTitle) + u" " + VersionText() +
                               u"    File Name = " + FileNameOf(program.FilePath)));
}

void PrintProgramComment(PrintJob& job, const LadderProgram& program) {
  job.Lines.emplace_back();
  const std::u16string_view comment = program.ProgramComment;
  size_t start = 0;
  for (;;) {
    const size_t end = comment.find(u"\r\n", start);
    job.Lines.push_back(IndentedShown(comment.substr(start, end - start)));
    if (end == std::u16string_view::npos) break;
    start = end + 2;
  }
}

void PrintCircuits(PrintJob& job, const LadderProgram& program, int16_t first, int16_t stop) {
  job.Lines.emplace_back();
  // A damaged row count never reads past the grid.
  const int16_t last = static_cast<int16_t>(std::clamp<int>(stop, 0, program.RowCount));
  EditBuffer circuit;
  TextImage image;
  for (int16_t row = first; row >= 0 && row < last;) {
    const int16_t top = row;
    if (!LoadNextCirc(program, row, circuit)) break;
    // The circuit ends at the latest on the row before the stop row.
    for (int r = last - top; r < kBufRows; ++r)
      for (int col = 0; col < kColumns; ++col) circuit.At(r, col) = LadderCell{};
    BuildTextImage(circuit, image);
    for (const std::u16string& line : RenderTextImage(image, top, program))
      job.Lines.push_back(IndentedShown(line));
    if (row <= top) break;  // never loop on a damaged grid
  }
}

void PrintComments(PrintJob& job, const LadderProgram& program) {
  job.Lines.emplace_back();
  const int count =
      std::clamp<int>(program.CommentCount, 0, static_cast<int>(program.Comments.size()));
  if (count == 0) {
    job.Lines.push_back(Indented(kMsgNoComments));
    return;
  }
  for (int i = 0; i < count; ++i) {
    const CommentEntry& entry = program.Comments[static_cast<size_t>(i)];
    job.Lines.push_back(IndentedShown(entry.Key + u" = " + entry.Text));
  }
}

}  // namespace tavrin
