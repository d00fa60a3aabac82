/*
 * Checks the editor's row navigation and searches against a small ladder program from the
 * EditorTest fixture: circuit jumps, scrolling to the cursor, error marks, going to a typed line
 * number, the comment switch, and the I/O and coil searches. Each test sets CurrentRow, TopRow and
 * SelectionEnd directly and runs one command. The fixture's scripted port plays the user, handing
 * out the answers in port.texts in order. The test then reads back the state, the returned Redraw
 * flags, the screen's line-number boxes and the port's log of prompts and messages.
 */
#include "editor/navigation.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "editor/display.h"
#include "editor/mode_commands.h"
#include "editor/search.h"
#include "support/editor_fixture.h"

namespace tavrin::testing {
namespace {

using Rows = std::vector<std::u16string>;

class NavigationTest : public EditorTest {
 protected:
  // Circuits start at rows 0, 1, 3, 6 and 7; the row after the last is 8.
  NavigationTest() { AppendCircuits(program, {1, 2, 3, 1, 1}); }

  // SelectionEnd defaults to 5, so every test can see a move clear it to -1.
  void Place(int16_t current, int16_t top = 0, int16_t selectionEnd = 5) {
    state.CurrentRow = current;
    state.TopRow = top;
    state.SelectionEnd = selectionEnd;
  }
};

// GoPrevCircuit goes to the start of the circuit before the one holding the current row. From row
// 5, which is inside the circuit starting at 3, it lands on 1; from row 2, which is inside the
// circuit starting at 1, it lands on 0. GoNextCircuit goes to the next circuit's start, and from
// the last circuit (row 7) it goes to row 8. Row 8 is the row after the last, and no move goes
// past it.
TEST_F(NavigationTest, CircuitMoves) {
  struct Case {
    const char* label;
    Redraw (*move)(EditorState&, const LadderProgram&);
    int16_t from;
    int16_t to;
  };
  const Case cases[] = {
      {"previous from row 0", GoPrevCircuit, 0, 0},
      {"previous from inside the first circuit of two rows", GoPrevCircuit, 2, 0},
      {"previous from inside a circuit", GoPrevCircuit, 5, 1},
      {"previous from the row after the last", GoPrevCircuit, 8, 7},
      {"next from inside a circuit", GoNextCircuit, 4, 6},
      {"next from the last circuit", GoNextCircuit, 7, 8},
      {"next from the row after the last", GoNextCircuit, 8, 8},
      {"top", GoTopCircuit, 5, 0},
      {"after the last", GoAfterLastCircuit, 2, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Every case starts with TopRow 3 and SelectionEnd 5, so each move must set both the current
    // and the top row and drop the selection.
    Place(c.from, 3);
    // A circuit move asks for a screen redraw and nothing else, menus included.
    EXPECT_EQ(c.move(state, program), Redraw{.Screen = true});
    EXPECT_EQ(state.CurrentRow, c.to);
    EXPECT_EQ(state.TopRow, c.to);
    EXPECT_EQ(state.SelectionEnd, -1);
  }
}

// The current row stays 5 and only the view scrolls to it. The first line-number box then shows
// the top row's number in cyan.
TEST_F(NavigationTest, MoveToCursorScrollsOnly) {
  Place(5, 0);
  MoveToCursor(state, program);
  EXPECT_EQ(state.TopRow, 5);
  EXPECT_EQ(state.CurrentRow, 5);
  EXPECT_EQ(state.SelectionEnd, -1);
  EXPECT_EQ(state.Screen.LineNumbers[0], (LineNumberBox{u"5", BoxColour::Cyan}));
}

// While simulating, the moves still act. In change mode each command returns an empty Redraw,
// leaves the row where it was and opens no prompt, so port.log stays empty.
TEST_F(NavigationTest, MovesWorkWhileSimulatingButNotWhileEditing) {
  state.Simulating = true;
  Place(4);
  GoNextCircuit(state, program);
  EXPECT_EQ(state.CurrentRow, 6);
  state.Simulating = false;
  EnterChangeMode(state, program);
  EXPECT_EQ(GoTopCircuit(state, program), Redraw{});
  EXPECT_EQ(GoToLine(state, program, port), Redraw{});
  EXPECT_EQ(SearchIoNumber(state, program, port), Redraw{});
  EXPECT_EQ(state.CurrentRow, 6);
  EXPECT_TRUE(port.log.empty());
}

// A row of 0 or more becomes both the current and the top row, even row 8, the one after the last.
// A row of -1 leaves the state as Place set it (2, 1, 5) and asks for no redraw.
TEST_F(NavigationTest, AnErrorRowBecomesCurrentAndTop) {
  struct Case {
    const char* label;
    int16_t row;
    int16_t current, top, selectionEnd;  // afterwards
  };
  const Case cases[] = {
      {"inside a circuit", 4, 4, 4, -1},
      {"row 0", 0, 0, 0, -1},
      {"the row after the last", 8, 8, 8, -1},
      {"no row", -1, 2, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Place(2, 1, 5);
    EXPECT_EQ(MarkErrorRow(state, program, c.row), c.row >= 0 ? Redraw{.Screen = true} : Redraw{});
    EXPECT_EQ(state.CurrentRow, c.current);
    EXPECT_EQ(state.TopRow, c.top);
    EXPECT_EQ(state.SelectionEnd, c.selectionEnd);
    // The line-number box is only checked when a row was marked, because the -1 case leaves the
    // screen as it was.
    if (c.row >= 0) {
      EXPECT_EQ(state.Screen.LineNumbers[0], (LineNumberBox{NumberText(c.row), BoxColour::Cyan}));
    }
  }
}

// The table is the rule for typed line numbers, with 8 (the row after the last) as the highest row
// allowed. Spaces around the number and junk after it are dropped, as " 4x" gives 4. A leading
// letter, a sign, "1 2", or six characters of "000004" are refused, while the five characters of
// "00004" give 4. Fractions round, with 2.6 giving 3 and 2.5 giving 2, and "3e0" gives 3. A zero
// is accepted here only from "0" and " 0 ", not from "00", "-0" or "0.4".
TEST_F(NavigationTest, GoToLineAcceptanceRule) {
  struct Case {
    std::u16string answer;
    int16_t row;  // -1: refused
  };
  const Case cases[] = {
      {u"0", 0},       {u" 0 ", 0},   {u"00", -1}, {u"", -1},    {u"8", 8},
      {u"9", -1},      {u"4", 4},     {u"4 ", 4},  {u" 4x", 4},  {u"x4", -1},
      {u"000004", -1}, {u"00004", 4}, {u"2.6", 3}, {u"2.5", 2},  {u"-1", -1},
      {u"-0", -1},     {u"1 2", -1},  {u"3e0", 3}, {u"0.4", -1},
  };
  // Each answer is checked twice: once by AcceptLineNumber directly, and once through GoToLine
  // with the same text typed into its input box.
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.answer));
    EXPECT_EQ(AcceptLineNumber(c.answer, 8), c.row);
    Place(2, 1);
    port.log.clear();
    port.texts = {c.answer};
    GoToLine(state, program, port);
    ASSERT_GE(port.log.size(), 1u);
    EXPECT_EQ(port.log[0].text, u"行番号を入力してください。");
    EXPECT_EQ(port.log[0].detail, u"Tavrin");
    // An accepted row leaves just the one prompt in the log. A refused one adds a warning message
    // and leaves current, top and selection as they were.
    if (c.row >= 0) {
      EXPECT_EQ(port.log.size(), 1u);
      EXPECT_EQ(state.CurrentRow, c.row);
      EXPECT_EQ(state.TopRow, c.row);
      EXPECT_EQ(state.SelectionEnd, -1);
    } else {
      EXPECT_EQ(port.messages(), Rows{u"指定された行番号はありません。"});
      EXPECT_EQ(port.log[1].icon, Icon::Warning);
      EXPECT_EQ(state.CurrentRow, 2);
      EXPECT_EQ(state.TopRow, 1);
      EXPECT_EQ(state.SelectionEnd, 5);
    }
  }
  // The last input box opened with an empty default, so GoToLine does not offer the previous
  // answer.
  EXPECT_EQ(port.defaults.back(), u"");
}

// With row 8 at the top there is no row after it, so the second line-number box is empty and
// white.
TEST_F(NavigationTest, GoToTheRowAfterTheLastShowsItAtTheTop) {
  port.texts = {u"8"};
  GoToLine(state, program, port);
  EXPECT_EQ(state.Screen.LineNumbers[0], (LineNumberBox{u"8", BoxColour::Cyan}));
  EXPECT_EQ(state.Screen.LineNumbers[1], (LineNumberBox{u"", BoxColour::White}));
}

// Turning comments off asks for both a screen and a menu redraw and blanks the comment shown in
// the first screen cell. Turning them back on shows the text stored for M000 again.
TEST_F(NavigationTest, CommentSwitch) {
  program.Comments[0] = {u"M000", u"ｽﾀｰﾄ"};
  program.CommentCount = 1;
  EXPECT_EQ(SetCommentDisplay(state, program, false), (Redraw{.Screen = true, .Menus = true}));
  EXPECT_FALSE(state.CommentsOn);
  EXPECT_EQ(state.Screen.Cells[0].Comment, u"");
  SetCommentDisplay(state, program, true);
  EXPECT_EQ(state.Screen.Cells[0].Comment, u"ｽﾀｰﾄ");
}

class SearchTest : public EditorTest {
 protected:
  // Rows: 0 contact M000 | 1 contact M001 | 2..3 a circuit whose second row has a
  // [SET] M000 coil | 4 timer coil T000 100 | 5 contact T000
  SearchTest() {
    // The five circuits take 1, 1, 2, 1 and 1 rows, so rows 2 and 3 form one circuit, and a hit on
    // row 3 puts the top row at 2.
    AppendCircuits(program, {1, 1, 2, 1, 1});
    program.Cells[0][0].IoText = u"M000";
    program.Cells[1][0].IoText = u"M001";
    program.Cells[2][0].IoText = u"M002";
    program.Cells[3][0].IoText = u"M003";
    program.Cells[3][6].IoText = u"[SET] M000";
    program.Cells[4][0].IoText = u"M004";
    program.Cells[4][6].IoText = u"T000 100";
    program.Cells[5][0].IoText = u"T000";
    program.Cells[5][6].IoText = u"[MCS]";
    // This gives column 6 of rows 0 to 2 the coils M100, M101 and M102, while rows 3 and 4 keep
    // the coils set above. For r = 1 the text is "M10" + "1" = "M101". Row 5 keeps [MCS], so no
    // cell names M105.
    for (int r = 0; r < 6; ++r)
      if (r != 3 && r != 4) program.Cells[r][6].IoText = r == 5 ? u"[MCS]" : u"M10" + NumberText(r);
  }
};

struct SearchCase {
  const char* label;
  bool coil;
  int16_t from;
  std::u16string answer;
  // In a hit, top is the expected TopRow, which is the first row of the circuit holding the hit.
  int16_t hit;  // -1: not found
  int16_t top;
};

// The search starts on the row after the current one and wraps round. From row 0, "M0" skips row
// 0's own M000 and hits the [SET] M000 on row 3. From row 1, "M1" comes all the way round to row 1
// itself. A coil search only looks at coil cells, so the contact M000 on row 0 is not a hit. The
// answer is read without regard to case and with short numbers filled out, so "m000" and "M0" both
// name M000.
const SearchCase kSearchCases[] = {
    {"M0 finds the set coil after the current row", false, 0, u"M0", 3, 2},
    {"the search wraps round", false, 3, u"m000", 0, 0},
    {"a coil search skips contacts", true, 0, u"M0", 3, 2},
    {"T0 finds the timer coil", true, 3, u"T0", 4, 4},
    {"a contact search finds the timer contact", false, 4, u"T0", 5, 5},
    {"only the current row uses it", false, 1, u"M1", 1, 1},
    {"from the row after the last", false, 6, u"M1", 1, 1},
    {"no use", false, 0, u"M7FF", -1, 0},
    {"not an I/O number", false, 0, u"X1", -1, 0},
    {"cancelled", true, 0, u"", -1, 0},
    {"MCS has no number", true, 0, u"M105", -1, 0},
};

TEST_F(SearchTest, FindsTheNextUseAndWrapsRound) {
  for (const SearchCase& c : kSearchCases) {
    SCOPED_TRACE(c.label);
    state.CurrentRow = c.from;
    state.TopRow = 0;
    state.SelectionEnd = 2;
    port.log.clear();
    port.texts = {c.answer};
    // The answer is ignored apart from its text; only the prompt wording tells an I/O search from
    // a coil search.
    const Redraw redraw =
        c.coil ? SearchCoil(state, program, port) : SearchIoNumber(state, program, port);
    ASSERT_GE(port.log.size(), 1u);
    EXPECT_EQ(port.log[0].text,
              c.coil ? u"コイル番号を入力してください。" : u"Ｉ／Ｏ番号を入力してください。");
    EXPECT_EQ(port.log[0].detail, u"Tavrin");
    // A hit redraws the screen without any further message and clears the selection. A miss, a
    // cancel or a text that is not an I/O number shows one information message and leaves the row,
    // the top and the selection unchanged.
    if (c.hit >= 0) {
      EXPECT_EQ(redraw, Redraw{.Screen = true});
      EXPECT_EQ(port.log.size(), 1u);
      EXPECT_EQ(state.CurrentRow, c.hit);
      EXPECT_EQ(state.TopRow, c.top);
      EXPECT_EQ(state.SelectionEnd, -1);
    } else {
      EXPECT_EQ(port.messages(), Rows{c.coil ? u"指定されたコイルは見つかりません。"
                                             : u"指定されたＩ／Ｏは見つかりません。"});
      EXPECT_EQ(port.log[1].icon, Icon::Information);
      EXPECT_EQ(state.CurrentRow, c.from);
      EXPECT_EQ(state.TopRow, 0);
      EXPECT_EQ(state.SelectionEnd, 2);
    }
  }
}

// The I/O search and the coil search each keep their own last text, and each offers it as the
// default next time. That is why the defaults run "", "", then "M001" from "m1", then "T000" from
// "t0". A cancelled answer or one that is not an I/O number is remembered as empty.
TEST_F(SearchTest, RemembersEachSearchTextApart) {
  port.texts = {u"m1", u"t0", u"", u"X"};
  SearchIoNumber(state, program, port);
  SearchCoil(state, program, port);
  SearchIoNumber(state, program, port);  // cancelled: remembered as empty
  SearchCoil(state, program, port);      // invalid: remembered as empty
  EXPECT_EQ(port.defaults, (Rows{u"", u"", u"M001", u"T000"}));
  EXPECT_EQ(state.LastIoSearch, u"");
  EXPECT_EQ(state.LastCoilSearch, u"");
  // The texts survive a new program.
  state.LastIoSearch = u"M005";
  // The state is subscribed to program replacement before NewProgram, so the check covers the
  // replacement path and shows it does not reset the remembered texts.
  SubscribeProgramReplaced(state, program);
  NewProgram(program);
  EXPECT_EQ(state.LastIoSearch, u"M005");
}

}  // namespace
}  // namespace tavrin::testing
