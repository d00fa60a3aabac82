#pragma once
// The fixed-width text rendering of one circuit, shared by printing, the ladder
// pictures in generated files and the test file.

#include <array>
#include <string>
#include <vector>

#include "model/edit_buffer.h"

namespace tavrin {

struct LadderProgram;

struct TextImageCell {
  std::u16string Picture;  // 12 characters
  char16_t UpMark = u' ';
  char16_t NodeMark = u' ';
  char16_t DownMark = u' ';
  std::u16string IoField;  // 12 characters

  bool operator==(const TextImageCell&) const = default;
};

/// 49 image cells, index = row * 7 + column, as in an EditBuffer.
struct TextImage {
  std::array<TextImageCell, kBufCells> Cells;
};

/// Every picture and field becomes 12 blanks, every mark a blank.
void ClearTextImage(TextImage& image);

/// Clears |image| and fills it from the 49 cells of |buffer|.
void BuildTextImage(const EditBuffer& buffer, TextImage& image);

/// Four lines per image row (up, element, I/O, comment) from row 0 to the last row
/// holding a mark or a picture; |firstRow| numbers the element lines. Comments are
/// looked up in |program|'s table.
std::vector<std::u16string> RenderTextImage(const TextImage& image, int firstRow,
                                            const LadderProgram& program);

}  // namespace tavrin
