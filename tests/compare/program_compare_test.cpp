// The structural comparison over a table of edits of one program: each edit with
// the exact classification of every circuit, the rows on both sides and the cells
// that differ; then the comments and the program comment.

#include "compare/program_compare.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/text.h"
#include "support/ladder_drawing.h"

namespace tavrin {

// Google Test finds this overload in the type's namespace and uses it to print values in a failed
// EXPECT_EQ, for example "Changed old 1+1 new 1+1 (0,1)" for the one-cell edit below.
void PrintTo(const CircuitDifference& d, std::ostream* os) {
  // The names are indexed by the numeric value of Kind, so their order has to follow the
  // enumerators of CircuitChange.
  static const char* const kKinds[] = {"Matched", "Moved", "Changed", "Inserted", "Deleted"};
  *os << kKinds[static_cast<int>(d.Kind)] << " old " << d.Old.First << "+" << d.Old.Rows << " new "
      << d.New.First << "+" << d.New.Rows;
  // Each differing cell is printed as (row,column) relative to its circuit's first row.
  for (const CellDifference& cell : d.Cells) *os << " (" << cell.Row << "," << cell.Column << ")";
}

// The kind is printed as its number, and the texts are converted to UTF-8 so that a failure shows
// them readably.
void PrintTo(const CommentDifference& d, std::ostream* os) {
  *os << static_cast<int>(d.Kind) << " " << ToUtf8(d.Io) << " '" << ToUtf8(d.Old) << "' '"
      << ToUtf8(d.New) << "'";
}

namespace testing {
namespace {

using K = CircuitChange;
using Rows = std::vector<std::vector<std::u16string>>;

// The circuits of the program every edit starts from, one drawing each.
const std::vector<Rows> kCircuits = {
    {{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M010"}},
    {{u"A M001", u"B M002", u"-", u"-", u"-", u"-", u"M011"}},
    {{u"A M003", u"-", u"-", u"-", u"-", u"-", u"M012"}, {u"A M010"}},
    {{u"A M004", u"-", u"-", u"-", u"-", u"-", u"T000 10"}},
    {{u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}},
};
// The OR contact of circuit 2 joins its row 1 to row 0 in column 1.
const std::vector<std::vector<std::pair<int, int>>> kLinks = {{}, {}, {{1, 1}}, {}, {}};

// Draws each circuit in turn with the link list at the same index, so circuits and links must be
// the same length and in the same order.
LadderProgram Program(const std::vector<Rows>& circuits,
                      const std::vector<std::vector<std::pair<int, int>>>& links) {
  LadderProgram program;
  for (size_t i = 0; i < circuits.size(); ++i) DrawCircuit(program, circuits[i], links[i]);
  return program;
}

// Five circuits in six rows: circuit 2 has two rows. Their first rows are 0, 1, 2, 4 and 5, which
// is why the expectations go Same(2, 2, 2), Same(4, 4), Same(5, 5).
LadderProgram Base() { return Program(kCircuits, kLinks); }

// A match with no differing cells and the same height on both sides. For example, Same(2, 3, 2)
// covers old rows 2-3 and new rows 3-4.
CircuitDifference Same(int16_t oldFirst, int16_t newFirst, int16_t rows = 1) {
  return {K::Matched, {oldFirst, rows}, {newFirst, rows}, {}};
}

// Each expected list names every circuit of both programs in new-program order, with its row range
// on each side. A side where the circuit is absent has zero rows, placed where the circuit would
// sit.
TEST(ProgramCompareTest, ATableOfEditsIsClassifiedExactly) {
  const Rows inserted = {{u"A M020", u"-", u"-", u"-", u"-", u"-", u"M021"}};
  // edited is a function, so each case builds its program only when the loop reaches it.
  const struct Case {
    const char* label;
    std::function<LadderProgram()> edited;
    std::vector<CircuitDifference> expected;
  } cases[] = {
      {"identical programs",
       [] { return Base(); },
       {Same(0, 0), Same(1, 1), Same(2, 2, 2), Same(4, 4), Same(5, 5)}},
      {"one circuit inserted at the top",
       [&] {
         // Copies of the shared tables, so kCircuits and kLinks stay unchanged for the other
         // cases.
         auto circuits = kCircuits;
         auto links = kLinks;
         circuits.insert(circuits.begin(), inserted);
         // Keeps links parallel to circuits. Without this entry, circuit 1 would get circuit 2's
         // OR link, and circuit 2 would lose it.
         links.insert(links.begin(), std::vector<std::pair<int, int>>{});
         return Program(circuits, links);
       },
       {{K::Inserted, {0, 0}, {0, 1}, {}},
        Same(0, 1),
        Same(1, 2),
        Same(2, 3, 2),
        Same(4, 5),
        Same(5, 6)}},
      {"one circuit moved to the top",
       [] {
         // Circuit 3 (old row 4) comes first. Circuit 2's links move to index 3 along with it, and
         // [END] stays at row 5 on both sides, so only the moved circuit is reported.
         return Program({kCircuits[3], kCircuits[0], kCircuits[1], kCircuits[2], kCircuits[4]},
                        {{}, {}, {}, kLinks[2], {}});
       },
       {{K::Moved, {4, 1}, {0, 1}, {}}, Same(0, 1), Same(1, 2), Same(2, 3, 2), Same(5, 5)}},
      {"one cell changed",
       [] {
         LadderProgram program = Base();
         // Row 1, column 1 is the second contact of circuit 1, so the difference is cell (0,1) of
         // that circuit.
         program.Cells[1][1].IoText = u"M005";  // B M002 becomes B M005
         return program;
       },
       {Same(0, 0), {K::Changed, {1, 1}, {1, 1}, {{0, 1}}}, Same(2, 2, 2), Same(4, 4), Same(5, 5)}},
      {"one circuit deleted from the middle",
       [] {
         // Circuit 2 (old rows 2-3) is dropped. On the new side it has zero rows at row 2, and the
         // later circuits move up two rows: old 4 becomes new 2, and old 5 becomes new 3.
         return Program({kCircuits[0], kCircuits[1], kCircuits[3], kCircuits[4]}, {{}, {}, {}, {}});
       },
       {Same(0, 0), Same(1, 1), {K::Deleted, {2, 2}, {2, 0}, {}}, Same(4, 2), Same(5, 3)}},
      {"a row added to a circuit",
       [] {
         // Circuit 0 grows to two rows, so every later circuit starts one row further down on the
         // new side.
         auto circuits = kCircuits;
         circuits[0].push_back({u"A M006"});
         auto links = kLinks;
         links[0] = {{1, 1}};
         return Program(circuits, links);
       },
       // Row 1 of the new circuit is new, and its OR contact's link shows in row 0.
       {{K::Changed, {0, 1}, {0, 2}, {{0, 1}, {1, 0}, {1, 1}}},
        Same(1, 2),
        Same(2, 3, 2),
        Same(4, 5),
        Same(5, 6)}},
      {"one circuit replaced by an unrelated one",
       [] {
         // No cell matches circuit 3 (old row 4). It is reported as deleted at new row 4 and
         // inserted with an empty old range at row 5, the row after the deleted one.
         auto circuits = kCircuits;
         circuits[3] = {
             {u"B M030", u"B M031", u"B M032", u"B M033", u"B M034", u"B M035", u"[SET] M036"}};
         return Program(circuits, kLinks);
       },
       {Same(0, 0),
        Same(1, 1),
        Same(2, 2, 2),
        {K::Deleted, {4, 1}, {4, 0}, {}},
        {K::Inserted, {5, 0}, {4, 1}, {}},
        Same(5, 5)}},
      {"one circuit copied to the top: the original stays matched, the copy is new",
       [] {
         // Circuit 3 now appears twice. The copy at its old place is matched (old 4, new 5), and
         // the one at the top is reported as inserted, not moved.
         return Program(
             {kCircuits[3], kCircuits[0], kCircuits[1], kCircuits[2], kCircuits[3], kCircuits[4]},
             {{}, {}, {}, kLinks[2], {}, {}});
       },
       {{K::Inserted, {0, 0}, {0, 1}, {}},
        Same(0, 1),
        Same(1, 2),
        Same(2, 3, 2),
        Same(4, 5),
        Same(5, 6)}},
      {"a circuit more than half alike (4 of 7 cells) is changed",
       [] {
         // Against "A M004 - - - - - T000 10", columns 1, 2, 3 and 6 still match (4 of 7), and
         // columns 0, 4 and 5 differ.
         auto circuits = kCircuits;
         circuits[3] = {{u"A M030", u"-", u"-", u"-", u"B M031", u"B M032", u"T000 10"}};
         return Program(circuits, kLinks);
       },
       {Same(0, 0),
        Same(1, 1),
        Same(2, 2, 2),
        {K::Changed, {4, 1}, {4, 1}, {{0, 0}, {0, 4}, {0, 5}}},
        Same(5, 5)}},
      {"a circuit less than half alike (3 of 7 cells) is another circuit",
       [] {
         auto circuits = kCircuits;
         // Column 3 also differs now, leaving 3 of 7 cells alike, so the circuit counts as deleted
         // and inserted rather than changed.
         circuits[3] = {{u"A M030", u"-", u"-", u"B M033", u"B M031", u"B M032", u"T000 10"}};
         return Program(circuits, kLinks);
       },
       {Same(0, 0),
        Same(1, 1),
        Same(2, 2, 2),
        {K::Deleted, {4, 1}, {4, 0}, {}},
        {K::Inserted, {5, 0}, {4, 1}, {}},
        Same(5, 5)}},
      {"comments only",
       [] {
         // I/O comments never show in Circuits, so the circuit list is exactly the
         // identical-program one.
         LadderProgram program = Base();
         program.Comments[0] = {u"M000", u"ﾄﾞｱ         "};
         program.CommentCount = 1;
         return program;
       },
       {Same(0, 0), Same(1, 1), Same(2, 2, 2), Same(4, 4), Same(5, 5)}},
  };
  // Every case is compared against the same base program.
  const LadderProgram base = Base();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ProgramDiff diff = CompareProgramStructure(base, c.edited());
    EXPECT_EQ(diff.Circuits, c.expected);
  }
}

// An empty program has no circuits, so each circuit of the other side is added or removed with a
// zero-row range at row 0.
TEST(ProgramCompareTest, EmptyPrograms) {
  const LadderProgram empty, base = Base();
  // Two empty programs are equal and produce no circuit entries at all.
  EXPECT_TRUE(CompareProgramStructure(empty, LadderProgram{}).Equal());
  EXPECT_TRUE(CompareProgramStructure(empty, LadderProgram{}).Circuits.empty());

  const ProgramDiff all = CompareProgramStructure(empty, base);
  const std::vector<CircuitDifference> inserted = {{K::Inserted, {0, 0}, {0, 1}, {}},
                                                   {K::Inserted, {0, 0}, {1, 1}, {}},
                                                   {K::Inserted, {0, 0}, {2, 2}, {}},
                                                   {K::Inserted, {0, 0}, {4, 1}, {}},
                                                   {K::Inserted, {0, 0}, {5, 1}, {}}};
  EXPECT_EQ(all.Circuits, inserted);
  const ProgramDiff none = CompareProgramStructure(base, empty);
  const std::vector<CircuitDifference> deleted = {{K::Deleted, {0, 1}, {0, 0}, {}},
                                                  {K::Deleted, {1, 1}, {0, 0}, {}},
                                                  {K::Deleted, {2, 2}, {0, 0}, {}},
                                                  {K::Deleted, {4, 1}, {0, 0}, {}},
                                                  {K::Deleted, {5, 1}, {0, 0}, {}}};
  EXPECT_EQ(none.Circuits, deleted);
  // Deleted circuits alone make the programs unequal.
  EXPECT_FALSE(none.Equal());
}

// Comment entries are keyed by their I/O text, not by their index in the table.
TEST(ProgramCompareTest, CommentsAreComparedByIoNumber) {
  LadderProgram before = Base(), after = Base();
  before.Comments[0] = {u"M011", u"ﾌﾞｻﾞｰ       "};
  before.Comments[1] = {u"M000", u"ﾄﾞｱ         "};
  before.Comments[2] = {u"M010", u"ﾗﾝﾌﾟ        "};
  before.Comments[3] = {u"M000", u"ﾆﾊﾞﾝﾒ       "};  // a second entry of a key is not read
  before.CommentCount = 4;
  // Another order, other padding, a changed text, one added, one of blanks only.
  after.Comments[0] = {u"M010", u"ﾗﾝﾌﾟ"};
  after.Comments[1] = {u"M000", u"ﾄﾋﾞﾗ        "};
  after.Comments[2] = {u"M012", u"ﾓｰﾀ         "};
  after.Comments[3] = {u"M013", u"            "};
  after.CommentCount = 4;

  const ProgramDiff diff = CompareProgramStructure(before, after);
  // The expected order M000, M011, M012 is not the entry order of either table.
  const std::vector<CommentDifference> expected = {
      {CommentChange::Changed, u"M000", u"ﾄﾞｱ", u"ﾄﾋﾞﾗ"},
      {CommentChange::Removed, u"M011", u"ﾌﾞｻﾞｰ", u""},
      {CommentChange::Added, u"M012", u"", u"ﾓｰﾀ"},
  };
  EXPECT_EQ(diff.Comments, expected);
  // The circuits all match, yet the comment differences alone make Equal false.
  EXPECT_TRUE(diff.CircuitChanges().empty());
  EXPECT_FALSE(diff.Equal());
}

// Trailing line ends are ignored, but any other change to the text sets ProgramCommentChanged.
TEST(ProgramCompareTest, TheProgramCommentIgnoresLineEndsAtItsEnd) {
  LadderProgram before = Base(), after = Base();
  before.ProgramComment = u"ﾓｰﾀ制御\r\n";
  after.ProgramComment = u"ﾓｰﾀ制御\r\n\r\n";  // as a save and a read leave it
  EXPECT_TRUE(CompareProgramStructure(before, after).Equal());
  after.ProgramComment = u"ﾓｰﾀ制御 2\r\n";
  const ProgramDiff diff = CompareProgramStructure(before, after);
  EXPECT_TRUE(diff.ProgramCommentChanged);
  // A program comment change is kept apart from the I/O comment list.
  EXPECT_TRUE(diff.Comments.empty());
  EXPECT_FALSE(diff.Equal());
}

}  // namespace
}  // namespace testing
}  // namespace tavrin
