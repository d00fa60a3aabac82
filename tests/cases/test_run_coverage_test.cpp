// The coverage of a test-file run as marks on the ladder: the runner's record,
// gathered over every case, given to the window's coverage display.

#include <gtest/gtest.h>

#include <vector>

#include "base/text.h"
#include "cases/test_file.h"
#include "cases/test_runner.h"
#include "compiler/expand_program.h"
#include "simrun/coverage_display.h"
#include "support/sim_programs.h"

namespace tavrin {
namespace {

TEST(TestRunCoverageTest, TheMarksGatherOverEveryCaseRun) {
  const LadderProgram program = testing::CoverageProgram();
  InstructionList list{kProgramListCapacity};
  RowToLineTable rowToLine{};
  ASSERT_TRUE(ExpandProgram(program, false, {}, list, rowToLine).Ok());
  TestFile file;
  TestFileError error;
  ASSERT_TRUE(
      ParseTestFile(u"scans 5\n"
                    u"case M000 on\n  at 1 hold M000 = 1\n  expect M021 from 1 to 5\n"
                    u"case M001 on\n  at 1 hold M001 = 1\n  expect not M030 from 1 to 5\n",
                    file, error))
      << ToUtf8(error.Message);
  ASSERT_EQ(file.Cases.size(), 2u);

  for (SimEngine engine : {SimEngine::Interpreter, SimEngine::Native}) {
    SCOPED_TRACE(static_cast<int>(engine));
    TestRunner runner(list, list.Count(), engine, true);
    CoverageDisplay coverage;
    ASSERT_TRUE(runner.Run(file.Cases[0]).Passed);
    ASSERT_TRUE(coverage.Take(program, runner.Memory(), rowToLine));
    // The first case leaves M001 off: the [RES] circuit never conducted.
    EXPECT_EQ(coverage.MarkedRows(), std::vector<int16_t>{6});
    EXPECT_EQ(coverage.MarkedCells(), (std::vector<CoverageCell>{{1, 6}, {6, 6}}));

    ASSERT_TRUE(runner.Run(file.Cases[1]).Passed);
    ASSERT_TRUE(coverage.Take(program, runner.Memory(), rowToLine));
    // Together every circuit conducted; the timer lacks a clock to reach its preset.
    EXPECT_EQ(coverage.MarkedRows(), std::vector<int16_t>{});
    EXPECT_EQ(coverage.MarkedCells(), (std::vector<CoverageCell>{{1, 6}}));
    EXPECT_EQ(coverage.StatusText(), u"ｶﾊﾞﾚｯｼﾞ: 回路 5/5  出力 4/5");
  }
}

}  // namespace
}  // namespace tavrin
