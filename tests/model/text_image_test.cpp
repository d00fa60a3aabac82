/*
 * Tests that turn an EditBuffer into a TextImage with BuildTextImage and render it from a given
 * first row number with RenderTextImage. Each counted buffer row becomes four lines: a top line,
 * the element line carrying the row number, an I/O text line and a comment line. Comments are
 * found by looking up cell texts in the LadderProgram.
 */
#include "model/text_image.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "model/ladder_program.h"

namespace tavrin {
namespace {

std::u16string Blanks(size_t n) { return std::u16string(n, u' '); }

// Builds a fresh image each time, so no state carries between calls; the default program has no
// comments.
std::vector<std::u16string> Render(const EditBuffer& buffer, int firstRow,
                                   const LadderProgram& program = LadderProgram()) {
  TextImage image;
  BuildTextImage(buffer, image);
  return RenderTextImage(image, firstRow, program);
}

// Row 0: A M000, lines, coil M001, with the rail in column 0.
EditBuffer OneRowCircuit() {
  EditBuffer b;  // as LoadCirc leaves it: rows below the circuit are empty
  b.At(0, 0) = {u'A', u'U', u'D', u'N', u'R', u"M000"};
  for (int c = 1; c <= 5; ++c) b.At(0, c) = {u'L', u'N', u'N', u'L', u'R', u""};
  b.At(0, 6) = {u'C', u'N', u'N', u'L', u'R', u"M001"};
  return b;
}

TEST(TextImage, EmptyBufferIsFourLinesOfRowZero) {
  // Even an empty buffer renders one row: 5 columns for the row number plus 7 cells of 13 columns,
  // 96 in all.
  const std::vector<std::u16string> expected = {Blanks(96), u"    0" + Blanks(91), Blanks(96),
                                                Blanks(96)};
  EXPECT_EQ(Render(EditBuffer{}, 0), expected);
}

TEST(TextImage, OneRowCircuitWithComment) {
  LadderProgram program;
  program.Comments[0] = {u"M001", u"ﾓｰﾀ1       "};
  program.CommentCount = 1;
  // 5 number columns + 13 for the rail cell + 65 for five line cells + 13 for the coil = 96.
  const std::u16string element = u"   12+----| |-----" + std::u16string(u"-------------") +
                                 u"-------------" + u"-------------" + u"-------------" +
                                 u"-------------" + u"-----( )     ";
  const std::vector<std::u16string> expected = {
      u"     |" + Blanks(90),
      element,
      u"     |M000        " + Blanks(65) + u" M001        ",
      u"     |" + Blanks(12) + Blanks(65) + u" ﾓｰﾀ1       ",
  };
  // Row number 12 comes from firstRow, not from the buffer's row index.
  EXPECT_EQ(Render(OneRowCircuit(), 12, program), expected);
}

// given an I/O text and a comment read from a file with control characters, then
// the picture shows each as a blank and stays one line per line.
TEST(TextImage, ControlCharactersPrintAsBlanks) {
  EditBuffer b = OneRowCircuit();
  // The comment for M001 is still found though the text carries more after a newline.
  b.At(0, 6).IoText = u"M001\n JP 0";
  LadderProgram program;
  program.Comments[0] = {u"M001", u"x\ry\x1A\x9F "};
  program.CommentCount = 1;
  const std::vector<std::u16string> lines = Render(b, 0, program);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], u"     |M000        " + Blanks(65) + u" M001  JP 0  ");
  // The comment line's length follows the stored comment rather than padding to 96.
  EXPECT_EQ(lines[3], u"     |" + Blanks(12) + Blanks(65) + u" x y   ");
}

TEST(TextImage, MarksAndPicturesOfOddCells) {
  EditBuffer b;
  b.At(0, 1) = {u' ', u' ', u' ', u' ', u' ', u""};  // a damaged cell line
  b.At(0, 2) = {u'B', u'X', u'D', u'L', u'R', u"[SET] M004 and more"};
  b.At(1, 2) = {u'S', u'U', u'N', u'N', u'N', u""};
  const std::vector<std::u16string> lines = Render(b, 0);
  ASSERT_EQ(lines.size(), 8u);  // row 1 holds an up mark
  // The damaged cell and the fields of column 2 that the renderer does not draw show as '?'.
  EXPECT_EQ(lines[0], Blanks(5) + Blanks(13) + u"?" + Blanks(12) + u"?" + Blanks(12) + Blanks(52));
  EXPECT_EQ(lines[1], u"    0" + Blanks(13) + u"+????????????" + u"+----|/|-----" + Blanks(52));
  // I/O text is cut to the 12 columns of a cell.
  EXPECT_EQ(lines[2], Blanks(5) + Blanks(13) + u"?" + Blanks(12) + u"|[SET] M004 a" + Blanks(52));
  // The 'S' symbol alone makes row 1 count, so eight lines come out.
  EXPECT_EQ(lines[5], u"    1" + Blanks(26) + u"+" + Blanks(12) + Blanks(52));
}

TEST(TextImage, CutTextIsStillLookedUpAndCommentWidthIsKept) {
  LadderProgram program;
  program.Comments[0] = {u"M004", u"short"};
  program.CommentCount = 1;
  EditBuffer b;
  b.At(0, 0).IoText = u"[SET] M004 and more";
  b.At(0, 0).Symbol = u'C';
  const std::vector<std::u16string> lines = Render(b, 0, program);
  ASSERT_EQ(lines.size(), 4u);
  // This comment line is 89 columns long while the text line beside it stays at 96.
  EXPECT_EQ(lines[3], Blanks(6) + u"short" + Blanks(78));
  EXPECT_EQ(lines[2].size(), 96u);
}

TEST(TextImage, TrailingRowsWithTextOnlyAreNotRendered) {
  EditBuffer b = OneRowCircuit();
  b.At(3, 4).IoText = u"M123";  // a text alone does not make a row count
  EXPECT_EQ(Render(b, 0).size(), 4u);
  b.At(3, 4).Symbol = u'A';
  // Giving a symbol makes rows 0 to 3 count: 4 rows of 4 lines.
  EXPECT_EQ(Render(b, 0).size(), 16u);
}

TEST(TextImage, ClearTextImageBlanksEverything) {
  TextImage image;
  BuildTextImage(OneRowCircuit(), image);
  ClearTextImage(image);
  for (const TextImageCell& cell : image.Cells) {
    EXPECT_EQ(cell, (TextImageCell{Blanks(12), u' ', u' ', u' ', Blanks(12)}));
  }
}

}  // namespace
}  // namespace tavrin
