/*
 * Checks how the screen image is built. DispLadder paints the program from TopRow, and DispEditBuf
 * paints the circuit being edited. Each fills seven line-number boxes and a grid of cells indexed
 * row * 7 + column, then raises ScreenShown once. ShowCell turns one ladder cell into its
 * pictures, and comments are looked up by the I/O number in a cell's text. Layers connected to
 * ScreenLayers add their marks before the window is told.
 */
#include "editor/display.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/text.h"
#include "base/text_file.h"
#include "support/editor_fixture.h"

namespace tavrin::testing {
namespace {

using P = Picture;

// Copies the line-number boxes into a vector so a whole column can be compared with one EXPECT_EQ.
std::vector<LineNumberBox> Boxes(const EditorState& state) {
  return {state.Screen.LineNumbers.begin(), state.Screen.LineNumbers.end()};
}

// One-letter colours keep each case on a line: white for plain rows, cyan for the current row,
// yellow for a selected range.
constexpr BoxColour W = BoxColour::White, C = BoxColour::Cyan, Y = BoxColour::Yellow;

// With no circuits, the row after the last circuit is row 0, so it is both the only numbered row
// and the current one; the other six boxes stay empty.
TEST_F(EditorTest, EmptyProgramShowsRowZeroCyanAndNothingElse) {
  DispLadder(state, program);
  EXPECT_EQ(Boxes(state),
            (std::vector<LineNumberBox>{
                {u"0", C}, {u"", W}, {u"", W}, {u"", W}, {u"", W}, {u"", W}, {u"", W}}));
  EXPECT_EQ(state.Screen.ScrollMaximum, 0);
  EXPECT_EQ(state.Screen.ScrollPosition, 0);
  EXPECT_EQ(state.Screen.Source, ScreenSource::Ladder);
  // A default cell except for its comment, which is twelve blanks wherever no comment is found.
  ScreenCell blank;
  blank.Comment = std::u16string(12, u' ');  // no comment for the empty I/O text
  for (const ScreenCell& cell : state.Screen.Cells) EXPECT_EQ(cell, blank);
}

TEST_F(EditorTest, LineNumbersShowCurrentRowAndSelection) {
  // Eight circuits of 1, 2 and six more single rows make rows 0 to 8. So row 9 is the row after
  // the last, and the scroll maximum is 9.
  AppendCircuits(program, {1, 2, 1, 1, 1, 1, 1, 1});  // 9 rows
  struct Case {
    int16_t top, current, selectionEnd;
    std::vector<LineNumberBox> boxes;
  };
  // A SelectionEnd of -1 means no selection, so only the current row turns cyan. Otherwise every
  // row between CurrentRow and SelectionEnd, either way round, is yellow.
  const Case cases[] = {
      {0, 2, -1, {{u"0", W}, {u"1", W}, {u"2", C}, {u"3", W}, {u"4", W}, {u"5", W}, {u"6", W}}},
      {0, 4, 2, {{u"0", W}, {u"1", W}, {u"2", Y}, {u"3", Y}, {u"4", Y}, {u"5", W}, {u"6", W}}},
      {0, 1, 3, {{u"0", W}, {u"1", Y}, {u"2", Y}, {u"3", Y}, {u"4", W}, {u"5", W}, {u"6", W}}},
      // Past the row after the last circuit (9) the boxes stay white and empty.
      {5, 9, -1, {{u"5", W}, {u"6", W}, {u"7", W}, {u"8", W}, {u"9", C}, {u"", W}, {u"", W}}},
  };
  for (const Case& c : cases) {
    state.TopRow = c.top;
    state.CurrentRow = c.current;
    state.SelectionEnd = c.selectionEnd;
    DispLadder(state, program);
    EXPECT_EQ(Boxes(state), c.boxes) << c.top << " " << c.current << " " << c.selectionEnd;
    EXPECT_EQ(state.Screen.ScrollMaximum, 9);
    EXPECT_EQ(state.Screen.ScrollPosition, c.top);
  }
  // Cells beyond the row after the last circuit are blank.
  EXPECT_EQ(state.Screen.Cells[3 * 7].Symbol, u'A');
  // After the last case TopRow is 5, so screen row 3 is program row 8 and screen row 4 is row 9,
  // which shows an S cell with no links.
  EXPECT_EQ(state.Screen.Cells[4 * 7].Symbol, u'S');
  EXPECT_EQ(state.Screen.Cells[4 * 7].Left, P::ICN_0000);
}

// A TopRow far past the end is pulled back to the row after the last circuit, 2 here, which then
// heads the boxes.
TEST_F(EditorTest, DispLadderPullsTopRowBackToTheRowAfterTheLast) {
  AppendCircuits(program, {1, 1});
  state.TopRow = 40;
  state.CurrentRow = 2;
  DispLadder(state, program);
  EXPECT_EQ(state.TopRow, 2);
  EXPECT_EQ(state.Screen.LineNumbers[0], (LineNumberBox{u"2", C}));
}

// The links give four bits in U, D, L, R order: UDR is 1101, so Left is ICN_1101 and Node is its
// hex digit D. Lower keeps only the down link, 1100, whose digit C is LowerLink; without D these
// are 0000 and '0'. An unknown symbol shows ICN_ERR.
TEST_F(EditorTest, CellPicturesFollowSymbolAndLinks) {
  struct Case {
    LadderCell cell;
    P left, lower, symL, sym, symR;
    char16_t node, lowerLink;
  };
  const Case cases[] = {
      {MakeCell(u'A', u"UDR", u"M000"), P::ICN_1101, P::ICN_1100, P::ICN_L, P::ICN_A, P::ICN_L,
       u'D', u'C'},
      {MakeCell(u'S', u"UD"), P::ICN_1100, P::ICN_1100, P::ICN_S, P::ICN_S, P::ICN_S, u'C', u'C'},
      {MakeCell(u'B', u"LR"), P::ICN_0011, P::ICN_0000, P::ICN_L, P::ICN_B, P::ICN_L, u'3', u'0'},
      {MakeCell(u'C', u"LR"), P::ICN_0011, P::ICN_0000, P::ICN_L, P::ICN_C, P::ICN_S, u'3', u'0'},
      {MakeCell(u'L', u"UL"), P::ICN_1010, P::ICN_0000, P::ICN_L, P::ICN_L, P::ICN_L, u'A', u'0'},
      {MakeCell(u'X', u"UDLR"), P::ICN_1111, P::ICN_1100, P::ICN_S, P::ICN_ERR, P::ICN_S, u'F',
       u'C'},
  };
  for (const Case& c : cases) {
    const ScreenCell shown = ShowCell(c.cell);
    SCOPED_TRACE(ToUtf8(RowText(LadderRow{c.cell})));
    EXPECT_EQ(shown.Left, c.left);
    EXPECT_EQ(shown.Lower, c.lower);
    EXPECT_EQ(shown.SymL, c.symL);
    EXPECT_EQ(shown.Sym, c.sym);
    EXPECT_EQ(shown.SymR, c.symR);
    EXPECT_EQ(shown.Node, c.node);
    EXPECT_EQ(shown.LowerLink, c.lowerLink);
    EXPECT_EQ(shown.IoText, c.cell.IoText);
    EXPECT_EQ(shown.Symbol, c.cell.Symbol);
  }
  EXPECT_EQ(PictureName(P::ICN_1101), u"ICN_1101");
  EXPECT_EQ(PictureName(P::ICN_ERR), u"ICN_ERR");
}

// Q is an unknown symbol, C with links is a coil, and 0,0 stays empty, so the cursor pictures are
// ICN_ERR, ICN_CR and ICN_SR.
TEST_F(EditorTest, DispEditBufShowsTheCursorVariant) {
  state.Buffer.At(2, 3) = MakeCell(u'Q');
  state.Buffer.At(4, 6) = MakeCell(u'C', u"LR", u"M001");
  const std::pair<std::pair<int, int>, P> cases[] = {
      {{2, 3}, P::ICN_ERR}, {{4, 6}, P::ICN_CR}, {{0, 0}, P::ICN_SR}};
  for (const auto& [cursor, picture] : cases) {
    state.Buffer.CursorRow = static_cast<int16_t>(cursor.first);
    state.Buffer.CursorCol = static_cast<int16_t>(cursor.second);
    DispEditBuf(state, program);
    EXPECT_EQ(state.Screen.Cells[static_cast<size_t>(cursor.first * 7 + cursor.second)].Sym,
              picture);
    EXPECT_EQ(state.Screen.CursorRow, cursor.first);
    EXPECT_EQ(state.Screen.CursorCol, cursor.second);
    EXPECT_TRUE(state.Screen.CursorShown);
    EXPECT_EQ(state.Screen.Source, ScreenSource::EditBuf);
  }
  EXPECT_EQ(state.Screen.Cells[4 * 7 + 6].Sym, P::ICN_C);  // no longer the cursor
}

// The comment is found by the number even behind the [SET] prefix in column 6, and the line in
// column 1 gets blanks. With CommentsOn false every cell gets an empty string.
TEST_F(EditorTest, CommentsFollowTheSwitch) {
  AppendCircuitOfRows(program, 1, u"X001");
  program.Cells[0][6].IoText = u"[SET] M010";
  program.Comments[0] = {u"X001", u"ｽﾀｰﾄ"};
  program.Comments[1] = {u"M010", u"ﾗﾝﾌﾟ"};
  program.CommentCount = 2;
  DispLadder(state, program);
  EXPECT_EQ(state.Screen.Cells[0].Comment, u"ｽﾀｰﾄ");
  EXPECT_EQ(state.Screen.Cells[6].Comment, u"ﾗﾝﾌﾟ");
  EXPECT_EQ(state.Screen.Cells[1].Comment, std::u16string(12, u' '));  // a line: no entry
  state.CommentsOn = false;
  DispLadder(state, program);
  EXPECT_EQ(state.Screen.Cells[0].Comment, u"");
  EXPECT_EQ(state.Screen.Cells[6].Comment, u"");
}

// given texts read from a file that hold control characters, then the screen shows
// each as a blank, as the printout and the generated pictures do.
TEST_F(EditorTest, ControlCharactersShowAsBlanks) {
  // Each control character, tab, DEL and newline included, becomes one blank, so the escape
  // sequence keeps only its printable tail.
  AppendCircuitOfRows(program, 1, u"X001");
  program.Cells[0][6].IoText = u"[SET] M010\n JP 0";
  program.Comments[0] = {u"X001", u"ab\ncd\t\x7F"};
  program.Comments[1] = {u"M010", u"\x1B[2J"};
  program.CommentCount = 2;
  DispLadder(state, program);
  EXPECT_EQ(state.Screen.Cells[0].Comment, u"ab cd  ");
  EXPECT_EQ(state.Screen.Cells[6].IoText, u"[SET] M010  JP 0");
  EXPECT_EQ(state.Screen.Cells[6].Comment, u" [2J");
}

// given texts read from a file that keep bytes standing for no character, then the
// screen shows each as a replacement mark as wide as its bytes.
TEST_F(EditorTest, KeptBytesShowAsMarks) {
  // The expected strings fix the mark each kept byte run becomes; the ordinary letters around them
  // pass through unchanged.
  AppendCircuitOfRows(program, 1, u"X001");
  program.Cells[0][6].IoText = u"M010" + DecodeCp932("\x85\xE2");
  program.Comments[0] = {u"X001", DecodeCp932("AB\x85\xE2"
                                              "CD\xA0"
                                              "EFGHI")};
  program.CommentCount = 1;
  DispLadder(state, program);
  EXPECT_EQ(state.Screen.Cells[0].Comment, u"AB〓CD?EFGHI");
  EXPECT_EQ(state.Screen.Cells[6].IoText, u"M010〓");
}

// The labels are filled beforehand to show that DispLadder clears all eight. ScreenShown fires
// once per display, ladder or edit buffer.
TEST_F(EditorTest, DispLadderEmptiesTheElapsedLabelsAndTellsTheWindow) {
  int shown = 0;
  const Connection screen = state.ScreenShown.connect([&] { ++shown; });
  state.Screen.Elapsed[3] = u"120";
  state.Screen.Elapsed[7] = u"5000";
  DispLadder(state, program);
  EXPECT_EQ(state.Screen.Elapsed, (std::array<std::u16string, 8>{}));
  DispEditBuf(state, program);
  EXPECT_EQ(shown, 2);
}

// NewProgram raises ProgramReplaced. Its subscriber resets rows, selection and simulation, keeps
// the read mode just chosen, and repaints the boxes as for an empty program.
TEST_F(EditorTest, ProgramReplacedResetsTheView) {
  AppendCircuits(program, {1, 1, 1});
  SubscribeProgramReplaced(state, program);
  state.TopRow = 2;
  state.CurrentRow = 3;
  state.SelectionEnd = 1;
  state.Simulating = true;
  CngEditMode(state, program, EditorMode::Read);
  NewProgram(program);
  EXPECT_EQ(state.CurrentRow, 0);
  EXPECT_EQ(state.TopRow, 0);
  EXPECT_EQ(state.SelectionEnd, -1);
  EXPECT_FALSE(state.Simulating);
  EXPECT_EQ(state.EditMode, EditorMode::Read);
  EXPECT_EQ(state.Menus.ModeText, u"読出ﾓｰﾄﾞ");
  EXPECT_EQ(state.Screen.LineNumbers[0], (LineNumberBox{u"0", BoxColour::Cyan}));
  EXPECT_EQ(state.Screen.LineNumbers[1], (LineNumberBox{u"", BoxColour::White}));
}

// Valid text gives its number; empty text, zeros and the eight-digit run all give 0.
TEST(LineNumberOfTest, ReadsTheLeadingNumber) {
  EXPECT_EQ(LineNumberOf(u"42"), 42);
  EXPECT_EQ(LineNumberOf(u""), 0);
  EXPECT_EQ(LineNumberOf(u"0000"), 0);
  EXPECT_EQ(LineNumberOf(u"99999999"), 0);
}

// Given two features' layers, then every display and every recomposition gives the
// window a screen that already carries both marks; a layer that is disconnected
// leaves no stale marks behind at the next display.
TEST_F(EditorTest, TheWindowIsToldOfAScreenThatCarriesEveryLayersMarks) {
  // Each layer writes into the screen before the window sees it. Coverage marks row 1 only for a
  // ladder display, so the edit buffer and a ComposeScreen after it leave that mark false.
  AppendCircuits(program, {1, 1});
  Connection coverage = state.ScreenLayers.connect([](EditorState& shown) {
    shown.Screen.Coverage.Rows[1] = shown.Screen.Source == ScreenSource::Ladder;
    shown.Screen.Coverage.Status = u"covered";
  });
  Connection differences =
      state.ScreenLayers.connect([](EditorState& shown) { shown.Screen.Differences[8] = true; });
  std::vector<ScreenImage> told;
  const Connection window = state.ScreenShown.connect([&] { told.push_back(state.Screen); });

  struct Case {
    const char* label;
    std::function<void()> show;
    bool rowMarked;
  };
  const Case cases[] = {
      {"read mode", [&] { DispLadder(state, program); }, true},
      {"the circuit being edited", [&] { DispEditBuf(state, program); }, false},
      {"marks changed without a display", [&] { ComposeScreen(state); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    told.clear();
    c.show();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Coverage.Status, u"covered");
    EXPECT_EQ(told[0].Coverage.Rows[1], c.rowMarked);
    EXPECT_TRUE(told[0].Differences[8]);
  }

  // With no layers connected, the next display starts from empty coverage and difference screens
  // instead of keeping old marks.
  coverage.disconnect();
  differences.disconnect();
  DispLadder(state, program);
  EXPECT_EQ(state.Screen.Coverage, CoverageScreen{});
  EXPECT_EQ(state.Screen.Differences, DifferenceScreen{});
}

}  // namespace
}  // namespace tavrin::testing
