/*
 * Checks ComputeLiveStates, which reads the 7 by 7 screen cells, the simulator memory, a scan
 * count and the monitor slot numbers. From these it derives a picture for each cell, an elapsed
 * label for each row, the scan caption and a state for each monitor slot. The fixture runs one
 * scan of a small timer and counter program before each test. The last test checks ScreenCellsOf,
 * which cuts the screen's seven rows out of a ladder program from a given top row.
 */
#include "simrun/live_states.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/ladder_program.h"
#include "sim/sim_memory.h"
#include "support/sim_programs.h"

namespace tavrin {
namespace {

using testing::StartRun;

// Starts a run, forces elapsed values, and scans once, so the live states read the values the scan
// left.
class LiveStatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The CLRC clear in this program is what keeps C001 at 0 after the scan, even though 7 was
    // written to it.
    memory_ = StartRun({u"LD S01F", u"OUTT T003 150", u"LD S01F", u"CLRC C001", u"LD M000",
                        u"OUTC C001 2", u"END"});
    // These are written before RunScan, so T003 still shows 42 afterwards while C001 is reset by
    // its clear.
    WriteElapsed(*memory_, u"T003", 42);
    WriteElapsed(*memory_, u"C001", 7);
    RunScan(*memory_);
  }
  // Cells are stored row by row, seven to a row: (1, 6) is index 13 and (5, 6) is index 41.
  void Put(int row, int col, char16_t symbol, std::u16string text) {
    cells_[static_cast<size_t>(row * 7 + col)] = {symbol, std::move(text)};
  }
  // Passes a scan count of 1, which the scan caption shows as "SCAN:001".
  LiveStates Compute() { return ComputeLiveStates(cells_, *memory_, 1, slots_); }

  std::unique_ptr<SimMemory> memory_;
  std::array<ScreenCellText, kScreenCells> cells_;
  std::array<std::u16string, kMonitorSlots> slots_;
};

// Pictures[] uses the same row*7+col index as Put, so [8] is (1, 1) and [13] is (1, 6).
TEST_F(LiveStatesTest, PicturesFollowShownDevices) {
  WriteDevice(*memory_, u"M001", true);
  Put(0, 1, u'A', u"M001");  // on
  Put(0, 2, u'A', u"M002");  // off
  Put(0, 3, u'B', u"M001");  // closed contact on a relay that is on
  Put(0, 4, u'B', u"M002");  // closed contact conducts
  Put(0, 5, u'L', u"");
  Put(0, 6, u'C', u"T003 150");
  Put(1, 1, u'A', u"S010");  // as the last scan saw it: off
  Put(1, 6, u'C', u"[CLR] C001");
  Put(2, 6, u'C', u"[SET] M001");
  Put(3, 6, u'C', u"M002");
  Put(4, 6, u'C', u"[MCS]");
  Put(5, 6, u'C', u"C001 2");
  LiveStates live = Compute();
  using P = LivePicture;
  EXPECT_EQ(live.Pictures[1], P::ICN_AG);
  EXPECT_EQ(live.Pictures[2], P::ICN_A);
  EXPECT_EQ(live.Pictures[3], P::ICN_B);
  EXPECT_EQ(live.Pictures[4], P::ICN_BG);
  // A line cell has no device, so it keeps its drawn picture.
  EXPECT_EQ(live.Pictures[5], P::AsDrawn);
  EXPECT_EQ(live.Pictures[6], P::ICN_C);  // 42 < 150
  EXPECT_EQ(live.Pictures[8], P::ICN_A);
  EXPECT_EQ(live.Pictures[13], P::ICN_CG);  // the clear input is on
  // The [SET] coil on M001 is lit because M001 was switched on above.
  EXPECT_EQ(live.Pictures[20], P::ICN_CG);
  EXPECT_EQ(live.Pictures[27], P::ICN_C);
  EXPECT_EQ(live.Pictures[34], P::ICN_C);
  EXPECT_EQ(live.Pictures[41], P::ICN_C);  // held at 0 by its clear, below preset 2
  // An untouched blank cell also keeps its drawn picture.
  EXPECT_EQ(live.Pictures[0], P::AsDrawn);
}

// Each row's label comes from the coil in column 6. A timer or counter shows its elapsed value as
// "( n )". A plain coil shows an empty string, and a row with no coil shows nullopt.
TEST_F(LiveStatesTest, ElapsedLabelsPerRow) {
  Put(0, 6, u'C', u"T003 150");
  Put(1, 6, u'C', u"[CLR] C001");
  Put(2, 6, u'C', u"M002");
  Put(3, 6, u'C', u"C001 2");
  LiveStates live = Compute();
  EXPECT_EQ(live.ElapsedLabels[0], std::optional<std::u16string>(u"( 42 )"));
  EXPECT_EQ(live.ElapsedLabels[1], std::nullopt);  // a [CLR] coil shows no value
  EXPECT_EQ(live.ElapsedLabels[2], std::optional<std::u16string>(u""));
  EXPECT_EQ(live.ElapsedLabels[3], std::optional<std::u16string>(u"( 0 )"));
  EXPECT_EQ(live.ElapsedLabels[4], std::nullopt);
  // The scan count is zero-padded to three digits: 0 gives "SCAN:000".
  EXPECT_EQ(live.ScanText, u"SCAN:001");
  EXPECT_EQ(ComputeLiveStates(cells_, *memory_, 0, slots_).ScanText, u"SCAN:000");
  EXPECT_EQ(ComputeLiveStates(cells_, *memory_, 999, slots_).ScanText, u"SCAN:999");
}

// A monitor slot shows "1" on green or "0" on white. Its elapsed text is "(n)", without the inner
// spaces the cell labels use, and is empty for relays.
TEST_F(LiveStatesTest, MonitorSlots) {
  slots_[0] = u"S01F";
  slots_[1] = u"M000";
  slots_[2] = u"T003";
  slots_[3] = u"C001";
  slots_[4] = u"S010";
  LiveStates live = Compute();
  EXPECT_EQ(live.Slots[0].DataText, std::optional<std::u16string>(u"1"));
  EXPECT_EQ(live.Slots[0].DataColour, SlotColour::Green);
  EXPECT_EQ(live.Slots[0].ElapsedText, u"");
  EXPECT_EQ(live.Slots[1].DataText, std::optional<std::u16string>(u"0"));
  EXPECT_EQ(live.Slots[1].DataColour, SlotColour::White);
  EXPECT_EQ(live.Slots[2].ElapsedText, u"(42)");
  EXPECT_EQ(live.Slots[3].ElapsedText, u"(0)");
  EXPECT_EQ(live.Slots[4].DataText, std::optional<std::u16string>(u"0"));  // as the scan saw it
  EXPECT_EQ(live.Slots[5].DataText, std::nullopt);  // a free slot keeps its caption
  EXPECT_EQ(live.Slots[5].DataColour, SlotColour::White);
  EXPECT_EQ(live.Slots[5].ElapsedText, u"");
}

// ScreenCellsOf(program, 3) takes program rows 3 to 9. Row 8 appears at shown row 5. Shown row 6
// is row 9, which lies past RowCount and comes back blank even though the program holds a cell
// there.
TEST(ScreenCellsOf, TakesSevenRowsFromTheTopRowAndBlanksBeyondTheProgram) {
  LadderProgram program;
  program.RowCount = 9;
  program.Cells[3][1] = {u'A', u'N', u'N', u'L', u'R', u"M004"};
  program.Cells[8][6] = {u'C', u'N', u'N', u'N', u'R', u"M009"};
  program.Cells[9][6] = {u'C', u'N', u'N', u'N', u'R', u"M00A"};  // beyond RowCount
  auto cells = ScreenCellsOf(program, 3);
  EXPECT_EQ(cells[1].Symbol, u'A');
  EXPECT_EQ(cells[1].IoText, u"M004");
  EXPECT_EQ(cells[5 * 7 + 6].IoText, u"M009");
  EXPECT_EQ(cells[6 * 7 + 6].Symbol, u'S');
  EXPECT_EQ(cells[6 * 7 + 6].IoText, u"");
}

}  // namespace
}  // namespace tavrin
