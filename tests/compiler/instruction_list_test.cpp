/*
 * Checks the line classifier and the InstructionList helpers. ClassifyLine maps a text line to a
 * numbered class, and MnemonicOf maps each instruction class back to its mnemonic. InstructionList
 * refuses lines once it is full, and SecondWord, ThirdWord and DeviceIndex split out a line's
 * operand and preset.
 */
#include "compiler/instruction_list.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

TEST(ClassifyLine, ClassOfEveryKindOfLine) {
  // Classes 1 to 17 run from LD to END in the order listed. 18 is a comment, meaning an empty line
  // or one starting with '*', and 19 is anything not recognised, including a blank-only line. A
  // leading blank and a fourth word on OUTT are tolerated here, though the grammar check rejects
  // both.
  const struct {
    std::u16string line;
    int lineClass;
  } cases[] = {
      {u"LD M000", 1},
      {u"LDNOT M001", 2},
      {u"AND S01F", 3},
      {u"ANDNOT T01A", 4},
      {u"OR C000", 5},
      {u"ORNOT M7FF", 6},
      {u"ANDSTACK", 7},
      {u"ORSTACK", 8},
      {u"OUT M010", 9},
      {u"OUTT T003 150", 10},
      {u"OUTT T003 150 9", 10},
      {u"OUTC C07F 65535", 11},
      {u"CLRC C07F", 12},
      {u"SET M004", 13},
      {u"RES M004", 14},
      {u"MCS", 15},
      {u"MCR", 16},
      {u"END", 17},
      {u"", 18},
      {u"*LD M000", 18},
      {u"* heading", 18},
      {u"   ", 19},
      {u"ld M000", 19},
      {u"LDX M000", 19},
      {u" LD M000", 1},
      {u"NOP", 19},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyLine(c.line), c.lineClass) << ToUtf8(c.line);
}

// Every class from kClassLd to kClassEnd survives the trip through its mnemonic, while the comment
// class has no mnemonic.
TEST(ClassifyLine, MnemonicOfEachClassClassifiesBack) {
  for (int lineClass = kClassLd; lineClass <= kClassEnd; ++lineClass)
    EXPECT_EQ(ClassifyLine(MnemonicOf(lineClass)), lineClass);
  EXPECT_TRUE(MnemonicOf(kClassComment).empty());
}

// Once the list is full, Append returns false and leaves the count and the last line unchanged.
TEST(InstructionList, RefusesLinesBeyondItsCapacity) {
  InstructionList list(kCircuitListCapacity);
  for (int i = 0; i < kCircuitListCapacity; ++i) ASSERT_TRUE(list.Append(u"LD M000"));
  EXPECT_FALSE(list.Append(u"OUT M001"));
  EXPECT_EQ(list.Count(), kCircuitListCapacity);
  EXPECT_EQ(list[kCircuitListCapacity - 1], u"LD M000");
}

// A one-word line has an empty SecondWord, and DeviceIndex of that empty operand is 0.
TEST(InstructionList, OperandAndPresetOfALine) {
  const std::u16string line = u"OUTT T003 150";
  EXPECT_EQ(SecondWord(line), u"T003");
  EXPECT_EQ(ThirdWord(line), u"150");
  EXPECT_EQ(SecondWord(u"ORSTACK"), u"");
  EXPECT_EQ(DeviceIndex(SecondWord(u"ORSTACK")), 0);
}

}  // namespace
}  // namespace tavrin
