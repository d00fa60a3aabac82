/*
 * Tests the whole-program ladder check and the message it reports. RunLadderCheck turns a
 * LadderProgram into an outcome pairing a row to mark with an error code, and each case must give
 * the same outcome with optLad off and on. ReportLadderCheck then shows exactly one information
 * message built from that outcome. GrammarFaultOutcome maps a grammar fault's line back to a
 * program row. CircuitIL gives the instruction lines of the circuit holding a given row and leaves
 * the program as it was.
 */
#include "compiler/ladder_check.h"

#include <gtest/gtest.h>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "compiler/check_error.h"
#include "compiler/circuit_il.h"
#include "support/ladder_drawing.h"

namespace tavrin {
namespace {

using testing::AppendCircuit;
using testing::Drawing;
using testing::EndCircuit;
using testing::SimpleCircuit;

struct CheckCase {
  const char* name;
  std::function<void(LadderProgram&)> build;
  LadderCheckOutcome expected;
  const char* message;
};

class LadderCheck : public ::testing::TestWithParam<CheckCase> {};

// The last caption sent must be the one passed in, so the caption is restored once the check
// returns.
TEST_P(LadderCheck, MarksAndReports) {
  const CheckCase& c = GetParam();
  LadderProgram program;
  c.build(program);
  for (bool optLad : {false, true}) {
    std::vector<std::u16string> captions;
    const CaptionProgress caption{u"t", [&](const std::u16string& s) { captions.push_back(s); }};
    const LadderCheckOutcome outcome = RunLadderCheck(program, optLad, caption);
    EXPECT_EQ(outcome, c.expected) << outcome.MarkRow << " " << outcome.Code;
    EXPECT_EQ(captions.back(), u"t");
    ScriptedUserPort port;
    ReportLadderCheck(port, outcome);
    // An outcome of {-1, 0} gives the no-errors text. Any other outcome gives a message that
    // starts with its code, followed by the fault.
    ASSERT_EQ(port.log.size(), 1u);
    EXPECT_EQ(ToUtf8(port.log[0].text), c.message);
    EXPECT_EQ(port.log[0].icon, Icon::Information);
  }
}

// The expected row is the first row of the circuit at fault. The empty program marks row 0, and a
// program with no fault marks -1.
const CheckCase kChecks[] = {
    {"EmptyProgram",
     [](LadderProgram&) {},
     {0, 200},
     "エラー  200\r\n\r\n・ラダー図がありません。"},
    {"OnlyEnd",
     [](LadderProgram& p) { AppendCircuit(p, EndCircuit()); },
     {-1, 0},
     "エラーはありません。"},
    {"TranslationFaultAtCircuitTop",
     [](LadderProgram& p) {
       // Ten one-row circuits fill rows 0 to 9, so the faulty eleventh circuit starts at row 10,
       // the row in the expected outcome.
       for (int i = 0; i < 10; ++i)
         AppendCircuit(p, SimpleCircuit(u"M000", u"M00" + std::u16string(1, u'0' + i)));
       Drawing faulty = SimpleCircuit(u"M001", u"M010");
       faulty.OrA(1, 0, u"M002").Coil(1, u"M011");  // a coil joined to nothing in its last row
       AppendCircuit(p, faulty);
       AppendCircuit(p, EndCircuit());
     },
     {10, 127},
     "エラー  127\r\n\r\n・コイル接続に誤りがあります。"},
    {"MissingEndMarksLastCircuit",
     [](LadderProgram& p) {
       AppendCircuit(p, SimpleCircuit(u"M000", u"M001"));
       Drawing two = SimpleCircuit(u"M002", u"M003");
       // The OR row makes this circuit two rows long (rows 1 and 2), and the outcome marks row 1,
       // its top, because no [END] follows.
       two.OrA(1, 0, u"M004");
       AppendCircuit(p, two);
     },
     {1, 205},
     "エラー  205\r\n\r\n・［ＥＮＤ］がないか、正しい位置にありません。"},
    {"DoubleCoilMarksSecondCircuit",
     [](LadderProgram& p) {
       AppendCircuit(p, SimpleCircuit(u"M000", u"M001"));
       AppendCircuit(p, SimpleCircuit(u"M002", u"M003"));
       // M001 is driven a second time here, so this third circuit, starting at row 2, is the one
       // blamed.
       AppendCircuit(p, SimpleCircuit(u"M004", u"M001"));
       AppendCircuit(p, EndCircuit());
     },
     {2, 208},
     "エラー  208\r\n\r\n・コイルが２重コイルになっています。"},
};
INSTANTIATE_TEST_SUITE_P(Commands, LadderCheck, ::testing::ValuesIn(kChecks),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(GrammarFaultOutcome, LineBeyondEveryRowGivesCodeOne) {
  LadderProgram program;
  AppendCircuit(program, SimpleCircuit(u"M000", u"M001"));
  RowToLineTable rowToLine{};
  rowToLine[0] = 3;
  EXPECT_EQ(GrammarFaultOutcome(program, rowToLine, {205, 3}), (LadderCheckOutcome{0, 205}));
  EXPECT_EQ(GrammarFaultOutcome(program, rowToLine, {203, 4}), (LadderCheckOutcome{-1, 1}));
}

TEST(CircuitIL, FollowsTheCurrentRow) {
  LadderProgram program;
  AppendCircuit(program, SimpleCircuit(u"M000", u"M001"));
  Drawing two = SimpleCircuit(u"M002", u"M003");
  two.OrB(1, 0, u"M004");
  AppendCircuit(program, two);
  AppendCircuit(program, SimpleCircuit(u"M005", u"[MCR]"));  // does not translate
  const LadderProgram before = program;

  // Rows 1 and 2 hold the second circuit, so row 2 gives Replace with that circuit's list. Row 3
  // gives Keep, and row 4 gives Clear with no lines.
  CircuitILUpdate update = CircuitIL(program, 2);  // inside the second circuit
  EXPECT_EQ(update.What, CircuitILUpdate::Action::Replace);
  EXPECT_EQ(update.Lines, (std::vector<std::u16string>{u"LD M002", u"ORNOT M004", u"OUT M003"}));
  EXPECT_EQ(CircuitIL(program, 3).What, CircuitILUpdate::Action::Keep);
  update = CircuitIL(program, 4);  // the row after the last circuit
  EXPECT_EQ(update.What, CircuitILUpdate::Action::Clear);
  EXPECT_TRUE(update.Lines.empty());
  EXPECT_EQ(program.Cells, before.Cells);
  EXPECT_EQ(program.RowCount, before.RowCount);
}

}  // namespace
}  // namespace tavrin
