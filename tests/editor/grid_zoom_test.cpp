// The grid's zoom steps and the mouse wheel over the ladder: notches, rows, zoom.

#include "editor/grid_zoom.h"

#include <gtest/gtest.h>

#include "commands/grid_input.h"
#include "editor/mode_commands.h"
#include "support/editor_fixture.h"

namespace tavrin::testing {
namespace {

TEST(GridZoomTest, StepsStopAtBothEnds) {
  struct Case {
    int from, steps, to;
    bool changed;
  };
  const Case cases[] = {
      {100, 1, 110, true},  {100, -1, 90, true}, {100, 3, 150, true}, {90, -2, 75, true},
      {300, 1, 300, false}, {250, 5, 300, true}, {50, -1, 50, false}, {67, -4, 50, true},
      {100, 0, 100, false}, {95, 1, 100, true},  {95, -1, 90, true},
  };
  for (const Case& c : cases) {
    GridZoom zoom{c.from};
    EXPECT_EQ(StepZoom(zoom, c.steps), c.changed) << c.from << " " << c.steps;
    EXPECT_EQ(zoom.Percent, c.to) << c.from << " " << c.steps;
  }
  GridZoom zoom{175};
  EXPECT_TRUE(ResetZoom(zoom));
  EXPECT_EQ(zoom.Percent, 100);
  EXPECT_FALSE(ResetZoom(zoom));
}

TEST(GridZoomTest, WheelTurnsAddUpToWholeNotches) {
  // given the deltas of one wheel gesture in order, then the notches each gives.
  struct Case {
    std::vector<int> deltas;
    std::vector<int> notches;
  };
  const Case cases[] = {
      {{120, 120, -120}, {1, 1, -1}},
      {{240}, {2}},
      {{40, 40, 40, 40}, {0, 0, 1, 0}},  // a touchpad's small steps
      {{-60, -60}, {0, -1}},
      {{60, -120, -60}, {0, 0, -1}},  // turned back before a notch was full
  };
  for (const Case& c : cases) {
    int pending = 0;
    std::vector<int> notches;
    for (int delta : c.deltas) notches.push_back(TakeWheelNotches(pending, delta));
    EXPECT_EQ(notches, c.notches);
  }
}

TEST_F(EditorTest, WheelScrollsARowANotchInReadMode) {
  AppendCircuits(program, std::vector<int>(20, 1));
  ScrollTo(state, program, 5);
  EXPECT_EQ(TurnWheel(state, program, -1, {}), Redraw{.Screen = true});  // toward the user
  EXPECT_EQ(state.TopRow, 6);
  EXPECT_EQ(state.Screen.ScrollPosition, 6);
  TurnWheel(state, program, 2, {});
  EXPECT_EQ(state.TopRow, 4);
  TurnWheel(state, program, 10, {});
  EXPECT_EQ(state.TopRow, 0);  // not above the first row
  TurnWheel(state, program, -50, {});
  EXPECT_EQ(state.TopRow, 20);  // not below the row after the last circuit
  EXPECT_EQ(state.Zoom.Percent, 100);
}

TEST_F(EditorTest, CtrlWheelZoomsInEveryModeAndANewProgramKeepsIt) {
  AppendCircuits(program, {1, 1});
  EXPECT_EQ(TurnWheel(state, program, 2, {.Ctrl = true}), Redraw{.Zoom = true});
  EXPECT_EQ(state.Zoom.Percent, 125);
  EXPECT_EQ(state.TopRow, 0);

  EnterChangeMode(state, program);
  EXPECT_EQ(TurnWheel(state, program, -1, {}), Redraw{});  // no scroll bar while editing
  EXPECT_EQ(TurnWheel(state, program, -1, {.Ctrl = true}), Redraw{.Zoom = true});
  EXPECT_EQ(state.Zoom.Percent, 110);

  ResetView(state, program);  // what a new or opened program does
  EXPECT_EQ(state.Zoom.Percent, 110);
  EXPECT_EQ(ZoomGrid(state, 20), Redraw{.Zoom = true});
  EXPECT_EQ(ZoomGrid(state, 1), Redraw{});  // already the largest
  EXPECT_EQ(ResetGridZoom(state), Redraw{.Zoom = true});
  EXPECT_EQ(state.Zoom.Percent, 100);
}

}  // namespace
}  // namespace tavrin::testing
