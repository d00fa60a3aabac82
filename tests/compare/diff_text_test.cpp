// The comparison in words: the report of tavrin-cli diff with its pictures, the
// lines of the difference window, and the listing a version-control diff reads.

#include "compare/diff_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "compare/circuit_picture.h"
#include "support/ladder_drawing.h"

namespace tavrin::testing {
namespace {

using Row = std::vector<std::u16string>;

Row Line(std::u16string a, std::u16string b, std::u16string coil) {
  return {std::move(a), std::move(b), u"-", u"-", u"-", u"-", std::move(coil)};
}

// Before: two circuits. After: one inserted in front, a contact of the second
// changed, a comment changed and the program comment's second line changed.
struct DiffTextTest : ::testing::Test {
  DiffTextTest() {
    DrawCircuit(before, {Line(u"A M000", u"-", u"M010")});
    DrawCircuit(before, {Line(u"A M001", u"B M002", u"M011")});
    DrawCircuit(after, {Line(u"A M020", u"-", u"M021")});
    DrawCircuit(after, {Line(u"A M000", u"-", u"M010")});
    DrawCircuit(after, {Line(u"A M001", u"B M005", u"M011")});
    before.Comments[0] = {u"M000", u"ﾄﾞｱ         "};
    before.CommentCount = 1;
    after.Comments[0] = {u"M000", u"ﾄﾋﾞﾗ        "};
    after.CommentCount = 1;
    before.ProgramComment = u"ﾓｰﾀ\r\n1行目\r\n";
    after.ProgramComment = u"ﾓｰﾀ\r\n2行目\r\n";
  }
  LadderProgram before, after;
};

TEST_F(DiffTextTest, TheReportShowsEachDifferenceWithItsPictures) {
  const ProgramDiff diff = CompareProgramStructure(before, after);
  const std::u16string rail = u"      |";
  auto dashes = [](size_t count) { return std::u16string(count, u'-'); };
  const std::vector<std::u16string> expected = {
      u"A: old.lad",
      u"B: new.lad",
      u"回路挿入  B 行 0",
      u"+" + rail,
      u"+     0+----| |" + dashes(75) + u"( )",
      u"+      |M020" + std::u16string(74, u' ') + u"M021",
      u"+" + rail,
      u"回路変更  A 行 1 → B 行 2  ｾﾙ 1",
      u"  違うｾﾙ: 行 2 列 1",
      u"-" + rail,
      u"-     1+----| |----------|/|" + dashes(62) + u"( )",
      u"-      |M001         M002" + std::u16string(61, u' ') + u"M011",
      u"-" + rail,
      u"+" + rail,
      u"+     2+----| |----------|/|" + dashes(62) + u"( )",
      u"+      |M001         M005" + std::u16string(61, u' ') + u"M011",
      u"+" + rail,
      u"I/Oｺﾒﾝﾄ変更  M000  ﾄﾞｱ → ﾄﾋﾞﾗ",
      u"ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ変更",
      u"- 1行目",
      u"+ 2行目",
      u"違い 4 件: 回路 2、I/Oｺﾒﾝﾄ 1、ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ 1",
  };
  EXPECT_EQ(DiffReport(diff, before, after, u"old.lad", u"new.lad"), expected);
  EXPECT_EQ(DiffReport(CompareProgramStructure(before, before), before, before, u"a", u"b"),
            (std::vector<std::u16string>{u"A: a", u"B: b", u"違いはありません。"}));
}

// given a circuit one row taller or shorter on one side, after a circuit inserted
// in front (so the sides number it differently), then a differing cell of a row
// both have, or only the new one has, is named by the new row; one of a row only
// the old circuit has, by the old side's row.
TEST(DifferenceReportTest, TheDifferingCellsAreNamedByTheRowsOfTheirSide) {
  const Row first = Line(u"A M000", u"-", u"M010"), second = Line(u"A M001", u"-", u"M011");
  const Row orContact = {u"A M006"};
  const struct {
    const char* what;
    std::vector<Row> oldRows, newRows;
    std::u16string cells;
  } cases[] = {
      {"a row added", {second}, {second, orContact}, u"  違うｾﾙ: 行 2 列 1、行 3 列 0、行 3 列 1"},
      {"a row removed",
       {second, orContact},
       {second},
       u"  違うｾﾙ: 行 2 列 1、A 行 2 列 0、A 行 2 列 1"},
      {"a contact changed",
       {second},
       {Line(u"A M001", u"B M005", u"M011")},
       u"  違うｾﾙ: 行 2 列 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto links = [](const std::vector<Row>& rows) {
      return rows.size() > 1 ? std::vector<std::pair<int, int>>{{1, 1}}
                             : std::vector<std::pair<int, int>>{};
    };
    LadderProgram before, after;
    DrawCircuit(before, {first});
    DrawCircuit(before, c.oldRows, links(c.oldRows));
    DrawCircuit(after, {Line(u"A M020", u"-", u"M021")});
    DrawCircuit(after, {first});
    DrawCircuit(after, c.newRows, links(c.newRows));
    const std::vector<std::u16string> report =
        DiffReport(CompareProgramStructure(before, after), before, after, u"a", u"b");
    const auto cells = std::find_if(report.begin(), report.end(), [](const std::u16string& line) {
      return line.starts_with(u"  違うｾﾙ:");
    });
    ASSERT_NE(cells, report.end());
    EXPECT_EQ(*cells, c.cells);
  }
}

TEST(DifferenceLinesTest, OneLinePerDifferenceNamedByTheSides) {
  const Row c0 = Line(u"A M000", u"-", u"M010"), c1 = Line(u"A M001", u"-", u"M011"),
            c2 = Line(u"A M002", u"-", u"M012"), c3 = Line(u"A M003", u"-", u"M013");
  const Row unrelated = {u"B M030", u"B M031", u"B M032",    u"B M033",
                         u"B M034", u"B M035", u"[SET] M036"};
  LadderProgram file, program;
  for (const Row& row : {c0, c1, c2, c3}) DrawCircuit(file, {row});
  for (const Row& row : {unrelated, c3, c1, c2}) DrawCircuit(program, {row});
  file.Comments[0] = {u"M000", u"ﾄﾞｱ"};
  file.CommentCount = 1;
  program.ProgramComment = u"ﾒﾓ\r\n";
  const ProgramDiff diff = CompareProgramStructure(file, program);
  EXPECT_EQ(DifferenceLines(diff, {.Old = u"ﾌｧｲﾙ", .New = u"ﾌﾟﾛｸﾞﾗﾑ"}),
            (std::vector<std::u16string>{
                u"回路削除  ﾌｧｲﾙ 行 0",
                u"回路挿入  ﾌﾟﾛｸﾞﾗﾑ 行 0",
                u"回路移動  ﾌｧｲﾙ 行 3 → ﾌﾟﾛｸﾞﾗﾑ 行 1",
                u"I/Oｺﾒﾝﾄ削除  M000  ﾄﾞｱ",
                u"ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ変更",
            }));
  EXPECT_EQ(RowRangeText({5, 1}), u"行 5");
  EXPECT_EQ(RowRangeText({5, 3}), u"行 5-7");
}

TEST_F(DiffTextTest, TheListingChangesOnlyWhereTheProgramDoes) {
  // The circuit inserted at the top adds its own lines and changes no other.
  LadderProgram inserted;
  DrawCircuit(inserted, {Line(u"A M030", u"-", u"M031")});
  for (int row = 0; row < before.RowCount; ++row)
    inserted.Cells[static_cast<size_t>(row + 1)] = before.Cells[static_cast<size_t>(row)];
  inserted.RowCount = static_cast<int16_t>(before.RowCount + 1);
  inserted.Comments = before.Comments;
  inserted.CommentCount = before.CommentCount;
  inserted.ProgramComment = before.ProgramComment;

  const std::vector<std::u16string> old = ProgramListing(before);
  const std::vector<std::u16string> now = ProgramListing(inserted);
  const std::vector<std::u16string> circuit =
      CircuitPicture(inserted, {0, 1}, 0);  // the new circuit, numbered from 0
  std::vector<std::u16string> expected = old;
  expected.insert(expected.begin() + 1, circuit.begin(), circuit.end());
  expected.insert(expected.begin() + 1 + static_cast<long>(circuit.size()), u"");
  EXPECT_EQ(now, expected);

  EXPECT_EQ(old.front(), u"[回路]");
  EXPECT_NE(std::find(old.begin(), old.end(), u"M000 ﾄﾞｱ"), old.end());
  EXPECT_EQ(old.back(), u"1行目");
  EXPECT_EQ(old[old.size() - 3], u"[ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ]");
}

TEST(CircuitPictureTest, ATallCircuitIsDrawnSevenRowsAtATime) {
  LadderProgram program;
  std::vector<Row> rows = {Line(u"A M000", u"-", u"M010")};
  std::vector<std::pair<int, int>> links;
  for (int row = 1; row < 9; ++row) {
    rows.push_back({u"A M00" + NumberText(row)});
    links.emplace_back(row, 1);
  }
  DrawCircuit(program, rows, links);
  const std::vector<std::u16string> picture = CircuitPicture(program, {0, 9}, 0);
  ASSERT_EQ(picture.size(), 9u * 4);  // four lines a row
  for (int row = 0; row < 9; ++row)
    EXPECT_EQ(picture[static_cast<size_t>(row * 4 + 1)].substr(0, 16),
              u"    " + NumberText(row) + u"+----| |---")
        << row;
  // Control characters of a text read from a file show as blanks.
  program.Cells[0][0].IoText = u"M\n00";
  EXPECT_EQ(CircuitPicture(program, {0, 1}, 0)[2].substr(0, 11), u"     |M 00 ");
}

}  // namespace
}  // namespace tavrin::testing
