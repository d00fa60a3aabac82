// The condition grammar: precedence, the forms of a device, and what it reads.

#include "expr/expression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/text.h"

namespace tavrin {
namespace {

TEST(ExpressionTest, ConditionsReadTheDevicesAsTheLadderShowsThem) {
  auto memory = std::make_unique<SimMemory>();
  // "m0", "Ｍ７ｆｆ" and the other spellings below read these same devices, whatever the case, width
  // or leading zeros.
  WriteDevice(*memory, u"M000", true);
  WriteDevice(*memory, u"M7FF", true);
  WriteDevice(*memory, u"T001", true);
  WriteElapsed(*memory, u"T001", 30);
  WriteElapsed(*memory, u"C07F", 65535);
  // S010 reads as the last scan saw it, not as the divider stands now.
  WriteDevice(*memory, u"S010", true);
  // Zero in the scan's view while the device itself holds true, so the "S010" case expects false.
  memory->SpecialShown[0] = false;
  struct Case {
    std::u16string text;
    bool value;
  };
  // The first case that fails to parse stops the loop with its problem message. For example, "M001
  // or M000 and M002" groups as M001 or (M000 and M002), which is false or (true and false), so
  // false. "elapsed(t1) < 30" is false because the elapsed value is exactly 30.
  const std::vector<Case> cases = {
      {u"M000", true},
      {u"m0", true},
      {u"Ｍ７ｆｆ", true},
      {u"M001", false},
      {u"M000 = 1", true},
      {u"M000 = 0", false},
      {u"M000 != 1", false},
      {u"M001 != 1", true},
      {u"M000 != 0", true},  // not "not M000"
      {u"M001 != 0", false},
      {u"M001 = 0", true},
      {u"not M000", false},
      {u"!!M000", true},
      {u"M001 or M000 and M002", false},  // and binds tighter than or
      {u"(M001 or M000) and not M002", true},
      {u"M000 & T001 | M001", true},
      {u"NOT M000 OR M001", false},
      {u"T001 and not C000", true},
      {u"S010", false},
      {u"elapsed(T001) = 30", true},
      {u"elapsed(T001) != 30", false},
      {u"elapsed(t1) < 30", false},
      {u"elapsed(T001) <= 30", true},
      {u"elapsed(T001) > 29", true},
      {u"elapsed(T001) >= 31", false},
      {u"elapsed(C07F) = 65535", true},
      {u"elapsed(C000) = 0 and M000", true},
      {u"M000 ＆ M001", false},  // full-width symbols read as their ASCII forms
      {u"！M000", false},
      {u"！M001 ｜ M002", true},
      {u"M000 ！＝ 0", true},
  };
  for (const Case& c : cases) {
    ParseProblem problem;
    const std::optional<Expression> expression = ParseExpression(c.text, problem);
    ASSERT_TRUE(expression) << ToUtf8(c.text) << ": " << ToUtf8(problem.Message);
    EXPECT_EQ(expression->Evaluate(*memory), c.value) << ToUtf8(c.text);
  }
}

TEST(ExpressionTest, AFailureShowsEachDeviceOnceWithItsValue) {
  auto memory = std::make_unique<SimMemory>();
  WriteDevice(*memory, u"M010", true);
  WriteElapsed(*memory, u"T000", 25);
  ParseProblem problem;
  const std::optional<Expression> expression =
      ParseExpression(u"(m10 and not M011) or M10 and elapsed(T000) >= 30", problem);
  ASSERT_TRUE(expression);
  // `Text` keeps the condition as typed, without normalising it.
  EXPECT_EQ(expression->Text(), u"(m10 and not M011) or M10 and elapsed(T000) >= 30");
  // Each device is listed once, in normalised form and in order of first appearance, with M011
  // shown as 0 because it was never written.
  EXPECT_EQ(expression->DeviceValues(*memory), u"M010=1, M011=0, elapsed(T000)=25");
}

TEST(ExpressionTest, ATextThatIsNoConditionIsRefusedWhereItGoesWrong) {
  struct Case {
    std::u16string text;
    int column;
  };
  // `column` is the 1-based position where parsing fails. "M000 M001" fails at 6, where the second
  // device starts. "M000 and" and "M000 = " fail one past their last character, at 9 and 8.
  // "M000)" fails at its closing parenthesis, 5. "M800" and "S080 = 1" fail at the device's first
  // column, and "elapsed(M0) = 1" fails at the argument, 9.
  const std::vector<Case> cases = {
      {u"", 1},        {u"M000 M001", 6},       {u"M000 and", 9},
      {u"(M000", 6},   {u"M000)", 5},           {u"Z000", 1},
      {u"M800", 1},    {u"S080 = 1", 1},        {u"M000 = ", 8},
      {u"M000 ->", 6}, {u"elapsed(M0) = 1", 9},
  };
  for (const Case& c : cases) {
    ParseProblem problem;
    EXPECT_FALSE(ParseExpression(c.text, problem)) << ToUtf8(c.text);
    EXPECT_EQ(problem.Column, c.column) << ToUtf8(c.text);
    EXPECT_FALSE(problem.Message.empty());
  }
}

TEST(ExpressionTest, ADeeplyNestedOrLongConditionIsRefusedNotACrash) {
  ParseProblem problem;
  // Both the 100000 open parentheses and the chain of 5001 terms must return a refusal with the
  // same message rather than ending the process.
  EXPECT_FALSE(ParseExpression(std::u16string(100000, u'('), problem));
  EXPECT_EQ(problem.Message, u"条件が長すぎます。");
  std::u16string chain = u"M000";
  for (int i = 0; i < 5000; ++i) chain += u" and M001";
  EXPECT_FALSE(ParseExpression(chain, problem));
  EXPECT_EQ(problem.Message, u"条件が長すぎます。");
}

}  // namespace
}  // namespace tavrin
