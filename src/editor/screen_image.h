#pragma once
// What the grid of the main window shows, as plain data: for each of the 49 cells
// the pictures of frmIcn, the I/O text and the comment, the seven line-number
// boxes, the elapsed-value labels and the scroll bar. The grid widget draws it and
// decides nothing; the on-ladder monitor redraws contacts and coils from it.

#include <array>
#include <cstdint>
#include <string>

#include "model/ladder_program.h"

namespace tavrin {

struct EditBuffer;

/// The pictures of frmIcn. The node pictures ICN_0000 .. ICN_1111 are in binary
/// order (up 8, down 4, left 2, right 1), so NodePicture(bits) is ICN_0000 + bits.
enum class Picture : uint8_t {
  ICN_A,    // normally-open contact
  ICN_B,    // normally-closed contact
  ICN_C,    // coil
  ICN_L,    // horizontal line across the cell
  ICN_S,    // blank
  ICN_ERR,  // solid square: a symbol letter of no known kind
  ICN_AR,   // ICN_A .. ICN_S on grey: the cursor cell
  ICN_BR,
  ICN_CR,
  ICN_LR,
  ICN_SR,
  ICN_AG,  // contact and coil in the live "on" state (simulation only)
  ICN_BG,
  ICN_CG,
  ICN_0000,
  ICN_0001,
  ICN_0010,
  ICN_0011,
  ICN_0100,
  ICN_0101,
  ICN_0110,
  ICN_0111,
  ICN_1000,
  ICN_1001,
  ICN_1010,
  ICN_1011,
  ICN_1100,
  ICN_1101,
  ICN_1110,
  ICN_1111,
};

/// The node picture of the link bits (0..15).
Picture NodePicture(int bits);
/// The picture's name as frmIcn knows it ("ICN_1101").
std::u16string_view PictureName(Picture picture);

/// Which parts of a screen cell carry power while a simulation runs (all false
/// otherwise); the grid draws them in the live colour.
struct CellPower {
  bool Node = false;       // the node at the cell's left edge (imgLeft)
  bool LowerLink = false;  // the vertical link below that node (imgLower, imgLowerL)
  bool Lead = false;       // the element's left lead and its body (imgSymL, imgSym)
  bool RightLead = false;  // the element's right lead (imgSymR; never for an output)

  bool operator==(const CellPower&) const = default;
};

/// One cell of the screen.
struct ScreenCell {
  // The screen image proper: symbol letter, node digit "0".."F" (8 up, 4 down,
  // 2 left, 1 right), lower-link letter ("C" with a down link, else "0"), I/O text.
  char16_t Symbol = u'S';
  char16_t Node = u'0';
  char16_t LowerLink = u'0';
  std::u16string IoText;

  // The pictures: node at the left edge, both halves of the link below it, the
  // symbol's left lead, the symbol, its right lead.
  Picture Left = Picture::ICN_0000;
  Picture Lower = Picture::ICN_0000;  // imgLower and imgLowerL alike
  Picture SymL = Picture::ICN_S;
  Picture Sym = Picture::ICN_S;
  Picture SymR = Picture::ICN_S;

  std::u16string Comment;  // txtCmnt

  /// Power flow on the live ladder; every display draws the cell unpowered.
  CellPower Power;
  /// A running simulation holds the cell's relay at a value.
  bool Held = false;

  bool operator==(const ScreenCell&) const = default;
};

enum class BoxColour : uint8_t { LightGrey, White, Cyan, Yellow };

/// One line-number box lblLineNo.
struct LineNumberBox {
  std::u16string Text;
  BoxColour Colour = BoxColour::LightGrey;

  bool operator==(const LineNumberBox&) const = default;
};

/// Which display produced the screen last.
enum class ScreenSource : uint8_t { None, Ladder, EditBuf };

constexpr int kScreenRows = 7;
constexpr int kScreenCells = kScreenRows * kColumns;
constexpr int kElapsedLabels = 8;

/// The coverage marks as the read-mode screen shows them; all clear when they are
/// not shown.
struct CoverageScreen {
  std::array<bool, kScreenRows> Rows{};    // screen rows of circuits that never conducted
  std::array<bool, kScreenCells> Cells{};  // cells of outputs that never acted
  /// "ｶﾊﾞﾚｯｼﾞ: 回路 4/5  出力 6/8": the circuits whose output conducted and the
  /// outputs that acted, of all; empty when the marks are not shown.
  std::u16string Status;

  bool operator==(const CoverageScreen&) const = default;
};

/// The cells the difference window marks, as the read-mode screen shows them; all
/// clear when none show.
using DifferenceScreen = std::array<bool, kScreenCells>;

/// The whole screen: what a display built, and the marks every feature lays over it
/// (power flow, held relays, coverage, differences), each written by its owner.
struct ScreenImage {
  ScreenImage();

  std::array<ScreenCell, kScreenCells> Cells;  // index = screen row * 7 + column
  int16_t CursorCol = 0;                       // 0 and 0 in a read-mode display
  int16_t CursorRow = 0;
  bool CursorShown = false;

  std::array<LineNumberBox, kScreenRows> LineNumbers;
  std::array<std::u16string, kElapsedLabels> Elapsed;  // lblKeikachi texts
  bool ScanShown = false;  // the last label holds the scan counter, on cyan
  int16_t ScrollMaximum = 0;
  int16_t ScrollPosition = 0;
  ScreenSource Source = ScreenSource::None;

  CoverageScreen Coverage;         // written by the coverage display
  DifferenceScreen Differences{};  // written by the comparison with a file

  bool operator==(const ScreenImage&) const = default;
};

/// The cell as the grid shows it, pictures and screen-image fields (no comment).
ScreenCell ShowCell(const LadderCell& cell);

/// The cursor variant of a symbol picture (ICN_ERR for an unknown letter).
Picture CursorPicture(char16_t symbol);

/// The number in a line-number box: its leading decimal number, 0 when it has none.
int16_t LineNumberOf(std::u16string_view boxText);

}  // namespace tavrin
