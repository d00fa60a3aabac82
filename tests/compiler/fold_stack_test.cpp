/*
 * Checks the stack-folding steps of circuit emission and the conversion of coil text into an
 * output line. Each FoldCase is run twice, both times from a fresh copy of the same input. The
 * first run is a single FoldAndStack, whose return value says whether it changed anything. The
 * second is FoldStacks, which in the second case also folds the ORSTACK that one FoldAndStack
 * leaves in place. CoilOutput is checked against a table of coil texts, where an empty result
 * means no output instruction.
 */
#include <gtest/gtest.h>

#include "compiler/emit_circuit.h"

namespace tavrin {
namespace {

using Lines = std::vector<std::u16string>;

struct FoldCase {
  const char* name;
  Lines before;
  bool andChanged;
  Lines afterAnd;  // after one FoldAndStack
  Lines folded;    // after FoldStacks
};

class Folds : public ::testing::TestWithParam<FoldCase> {};

TEST_P(Folds, FoldOneStepAndAll) {
  const FoldCase& c = GetParam();
  Lines lines = c.before;
  EXPECT_EQ(FoldAndStack(lines), c.andChanged);
  EXPECT_EQ(lines, c.afterAnd);
  // Restore the original input so that FoldStacks is judged on the unfolded lines, not on the
  // result of one step.
  lines = c.before;
  FoldStacks(lines);
  EXPECT_EQ(lines, c.folded);
}

// In the second case, one FoldAndStack only turns LD M002 plus ANDSTACK into AND M002, and the
// ORSTACK folds into ORNOT only in the full pass. A block that loads and then ORs, and a stack
// instruction on the final line, are left unchanged.
const FoldCase kFolds[] = {
    {"NegatedLoadBecomesAndNot",
     {u"LD M000", u"LDNOT M001", u"ANDNOT M002", u"ANDSTACK", u"OUT M003"},
     true,
     {u"LD M000", u"ANDNOT M001", u"ANDNOT M002", u"OUT M003"},
     {u"LD M000", u"ANDNOT M001", u"ANDNOT M002", u"OUT M003"}},
    {"OrFoldOnlyAfterAndFolds",
     {u"LD M000", u"LDNOT M001", u"ORSTACK", u"LD M002", u"ANDSTACK", u"OUT M003"},
     true,
     {u"LD M000", u"LDNOT M001", u"ORSTACK", u"AND M002", u"OUT M003"},
     {u"LD M000", u"ORNOT M001", u"AND M002", u"OUT M003"}},
    {"MixedBlockIsNotFolded",
     {u"LD M000", u"LD M001", u"OR M002", u"ANDSTACK", u"OUT M003"},
     false,
     {u"LD M000", u"LD M001", u"OR M002", u"ANDSTACK", u"OUT M003"},
     {u"LD M000", u"LD M001", u"OR M002", u"ANDSTACK", u"OUT M003"}},
    {"StackOnTheLastLineIsNotSought",
     {u"LD M000", u"LD M001", u"ANDSTACK"},
     false,
     {u"LD M000", u"LD M001", u"ANDSTACK"},
     {u"LD M000", u"LD M001", u"ANDSTACK"}},
};
INSTANTIATE_TEST_SUITE_P(Emission, Folds, ::testing::ValuesIn(kFolds),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(CoilOutput, EveryCoilForm) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"M010", u"OUT M010"},
      {u"S07F", u"OUT S07F"},
      {u"T003 150", u"OUTT T003 150"},
      {u"C001 5", u"OUTC C001 5"},
      {u"[CLR] C001", u"CLRC C001"},
      {u"[SET] M004", u"SET M004"},
      {u"[RES] S004", u"RES S004"},
      {u"[MCS]", u""},
      {u"[END]", u""},
      {u"", u""},
      {u"[SET]M004", u""},
  };
  // [MCS], [END], empty text and a bracket tag with no blank before its operand each give an empty
  // line.
  for (const auto& [text, line] : cases) EXPECT_EQ(CoilOutput(text), line);
}

}  // namespace
}  // namespace tavrin
