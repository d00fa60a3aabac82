// Power flow on the drawn ladder: which nodes, links and element leads the device
// states join to the left rail, per circuit and on the 49 cells of the screen.

#include "simrun/power_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/scripted_user_port.h"
#include "editor/display.h"
#include "editor/mode_rules.h"
#include "editor/screen_image.h"
#include "sim/sim_memory.h"
#include "simrun/sim_run.h"
#include "support/ladder_drawing.h"
#include "support/sim_programs.h"

namespace tavrin {
namespace {

using testing::DrawCircuit;

// One circuit in the token form of DrawCircuit.
struct Circuit {
  std::vector<std::vector<std::u16string>> rows;
  std::vector<std::pair<int, int>> links;
};

// A screen row as text, three characters a cell and a blank between cells:
//   node    '*' powered, 'o' not
//   link    below the node: '|' powered, ':' not, '.' none
//   element '=' both leads powered, '<' the left lead and body only, '>' the right
//           lead only, '-' neither, '.' no element
// An output has no right lead: powered it shows '<'.
std::string MarksOfRow(const ScreenImage& screen, const LadderProgram& program, int topRow,
                       int shownRow) {
  const int row = topRow + shownRow;
  std::string text;
  for (int col = 0; col < kColumns; ++col) {
    const CellPower& power = screen.Cells[static_cast<size_t>(shownRow * kColumns + col)].Power;
    const LadderCell blank;
    const LadderCell& cell = row < program.RowCount ? program.Cells[row][col] : blank;
    if (col > 0) text += ' ';
    text += power.Node ? '*' : 'o';
    text += power.LowerLink ? '|' : cell.DownLink == u'D' ? ':' : '.';
    const bool element = cell.Symbol != u'S';
    text += !element                        ? '.'
            : power.Lead && power.RightLead ? '='
            : power.Lead                    ? '<'
            : power.RightLead               ? '>'
                                            : '-';
  }
  return text;
}

constexpr char kBlankRow[] = "o.. o.. o.. o.. o.. o.. o..";

struct Case {
  const char* name;
  std::vector<Circuit> circuits;
  std::vector<std::u16string> on;  // devices switched on
  int16_t topRow;
  std::vector<std::string> screen;                 // rows topRow.. ; rows not given are blank
  std::vector<std::pair<int16_t, bool>> conducts;  // CircuitConducts of a row
};

const Circuit kSeries{{{u"A M000", u"A M001", u"-", u"-", u"-", u"-", u"M100"}}, {}};
const Circuit kClosed{{{u"B M000", u"-", u"-", u"-", u"-", u"-", u"M100"}}, {}};
// Worked example: LD M000; OR M001 (an OR contact under column 0).
const Circuit kOrContact{
    {{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M100"}, {u"A M001", u"", u"", u"", u"", u"", u""}},
    {{1, 1}}};
// Two series pairs in parallel, joined at the rail and at column 2.
const Circuit kParallelPairs{{{u"A M000", u"A M001", u"-", u"-", u"-", u"-", u"M105"},
                              {u"A M002", u"A M003", u"", u"", u"", u"", u""}},
                             {{1, 2}}};
const Circuit kJoinedCoils{
    {{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M100"}, {u"", u"", u"", u"", u"", u"", u"M101"}},
    {{1, 6}}};
// Row 1 reaches node (0, 2); from there power may run back through M001.
const Circuit kBackwards{{{u"A M000", u"A M001", u"-", u"-", u"-", u"-", u"M100"},
                          {u"A M002", u"-", u"", u"", u"", u"", u""}},
                         {{1, 2}}};

// Nine rows (taller than the screen): row 0 the coil, rows 1 to 8 a line and a
// contact M001..M008 each, all their right nodes joined down column 2.
Circuit TallCircuit() {
  Circuit tall{{{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M100"}}, {}};
  for (int r = 1; r <= 8; ++r) {
    tall.rows.push_back({u"-", u"A M00" + std::u16string(1, static_cast<char16_t>(u'0' + r))});
    tall.links.push_back({r, 2});
  }
  return tall;
}

const Circuit kGap{{{u"A M000", u"", u"-", u"-", u"-", u"-", u"M100"}}, {}};

TEST(PowerFlowTest, DrawingsAndStates) {
  const std::vector<Case> cases = {
      {"series, the second contact open",
       {kSeries},
       {u"M000"},
       0,
       {"*|= *.< o.- o.- o.- o.- o.-"},
       {{0, false}}},
      {"series, both closed",
       {kSeries},
       {u"M000", u"M001"},
       0,
       {"*|= *.= *.= *.= *.= *.= *.<"},
       {{0, true}}},
      {"closed contact on a device that is off",
       {kClosed},
       {},
       0,
       {"*|= *.= *.= *.= *.= *.= *.<"},
       {{0, true}}},
      {"closed contact on a device that is on",
       {kClosed},
       {u"M000"},
       0,
       {"*|< o.- o.- o.- o.- o.- o.-"},
       {{0, false}}},
      {"OR contact closed: the open one has power on both sides",
       {kOrContact},
       {u"M001"},
       0,
       {"*|= *|= *.= *.= *.= *.= *.<", "*|= *.. o.. o.. o.. o.. o.."},
       {{0, true}, {1, true}}},
      {"OR contact, nothing on",
       {kOrContact},
       {},
       0,
       {"*|< o:- o.- o.- o.- o.- o.-", "*|< o.. o.. o.. o.. o.. o.."},
       {{1, false}}},
      {"parallel branch: power reaches M001 from its right only",
       {kParallelPairs},
       {u"M002", u"M003"},
       0,
       {"*|< o.> *|= *.= *.= *.= *.<", "*|= *.= *.. o.. o.. o.. o.."},
       {{0, true}}},
      {"parallel branch, the lower pair broken",
       {kParallelPairs},
       {u"M000", u"M002"},
       0,
       {"*|= *.< o:- o.- o.- o.- o.-", "*|= *.< o.. o.. o.. o.. o.."},
       {{0, false}}},
      {"a coil joined below another",
       {kJoinedCoils},
       {u"M000"},
       0,
       {"*|= *.= *.= *.= *.= *.= *|<", "*|. o.. o.. o.. o.. o.. *.<"},
       {{1, true}}},
      {"a joined coil without power",
       {kJoinedCoils},
       {},
       0,
       {"*|< o.- o.- o.- o.- o.- o:-", "*|. o.. o.. o.. o.. o.. o.-"},
       {{1, false}}},
      {"power runs backwards through a closed contact",
       {kBackwards},
       {u"M001", u"M002"},
       0,
       {"*|= *.= *|= *.= *.= *.= *.<", "*|= *.= *.. o.. o.. o.. o.."},
       {{0, true}}},
      {"taller than the screen, fed from a row above the top edge",
       {TallCircuit()},
       {u"M001"},
       2,
       {"*|= *.= *|. o.. o.. o.. o..", "*|= *.= *|. o.. o.. o.. o..", "*|= *.= *|. o.. o.. o.. o..",
        "*|= *.= *|. o.. o.. o.. o..", "*|= *.= *|. o.. o.. o.. o..", "*|= *.= *|. o.. o.. o.. o..",
        "*|= *.= *.. o.. o.. o.. o.."},
       {{8, true}, {0, true}}},
      {"taller than the screen, fed from a row below the bottom edge",
       {TallCircuit()},
       {u"M008"},
       0,
       {"*|= *.= *|= *.= *.= *.= *.<", "*|= *.= *|. o.. o.. o.. o..", "*|= *.= *|. o.. o.. o.. o..",
        "*|= *.= *|. o.. o.. o.. o..", "*|= *.= *|. o.. o.. o.. o..", "*|= *.= *|. o.. o.. o.. o..",
        "*|= *.= *|. o.. o.. o.. o.."},
       {{0, true}}},
      {"taller than the screen, nothing on",
       {TallCircuit()},
       {},
       2,
       {"*|= *.< o:. o.. o.. o.. o..", "*|= *.< o:. o.. o.. o.. o..", "*|= *.< o:. o.. o.. o.. o..",
        "*|= *.< o:. o.. o.. o.. o..", "*|= *.< o:. o.. o.. o.. o..", "*|= *.< o:. o.. o.. o.. o..",
        "*|= *.< o.. o.. o.. o.. o.."},
       {{5, false}}},
      {"an empty cell stops the power; two circuits and the rows after them",
       {kGap, kSeries},
       {u"M000", u"M001"},
       0,
       {"*|= *.. o.- o.- o.- o.- o.-", "*|= *.= *.= *.= *.= *.= *.<", kBlankRow, kBlankRow},
       {{0, false}, {1, true}, {2, false}, {-1, false}, {600, false}}},
      {"the screen starts at the row after the last circuit",
       {kSeries},
       {u"M000", u"M001"},
       1,
       {kBlankRow},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LadderProgram program;
    for (const Circuit& circuit : c.circuits) DrawCircuit(program, circuit.rows, circuit.links);
    auto memory = testing::StartRun({u"END"});
    for (const std::u16string& device : c.on) WriteDevice(*memory, device, true);

    ScreenImage screen;
    for (ScreenCell& cell : screen.Cells) cell.Power = {true, true, true, true};  // stale marks
    ShowPowerFlow(screen, program, c.topRow, *memory);
    for (int shown = 0; shown < kScreenRows; ++shown) {
      const std::string expected =
          shown < static_cast<int>(c.screen.size()) ? c.screen[shown] : kBlankRow;
      EXPECT_EQ(MarksOfRow(screen, program, c.topRow, shown), expected) << "screen row " << shown;
    }
    for (const auto& [row, conducts] : c.conducts)
      EXPECT_EQ(CircuitConducts(program, row, *memory), conducts) << "row " << row;
  }
}

TEST(PowerFlowTest, ContactsReadTheirDevicesAsTheLivePicturesDo) {
  // S010 as the last scan saw it, not as its END left it; an unknown number is off.
  LadderProgram program;
  DrawCircuit(program, {{u"A S010", u"-", u"-", u"-", u"-", u"-", u"M100"}});
  DrawCircuit(program, {{u"B M800", u"-", u"-", u"-", u"-", u"-", u"M101"}});
  auto memory = testing::StartRun({u"LD S010", u"OUT M100", u"END"});
  RunScan(*memory);  // the scan saw S010 off; END turned it on
  ASSERT_TRUE(ReadDevice(*memory, u"S010"));
  ASSERT_FALSE(ShowDevice(*memory, u"S010"));
  EXPECT_FALSE(CircuitConducts(program, 0, *memory));
  EXPECT_TRUE(CircuitConducts(program, 1, *memory));
}

class PowerFlowRunTest : public ::testing::Test {
 protected:
  PowerFlowRunTest() : program(testing::LiveStatesProgram()) {
    CngEditMode(state, program, EditorMode::Read);
    DispLadder(state, program);
  }
  const CellPower& Power(int row, int col) const {
    return state.Screen.Cells[static_cast<size_t>(row * kColumns + col)].Power;
  }
  bool AnyPower() const {
    for (const ScreenCell& cell : state.Screen.Cells)
      if (cell.Power != CellPower{}) return true;
    return false;
  }

  LadderProgram program;
  EditorState state;
  ScriptedUserPort port;
  SimRun run;
};

TEST_F(PowerFlowRunTest, EveryScanShowsThePowerAndEveryDisplayDrawsWithout) {
  ASSERT_TRUE(run.Start(state, program, false, CaptionProgress{}, port).Screen);
  EXPECT_FALSE(AnyPower());  // the start shows the plain ladder
  run.Tick(state);
  // Row 1: M000 off; row 2: the closed contact on M001, which is off.
  EXPECT_TRUE(Power(1, 0).Lead);
  EXPECT_FALSE(Power(1, 1).Node);
  EXPECT_TRUE(Power(2, 5).RightLead);
  EXPECT_TRUE(Power(2, 6).Lead);

  state.TopRow = 2;
  DispLadder(state, program);  // navigation: the plain pictures first
  EXPECT_FALSE(AnyPower());
  run.Tick(state);
  EXPECT_TRUE(Power(0, 6).Lead);  // program row 2 at the top now
  EXPECT_FALSE(Power(1, 6).Lead);

  run.End(state, program);
  EXPECT_FALSE(AnyPower());
}

}  // namespace
}  // namespace tavrin
