/*
 * Turns an edit buffer's ladder cells into fixed-width text cells, and those into printable lines.
 * BuildTextImage clears the image, then maps each cell's symbol to a 12-character picture and its
 * links to one-character marks. RenderTextImage joins each row's cells into four lines that share
 * one width. The element line starts with a five-character row number; the others start with a
 * blank margin of the same width. It renders down to the last row holding a mark or a picture, and
 * takes I/O comments from the program's table.
 */
#include "model/text_image.h"

#include "base/text.h"
#include "model/io_number.h"
#include "model/ladder_program.h"

namespace tavrin {
namespace {

constexpr size_t kFieldWidth = 12;
const std::u16string kBlankField(kFieldWidth, u' ');

// Any symbol without a picture gives a row of question marks, so a damaged cell still shows on
// paper; every result is exactly kFieldWidth characters.
std::u16string PictureOf(char16_t symbol) {
  switch (symbol) {
    case u'A':
      return u"----| |-----";
    case u'B':
      return u"----|/|-----";
    case u'C':
      return u"----( )     ";
    case u'L':
      return u"------------";
    case u'S':
      return kBlankField;
    default:
      return u"????????????";
  }
}

// A link equal to its expected letter draws a bar and 'N' draws a blank; any other value gives
// '?'. For example UpLink 'U' gives '|', and UpLink 'D' gives '?'.
char16_t LinkMark(char16_t link, char16_t letter) {
  if (link == letter) return u'|';
  return link == u'N' ? u' ' : u'?';
}

// A cell with no links at all is blank; one joined only left ('L') and right ('R') is a plain
// dash; every other combination is drawn as a junction '+'.
char16_t NodeMarkOf(const LadderCell& x) {
  const bool upDownNone = x.UpLink == u'N' && x.DownLink == u'N';
  if (upDownNone && x.LeftLink == u'N' && x.RightLink == u'N') return u' ';
  if (upDownNone && x.LeftLink == u'L' && x.RightLink == u'R') return u'-';
  return u'+';
}

// Texts read from a file may hold control characters (a lone LF): shown as blanks,
// so that the picture stays one line on paper and in a generated comment.
std::u16string FitField(std::u16string_view text) {
  // Cutting to the width before blanking keeps at most 12 characters; resize then pads a shorter
  // text with blanks, so an empty IoText gives kBlankField.
  std::u16string field = BlankControls(text.substr(0, kFieldWidth));
  field.resize(kFieldWidth, u' ');
  return field;
}

// Only marks and pictures are checked: a row whose cells hold nothing but I/O text does not count
// as holding something.
bool RowHoldsSomething(const TextImage& image, int row) {
  for (int col = 0; col < kColumns; ++col) {
    const TextImageCell& cell = image.Cells[static_cast<size_t>(row * kColumns + col)];
    if (cell.UpMark != u' ' || cell.NodeMark != u' ' || cell.DownMark != u' ' ||
        cell.Picture != kBlankField)
      return true;
  }
  return false;
}

// Right-aligns to five characters to match the blank margin of the other three lines, e.g. 7
// becomes "    7"; a longer number is kept whole.
std::u16string RowNumber(int number) {
  std::u16string text = NumberText(number);
  if (text.size() < 5) text.insert(0, 5 - text.size(), u' ');
  return text;
}

}  // namespace

void ClearTextImage(TextImage& image) {
  for (TextImageCell& cell : image.Cells) {
    cell.Picture = kBlankField;
    cell.UpMark = cell.NodeMark = cell.DownMark = u' ';
    cell.IoField = kBlankField;
  }
}

void BuildTextImage(const EditBuffer& buffer, TextImage& image) {
  ClearTextImage(image);
  for (size_t i = 0; i < image.Cells.size(); ++i) {
    const LadderCell& x = buffer.Cells[i];
    TextImageCell& cell = image.Cells[i];
    cell.Picture = PictureOf(x.Symbol);
    cell.UpMark = LinkMark(x.UpLink, u'U');
    cell.NodeMark = NodeMarkOf(x);
    cell.DownMark = LinkMark(x.DownLink, u'D');
    cell.IoField = FitField(x.IoText);
  }
}

std::vector<std::u16string> RenderTextImage(const TextImage& image, int firstRow,
                                            const LadderProgram& program) {
  // Starting at 0 means row 0 is always rendered, so a blank image still gives four lines.
  int lastRow = 0;
  for (int row = 0; row < kBufRows; ++row)
    if (RowHoldsSomething(image, row)) lastRow = row;

  std::vector<std::u16string> lines;
  const std::u16string margin(5, u' ');
  for (int row = 0; row <= lastRow; ++row) {
    std::u16string up = margin, element = RowNumber(firstRow + row), io = margin, comment = margin;
    for (int col = 0; col < kColumns; ++col) {
      const TextImageCell& cell = image.Cells[static_cast<size_t>(row * kColumns + col)];
      // Each cell adds one mark column plus a 12-character field to every line, keeping the four
      // lines of a row the same width.
      up += cell.UpMark + kBlankField;
      element += cell.NodeMark + cell.Picture;
      io += cell.DownMark + cell.IoField;
      // Only cells whose I/O field yields a number get a comment, placed after the down mark;
      // other cells get blanks.
      const std::u16string number = CellIoNumber(cell.IoField);
      comment +=
          cell.DownMark + (number.empty() ? kBlankField : BlankControls(FindCmnt(program, number)));
    }
    lines.push_back(std::move(up));
    lines.push_back(std::move(element));
    lines.push_back(std::move(io));
    lines.push_back(std::move(comment));
  }
  return lines;
}

}  // namespace tavrin
