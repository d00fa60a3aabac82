/*
 * Tests the helpers that copy one circuit of a LadderProgram into a seven-row EditBuffer, shift
 * program rows, count buffer lines and move a wrapping cursor. The fixture builds five rows in
 * which only links outside column 0 join rows, so its circuits are {0}, {1,2} and {3,4}. Each
 * row's column-1 text names its program row, which lets a test see which row landed in the buffer.
 * Both load functions leave the buffer equal to a default one when they refuse a row.
 */
#include "model/edit_buffer.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A program row: rail links in column 0, the given symbol in every other column.
LadderRow RailRow(char16_t symbol = u'L') {
  LadderRow row;
  for (int col = 0; col < kColumns; ++col) row[col].Symbol = symbol;
  // Column 0 carries links on every row, and the tests show these rail links never join rows into
  // one circuit.
  row[0].UpLink = u'U';
  row[0].DownLink = u'D';
  return row;
}

// Given the five-row program of the circuit example (rows 0 | 1-2 | 3-4).
class CircuitProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int r = 0; r < 5; ++r) {
      program.Cells[r] = RailRow();
      // Gives "row0" to "row4"; the digit is built from the row number, which works for fewer than
      // ten rows.
      program.Cells[r][1].IoText = u"row" + std::u16string(1, char16_t(u'0' + r));
    }
    // A join needs both halves in the same column: a down link in the upper row and an up link in
    // the row below.
    program.Cells[1][3].DownLink = u'D';
    program.Cells[2][3].UpLink = u'U';
    program.Cells[3][5].DownLink = u'D';
    program.Cells[4][5].UpLink = u'U';
    program.RowCount = 5;
  }
  LadderProgram program;
};

// Traced: the load at row 0 copies circuit {0} and moves row to 1, then {1,2} moves it to 3 and
// {3,4} to 5; at 5, which equals RowCount, the load fails and the loop ends.
TEST_F(CircuitProgram, LoadNextCircWalksEveryCircuitThenStops) {
  EditBuffer buffer;
  int16_t row = 0;
  std::vector<std::pair<int16_t, std::u16string>> seen;  // row after, text of buffer row 0
  while (LoadNextCirc(program, row, buffer)) seen.push_back({row, buffer.At(0, 1).IoText});
  EXPECT_EQ(seen, (std::vector<std::pair<int16_t, std::u16string>>{
                      {1, u"row0"}, {3, u"row1"}, {5, u"row3"}}));
  EXPECT_EQ(row, 5);
  EXPECT_EQ(buffer, EditBuffer{});  // the failing load left the buffer cleared
}

TEST_F(CircuitProgram, LoadCircCopiesTheCircuitRowsAndClearsTheRest) {
  EditBuffer buffer;
  // These three fields are set first so the test can see which ones LoadCirc resets and which it
  // keeps.
  buffer.At(5, 5).Symbol = u'A';  // stale content must go
  buffer.CursorCol = 4;
  buffer.ErrorCode = 121;
  ASSERT_TRUE(LoadCirc(program, 1, buffer));
  EXPECT_EQ(buffer.At(0, 1).IoText, u"row1");
  EXPECT_EQ(buffer.At(1, 1).IoText, u"row2");
  EXPECT_EQ(buffer.At(0, 3).DownLink, u'D');
  EXPECT_EQ(buffer.At(1, 3).UpLink, u'U');
  EXPECT_EQ(buffer.At(2, 0), LadderCell{});
  EXPECT_EQ(buffer.At(5, 5), LadderCell{});
  EXPECT_EQ(buffer.CursorCol, 0);
  EXPECT_EQ(buffer.ErrorCode, 121);
  // Only buffer row 0 links down outside column 0, and row 1 does not, giving 2.
  EXPECT_EQ(GetBufLines(buffer), 2);
  EXPECT_EQ(CircuitRows(program, 1), 2);
}

TEST_F(CircuitProgram, LoadCircRefusesRowsOutsideTheProgram) {
  EditBuffer buffer;
  // Row 5 equals RowCount and 511 lies inside the grid but past RowCount; both are refused like
  // the negative rows.
  for (int16_t row : {int16_t(5), int16_t(6), int16_t(-1), int16_t(511), int16_t(-32768)}) {
    // Dirtied again on each pass, so every refused load is shown to clear the buffer by itself.
    buffer.At(0, 0).Symbol = u'A';
    EXPECT_FALSE(LoadCirc(program, row, buffer)) << row;
    EXPECT_EQ(buffer, EditBuffer{}) << row;
  }
}

TEST_F(CircuitProgram, ShiftRowsClosesAndOpensGaps) {
  // Rows from 3 on move up by two over rows 1 and 2, and RowCount drops by two; old rows 3-4 now
  // form the circuit at row 1, whose next circuit starts at 3.
  ASSERT_TRUE(ShiftRows(program, 3, -2));  // removes the second circuit
  EXPECT_EQ(program.RowCount, 3);
  EXPECT_EQ(program.Cells[1][1].IoText, u"row3");
  EXPECT_EQ(program.Cells[2][1].IoText, u"row4");
  EXPECT_EQ(GetNextCirc(program, 1), 3);

  // Rows from 1 on move down by two; the opened rows 1 and 2 are not cleared, so row 1 still holds
  // the text row3.
  ASSERT_TRUE(ShiftRows(program, 1, 2));  // opens a gap again; old rows stay in it
  EXPECT_EQ(program.RowCount, 5);
  EXPECT_EQ(program.Cells[3][1].IoText, u"row3");
  EXPECT_EQ(program.Cells[4][1].IoText, u"row4");
  EXPECT_EQ(program.Cells[1][1].IoText, u"row3");

  ASSERT_TRUE(ShiftRows(program, 2, 0));
  EXPECT_EQ(program.RowCount, 5);
}

TEST_F(CircuitProgram, ShiftRowsRefusesShiftsOutsideTheGrid) {
  // Each case would start past RowCount or move a row above row 0 or past the 512-row grid; a
  // refused shift must leave rows and RowCount untouched.
  struct Case {
    int16_t row, d;
  } cases[] = {{6, 1}, {-1, 1}, {1, -2}, {0, -1}, {5, 508}, {3, 32767}, {5, -6}};
  const LadderProgram before = program;
  for (const Case& c : cases) {
    EXPECT_FALSE(ShiftRows(program, c.row, c.d)) << c.row << " " << c.d;
    EXPECT_EQ(program.RowCount, 5);
    EXPECT_EQ(program.Cells, before.Cells);
  }
  EXPECT_TRUE(ShiftRows(program, 5, 507));  // exactly 512 rows
  EXPECT_EQ(program.RowCount, 512);
}

// Ten rows joined in column 2 make one circuit; the buffer takes only its first seven rows, yet
// LoadNextCirc still moves past all ten.
TEST(EditBuffer, LoadCircOfATallCircuitCopiesOnlySevenRows) {
  LadderProgram program;
  for (int r = 0; r < 10; ++r) {
    program.Cells[r] = RailRow();
    program.Cells[r][2].IoText = std::u16string(1, char16_t(u'0' + r));
    if (r < 9) program.Cells[r][2].DownLink = u'D';
    if (r > 0) program.Cells[r][2].UpLink = u'U';
  }
  program.RowCount = 10;
  EditBuffer buffer;
  int16_t row = 0;
  ASSERT_TRUE(LoadNextCirc(program, row, buffer));
  EXPECT_EQ(row, 10);
  EXPECT_EQ(CircuitRows(program, 0), 10);
  EXPECT_EQ(buffer.At(6, 2).IoText, u"6");
  EXPECT_EQ(GetBufLines(buffer), 0);  // every buffer row links down
}

TEST(EditBuffer, ClearSetLeftBusAndBufLines) {
  EditBuffer buffer;
  buffer.CursorRow = 3;
  buffer.ErrorCode = 7;
  buffer.At(2, 4).Symbol = u'B';
  ClearEditBuf(buffer);
  EXPECT_EQ(buffer.At(2, 4), LadderCell{});
  EXPECT_EQ(buffer.CursorRow, 0);
  // ClearEditBuf resets cells and cursor but keeps ErrorCode, as LoadCirc does.
  EXPECT_EQ(buffer.ErrorCode, 7);

  SetLeftBus(buffer);
  for (int r = 0; r < kBufRows; ++r) {
    EXPECT_EQ(buffer.At(r, 0).UpLink, u'U');
    EXPECT_EQ(buffer.At(r, 0).DownLink, u'D');
  }
  EXPECT_EQ(GetBufLines(buffer), 1);  // the rail's links do not count
  buffer.At(0, 6).DownLink = u'D';
  buffer.At(1, 1).DownLink = u'D';
  EXPECT_EQ(GetBufLines(buffer), 3);
}

TEST(EditBuffer, CursorWrapsOnBothAxes) {
  EditBuffer buffer;
  CursorUp(buffer);
  EXPECT_EQ(buffer.CursorRow, 6);
  CursorDown(buffer);
  EXPECT_EQ(buffer.CursorRow, 0);
  CursorLeft(buffer);
  EXPECT_EQ(buffer.CursorCol, 6);
  CursorRight(buffer);
  EXPECT_EQ(buffer.CursorCol, 0);
  CursorRight(buffer);
  EXPECT_EQ(buffer.CursorCol, 1);
  // A row of -9, outside the seven buffer rows, lands on 6 after one move down.
  buffer.CursorRow = -9;
  CursorDown(buffer);
  EXPECT_EQ(buffer.CursorRow, 6);
}

}  // namespace
}  // namespace tavrin
