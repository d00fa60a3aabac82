// The difference window's session without a window: which cells the ladder marks
// on the screen it shows, and the marks going with any change of the program.

#include "compare/compare_session.h"

#include <gtest/gtest.h>

#include "base/scripted_user_port.h"
#include "editor/display.h"
#include "editor/mode_commands.h"
#include "support/ladder_drawing.h"

namespace tavrin::testing {
namespace {

using Row = std::vector<std::u16string>;

Row Line(std::u16string a, std::u16string coil) {
  return {std::move(a), u"-", u"-", u"-", u"-", u"-", std::move(coil)};
}

// Ten one-row circuits; the view marks two cells of row 8 and one of row 1.
class CompareSessionTest : public ::testing::Test {
 protected:
  CompareSessionTest() {
    for (int i = 0; i < 10; ++i) DrawCircuit(program, {Line(u"A M000", u"M010")});
    view.Rows.push_back({u"回路変更  ﾌｧｲﾙ 行 8 → ﾌﾟﾛｸﾞﾗﾑ 行 8  ｾﾙ 2", {8, 1}, {{8, 0}, {8, 6}}});
    view.Rows.push_back({u"回路変更  ﾌｧｲﾙ 行 1 → ﾌﾟﾛｸﾞﾗﾑ 行 1  ｾﾙ 1", {1, 1}, {{1, 3}}});
    view.Rows.push_back({u"ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ変更", {-1, 0}, {}});
    session.Subscribe(program);
    changed = session.Changed.connect([this] { ++told; });
    DispLadder(state, program);
  }

  static std::vector<int> Marked(const DifferenceScreen& screen) {
    std::vector<int> cells;
    for (size_t i = 0; i < screen.size(); ++i)
      if (screen[i]) cells.push_back(static_cast<int>(i));
    return cells;
  }

  LadderProgram program;
  EditorState state;
  CompareView view;
  CompareSession session;
  int told = 0;
  Connection changed;
};

TEST_F(CompareSessionTest, TheScreenShowsTheMarkedCellsOfItsRows) {
  const std::vector<MarkedCell> cells = {{8, 0}, {8, 6}, {1, 3}, {14, 2}};
  struct Case {
    const char* label;
    int16_t top;
    EditorMode mode;
    std::vector<int> marked;  // screen cells: screen row * 7 + column
  };
  const Case cases[] = {
      {"both rows on the screen", 2, EditorMode::Read, {6 * 7 + 0, 6 * 7 + 6}},
      {"row 1 on the second screen row", 0, EditorMode::Read, {1 * 7 + 3}},
      {"rows 8 and 14 at the first and last screen row", 8, EditorMode::Read, {0, 6, 6 * 7 + 2}},
      {"nothing below the screen", 15, EditorMode::Read, {}},
      {"nothing while a circuit is edited", 8, EditorMode::Change, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state.TopRow = c.top;
    state.EditMode = c.mode;
    EXPECT_EQ(Marked(DifferenceScreenMarks(state, cells)), c.marked);
  }
  state.EditMode = EditorMode::Read;
  state.TopRow = 8;
  state.Screen.Source = ScreenSource::EditBuf;
  EXPECT_EQ(Marked(DifferenceScreenMarks(state, cells)), std::vector<int>{});
}

TEST_F(CompareSessionTest, AChosenRowMovesTheScreenAndMarksItsCells) {
  session.Start(view);
  EXPECT_TRUE(session.Active());
  EXPECT_EQ(told, 1);
  EXPECT_EQ(session.Choose(state, program, 0), (Redraw{.Screen = true}));
  EXPECT_EQ(state.TopRow, 8);
  EXPECT_EQ(session.Marked(), (std::vector<MarkedCell>{{8, 0}, {8, 6}}));
  EXPECT_EQ(Marked(session.ScreenMarks(state)), (std::vector<int>{0, 6}));
  EXPECT_EQ(told, 2);

  // A row of no circuit moves nothing and keeps the marks.
  EXPECT_EQ(session.Choose(state, program, 2), Redraw{});
  EXPECT_EQ(session.Choose(state, program, 3), Redraw{});
  EXPECT_EQ(session.Marked().size(), 2u);

  EXPECT_EQ(session.Choose(state, program, 1), (Redraw{.Screen = true}));
  EXPECT_EQ(session.Marked(), (std::vector<MarkedCell>{{1, 3}}));

  // In change mode the main window does not move: the marks stay as they were.
  state.EditMode = EditorMode::Change;
  EXPECT_EQ(session.Choose(state, program, 0), Redraw{});
  EXPECT_EQ(session.Marked(), (std::vector<MarkedCell>{{1, 3}}));
  state.EditMode = EditorMode::Read;

  session.Close();
  EXPECT_FALSE(session.Active());
  EXPECT_TRUE(session.Marked().empty());
}

TEST_F(CompareSessionTest, AChangeOfTheProgramTakesTheMarksAndTheRowsAway) {
  struct Case {
    const char* label;
    void (LadderProgram::*notice)() const;
  };
  for (const Case& c : {Case{"changed", &LadderProgram::NotifyProgramChanged},
                        Case{"replaced", &LadderProgram::NotifyProgramReplaced}}) {
    SCOPED_TRACE(c.label);
    session.Start(view);
    ASSERT_EQ(session.Choose(state, program, 0), (Redraw{.Screen = true}));
    ASSERT_FALSE(session.Marked().empty());
    const int before = told;
    (program.*c.notice)();
    EXPECT_TRUE(session.Outdated());
    EXPECT_TRUE(session.Marked().empty());
    EXPECT_EQ(told, before + 1);
    // The rows lead nowhere now: the circuits may stand elsewhere.
    state.TopRow = 0;
    EXPECT_EQ(session.Choose(state, program, 1), Redraw{});
    EXPECT_EQ(state.TopRow, 0);
    EXPECT_TRUE(session.Marked().empty());
    // A new comparison is current again.
    session.Start(view);
    EXPECT_FALSE(session.Outdated());
  }
  // With no comparison open a change tells no one.
  session.Close();
  const int before = told;
  program.NotifyProgramChanged();
  EXPECT_EQ(told, before);
  EXPECT_FALSE(session.Outdated());
}

// Given the session shown on the editor's screen, then the chosen cells travel in
// the screen itself, leave it while a circuit is edited, and go with the comparison.
TEST_F(CompareSessionTest, TheMarksTravelInTheScreenTheWindowIsShown) {
  ScriptedUserPort port;
  session.ShowOn(state);
  int shown = 0;
  const Connection window = state.ScreenShown.connect([&] { ++shown; });
  session.Start(view);
  ASSERT_EQ(session.Choose(state, program, 0), (Redraw{.Screen = true}));
  EXPECT_EQ(Marked(state.Screen.Differences), (std::vector<int>{0, 6}));

  state.CurrentRow = 8;
  ASSERT_TRUE(EnterChangeMode(state, program).Screen);
  EXPECT_EQ(Marked(state.Screen.Differences), std::vector<int>{});
  CancelEdit(state, program, port);
  EXPECT_EQ(Marked(state.Screen.Differences), (std::vector<int>{0, 6}));

  shown = 0;
  program.NotifyProgramChanged();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Marked(state.Screen.Differences), std::vector<int>{});

  ASSERT_EQ(session.Choose(state, program, 0), Redraw{});  // outdated
  session.Start(view);
  ASSERT_EQ(session.Choose(state, program, 1), (Redraw{.Screen = true}));
  EXPECT_FALSE(Marked(state.Screen.Differences).empty());
  session.Close();
  EXPECT_EQ(Marked(state.Screen.Differences), std::vector<int>{});
}

}  // namespace
}  // namespace tavrin::testing
