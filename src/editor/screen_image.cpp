#include "editor/screen_image.h"

#include "base/kept_bytes.h"

namespace tavrin {
namespace {

constexpr std::u16string_view kPictureNames[] = {
    u"ICN_A",    u"ICN_B",    u"ICN_C",    u"ICN_L",    u"ICN_S",    u"ICN_ERR",
    u"ICN_AR",   u"ICN_BR",   u"ICN_CR",   u"ICN_LR",   u"ICN_SR",   u"ICN_AG",
    u"ICN_BG",   u"ICN_CG",   u"ICN_0000", u"ICN_0001", u"ICN_0010", u"ICN_0011",
    u"ICN_0100", u"ICN_0101", u"ICN_0110", u"ICN_0111", u"ICN_1000", u"ICN_1001",
    u"ICN_1010", u"ICN_1011", u"ICN_1100", u"ICN_1101", u"ICN_1110", u"ICN_1111",
};
static_assert(std::size(kPictureNames) == static_cast<size_t>(Picture::ICN_1111) + 1);

int LinkBits(const LadderCell& cell) {
  return (cell.UpLink == u'U' ? 8 : 0) | (cell.DownLink == u'D' ? 4 : 0) |
         (cell.LeftLink == u'L' ? 2 : 0) | (cell.RightLink == u'R' ? 1 : 0);
}

}  // namespace

Picture NodePicture(int bits) {
  return static_cast<Picture>(static_cast<int>(Picture::ICN_0000) + (bits & 15));
}

std::u16string_view PictureName(Picture picture) {
  return kPictureNames[static_cast<size_t>(picture)];
}

ScreenImage::ScreenImage() {
  // The boxes show "0000" on light grey from the building of the grid until the
  // first display.
  for (LineNumberBox& box : LineNumbers) box = {u"0000", BoxColour::LightGrey};
}

ScreenCell ShowCell(const LadderCell& cell) {
  ScreenCell shown;
  shown.Symbol = cell.Symbol;
  switch (cell.Symbol) {
    case u'A':
      shown.SymL = Picture::ICN_L, shown.Sym = Picture::ICN_A, shown.SymR = Picture::ICN_L;
      break;
    case u'B':
      shown.SymL = Picture::ICN_L, shown.Sym = Picture::ICN_B, shown.SymR = Picture::ICN_L;
      break;
    case u'C':
      shown.SymL = Picture::ICN_L, shown.Sym = Picture::ICN_C, shown.SymR = Picture::ICN_S;
      break;
    case u'L':
      shown.SymL = Picture::ICN_L, shown.Sym = Picture::ICN_L, shown.SymR = Picture::ICN_L;
      break;
    case u'S':
      break;
    default:
      shown.Sym = Picture::ICN_ERR;
      break;
  }
  const int bits = LinkBits(cell);
  shown.Left = NodePicture(bits);
  shown.Node = u"0123456789ABCDEF"[bits];
  const bool down = cell.DownLink == u'D';
  shown.Lower = down ? Picture::ICN_1100 : Picture::ICN_0000;
  shown.LowerLink = down ? u'C' : u'0';
  // A text read from a file may hold control characters, shown as blanks as the
  // printout and the generated pictures show them, and bytes that stand for no
  // character, shown as replacement marks.
  shown.IoText = ShownText(cell.IoText);
  return shown;
}

Picture CursorPicture(char16_t symbol) {
  switch (symbol) {
    case u'A':
      return Picture::ICN_AR;
    case u'B':
      return Picture::ICN_BR;
    case u'C':
      return Picture::ICN_CR;
    case u'L':
      return Picture::ICN_LR;
    case u'S':
      return Picture::ICN_SR;
    default:
      return Picture::ICN_ERR;
  }
}

int16_t LineNumberOf(std::u16string_view boxText) {
  size_t pos = 0;
  while (pos < boxText.size() && boxText[pos] == u' ') ++pos;
  int value = 0;
  for (; pos < boxText.size() && boxText[pos] >= u'0' && boxText[pos] <= u'9'; ++pos) {
    value = value * 10 + (boxText[pos] - u'0');
    if (value > MaxRowIndex + 1) return 0;  // no box ever holds such a number
  }
  return static_cast<int16_t>(value);
}

}  // namespace tavrin
