/*
 * Tests the LadderProgram functions that reset a program, find where circuits begin and end, and
 * look up comments. A circuit is a run of rows joined by down and up links outside column 0;
 * ThreeCircuits builds rows {0,1}, {2} and {3,4,5} and puts rail links on every row to show those
 * links join nothing.
 */
#include "model/ladder_program.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Marks |row| as continuing into the next row through column |col|.
void LinkDown(LadderProgram& p, int row, int col) {
  p.Cells[row][col].DownLink = u'D';
  p.Cells[row + 1][col].UpLink = u'U';
}

// Rows 0-1: one circuit linked in column 3; row 2: a circuit of its own;
// rows 3-5: a circuit linked in columns 1 and 5.
LadderProgram ThreeCircuits() {
  LadderProgram p;
  p.RowCount = 6;
  for (int row = 0; row < p.RowCount; ++row) {
    p.Cells[row][0].UpLink = u'U';
    p.Cells[row][0].DownLink = u'D';
  }
  LinkDown(p, 0, 3);
  LinkDown(p, 3, 1);
  LinkDown(p, 4, 5);
  return p;
}

// NewProgram must clear rows, comments and the program comment, set the default file name, clear
// Modified and emit ProgramReplaced exactly once.
TEST(NewProgram, ResetsEverythingAndGivesTheNotice) {
  LadderProgram p = ThreeCircuits();
  p.CommentCount = 2;
  p.Comments[0] = {u"M000", u"ABC         "};
  p.ProgramComment = u"x\r\n";
  p.FilePath = u"/tmp/a.lad";
  p.Modified = true;
  int notices = 0;
  const Connection told = p.ProgramReplaced.connect([&] { ++notices; });

  NewProgram(p);

  EXPECT_EQ(p.RowCount, 0);
  EXPECT_EQ(p.CommentCount, 0);
  EXPECT_EQ(p.ProgramComment, u"");
  EXPECT_EQ(p.FilePath, u"未定義.lad");
  EXPECT_FALSE(p.Modified);
  EXPECT_EQ(p.Cells[3][1], LadderCell{});
  EXPECT_EQ(notices, 1);
}

TEST(Circuits, TopAndNextOfEveryRow) {
  const LadderProgram p = ThreeCircuits();
  // Indexed by row up to and including RowCount; at row 6 both functions give 6.
  const int16_t expectedTop[] = {0, 0, 2, 3, 3, 3, 6};
  const int16_t expectedNext[] = {2, 2, 3, 6, 6, 6, 6};
  for (int16_t row = 0; row <= p.RowCount; ++row) {
    EXPECT_EQ(GetCircTop(p, row), expectedTop[row]) << row;
    EXPECT_EQ(GetNextCirc(p, row), expectedNext[row]) << row;
  }
}

TEST(Circuits, ColumnZeroLinksDoNotJoinRows) {
  LadderProgram p = ThreeCircuits();
  EXPECT_TRUE(IsCircTop(p, 2));
  EXPECT_TRUE(IsCircEnd(p, 2));
  EXPECT_FALSE(IsCircTop(p, 1));
  EXPECT_FALSE(IsCircEnd(p, 0));
}

TEST(Circuits, AFileEndingInsideACircuitEndsAtRowCount) {
  LadderProgram p = ThreeCircuits();
  // Row 5 links down past the last row, so the circuit still ends at RowCount.
  p.Cells[5][3].DownLink = u'D';
  EXPECT_EQ(GetNextCirc(p, 4), 6);
  EXPECT_EQ(GetCircTop(p, 5), 3);
}

TEST(Circuits, NoTopAboveGivesRowZero) {
  LadderProgram p;
  p.RowCount = 2;
  // Row 0 has an up link with no row above it, so the search for a top stops at 0.
  p.Cells[0][2].UpLink = u'U';
  p.Cells[1][2].UpLink = u'U';
  EXPECT_EQ(GetCircTop(p, 1), 0);
}

TEST(FindCmnt, FindsTrimmedKeysAndGivesTheStoredText) {
  LadderProgram p;
  p.CommentCount = 2;
  p.Comments[0] = {u"M012", u"ﾓｰﾀ 1       "};
  p.Comments[1] = {u"X01 ", u"short"};
  // Keys match after blanks are trimmed on both sides, and case counts; a missing key gives twelve
  // blanks.
  EXPECT_EQ(FindCmnt(p, u"M012"), u"ﾓｰﾀ 1       ");
  EXPECT_EQ(FindCmnt(p, u" X01"), u"short");
  EXPECT_EQ(FindCmnt(p, u"M013"), u"            ");
  EXPECT_EQ(FindCmnt(p, u"m012"), u"            ");
}

}  // namespace
}  // namespace tavrin
