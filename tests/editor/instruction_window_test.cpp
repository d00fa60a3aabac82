// The instruction window's list as it follows the grid's displays.

#include "editor/instruction_window.h"

#include <gtest/gtest.h>

#include "editor/display.h"
#include "editor/mode_commands.h"
#include "editor/navigation.h"
#include "support/editor_fixture.h"
#include "support/ladder_drawing.h"

namespace tavrin::testing {
namespace {

using Lines = std::vector<std::u16string>;

class InstructionWindowTest : public EditorTest {
 protected:
  InstructionWindowTest() {
    DrawCircuitILSample(program);
    shown = state.ScreenShown.connect([this] { RefreshInstructionWindow(window, state, program); });
  }

  InstructionWindow window;
  Connection shown;
};

const Lines kFirst = {u"LD M000", u"OUT M010"};
const Lines kSecond = {u"LD M002", u"ORNOT M004", u"OUT M003"};

TEST_F(InstructionWindowTest, FollowsTheCurrentRowThroughNavigation) {
  EXPECT_TRUE(OpenInstructionWindow(window, state, program));
  EXPECT_EQ(window.Lines, kFirst);
  EXPECT_FALSE(OpenInstructionWindow(window, state, program));  // already open

  GoNextCircuit(state, program);
  EXPECT_EQ(state.CurrentRow, 1);
  EXPECT_EQ(window.Lines, kSecond);
  state.CurrentRow = 2;  // the second row of the same circuit
  DispLadder(state, program);
  EXPECT_EQ(window.Lines, kSecond);

  GoNextCircuit(state, program);  // the circuit that does not translate
  EXPECT_EQ(state.CurrentRow, 3);
  EXPECT_EQ(window.Lines, kSecond);

  GoNextCircuit(state, program);  // the row after the last circuit
  EXPECT_EQ(state.CurrentRow, 4);
  EXPECT_TRUE(window.Lines.empty());

  GoTopCircuit(state, program);
  EXPECT_EQ(window.Lines, kFirst);
}

TEST_F(InstructionWindowTest, EditModesShowTheEditingLine) {
  OpenInstructionWindow(window, state, program);
  EnterChangeMode(state, program);
  EXPECT_EQ(window.Lines, Lines{u"編集中は表示できません。"});
  port.answers.push_back(Answer::Ok);
  CancelEdit(state, program, port);
  EXPECT_EQ(window.Lines, kFirst);
  EnterInsertMode(state, program, port);
  EXPECT_EQ(window.Lines, Lines{u"編集中は表示できません。"});
}

TEST_F(InstructionWindowTest, AClosedWindowIsLeftAloneAndReopensEmpty) {
  OpenInstructionWindow(window, state, program);
  GoNextCircuit(state, program);
  CloseInstructionWindow(window);
  EXPECT_FALSE(window.Open);
  EXPECT_TRUE(window.Lines.empty());
  GoNextCircuit(state, program);
  EXPECT_TRUE(window.Lines.empty());
  // Reopened on a circuit that does not translate: nothing from before the close.
  EXPECT_TRUE(OpenInstructionWindow(window, state, program));
  EXPECT_TRUE(window.Lines.empty());
}

}  // namespace
}  // namespace tavrin::testing
