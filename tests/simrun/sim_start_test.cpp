/*
 * Tests StartSim, which checks a ladder program and loads it into a SimMemory, resets the scan
 * counter and returns whether the run may begin. The fixture shares one memory and one counter
 * across the calls in a test, so each case sees what the previous call left there. Programs of up
 * to 200 rows start silently. Longer ones first ask a Yes/No/Cancel question, and only Yes loads
 * them. Faulty programs raise one warning and leave memory with no lines and no program.
 */
#include "simrun/sim_start.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/scripted_user_port.h"
#include "model/ladder_program.h"
#include "sim/sim_memory.h"
#include "support/ladder_drawing.h"
#include "support/sim_programs.h"

namespace tavrin {
namespace {

using testing::AppendCircuit;
using testing::EndCircuit;
using testing::ProgramOfRows;
using testing::SimpleCircuit;

class SimStartTest : public ::testing::Test {
 protected:
  bool Start(const LadderProgram& program) {
    return StartSim(program, false, CaptionProgress{}, port_, *memory_, counter_);
  }
  ScriptedUserPort port_;
  std::unique_ptr<SimMemory> memory_ = std::make_unique<SimMemory>();
  // Starts at 7 rather than 0, so a successful start is seen resetting it to 0.
  int16_t counter_ = 7;
};

TEST_F(SimStartTest, TwoHundredRowsStartWithoutAQuestion) {
  ASSERT_TRUE(Start(ProgramOfRows(200)));
  EXPECT_TRUE(port_.log.empty());
  EXPECT_EQ(counter_, 0);
  // Empty line and heading per circuit, then its two instruction lines.
  EXPECT_EQ(memory_->SimLineCount, 200 * 2 + 199 * 2 + 1);
  EXPECT_TRUE(ReadDevice(*memory_, u"S01E"));  // InitSim has run
  RunScan(*memory_);
  EXPECT_TRUE(ReadDevice(*memory_, u"M0C6"));
}

TEST_F(SimStartTest, MoreThanTwoHundredRowsAskFirst) {
  struct Case {
    Answer answer;
    bool started;
  };
  for (Case c : {Case{Answer::Yes, true}, Case{Answer::No, false}, Case{Answer::Cancel, false}}) {
    // A fresh port for each case keeps the log to that case's single question, and its one
    // scripted answer decides the start.
    ScriptedUserPort port;
    port.answers = {c.answer};
    // Seeded with 99 so a refused start is seen clearing the count to 0 instead of merely leaving
    // it alone.
    memory_->SimLineCount = 99;
    EXPECT_EQ(StartSim(ProgramOfRows(201), false, CaptionProgress{}, port, *memory_, counter_),
              c.started);
    ASSERT_EQ(port.log.size(), 1u);
    EXPECT_EQ(port.log[0].text,
              u"シミュレーション開始までに数分かかることがあります。\r\nシミュレーションを実行しま"
              u"すか？");
    EXPECT_EQ(port.log[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(port.log[0].icon, Icon::Question);
    // For 201 rows the loaded count is 201 * 2 + 200 * 2 + 1 = 803, by the same rule as the 799
    // lines of 200 rows.
    EXPECT_EQ(memory_->SimLineCount, c.started ? 201 * 2 + 200 * 2 + 1 : 0);
  }
}

TEST_F(SimStartTest, FaultyProgramWarnsAndLeavesNothingToRun) {
  struct Case {
    const char* what;
    LadderProgram program;
  };
  LadderProgram noEnd;
  AppendCircuit(noEnd, SimpleCircuit(u"M000", u"M001"));
  LadderProgram badCircuit;
  AppendCircuit(badCircuit, SimpleCircuit(u"M000", u"M001"));
  badCircuit.Cells[0][3].Symbol = u'X';  // no symbol the translation knows
  AppendCircuit(badCircuit, EndCircuit());
  // One program fails the grammar check and the other fails translation, yet both give the same
  // message and icon.
  for (Case& c : std::vector<Case>{{"grammar (no END)", noEnd}, {"translation", badCircuit}}) {
    ScriptedUserPort port;
    EXPECT_FALSE(StartSim(c.program, false, CaptionProgress{}, port, *memory_, counter_)) << c.what;
    EXPECT_EQ(port.messages(),
              std::vector<std::u16string>{u"ラダー図にエラーがあり、実行できません。\r\n\r\n"
                                          u"（詳細は、「ラダー図チェック」で確認してください。）"});
    EXPECT_EQ(port.log[0].icon, Icon::Warning);
    EXPECT_EQ(memory_->SimLineCount, 0);
    EXPECT_EQ(memory_->SimProgram.Count(), 0);
  }
}

}  // namespace
}  // namespace tavrin
