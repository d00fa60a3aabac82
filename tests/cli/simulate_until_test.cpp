// simulate --until: the run stops after the first scan where the condition holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_harness.h"

namespace tavrin::testing {
namespace {

TEST(SimulateUntil, StopsAtTheFirstScanWhereTheConditionHoldsOrSaysItNeverDid) {
  // The traffic light, started at scan 1, turns yellow (M021) after scan 32.
  const std::string light = ExamplePath("traffic_light.lad");
  struct Case {
    std::string until;
    std::string scans;
    std::string out;  // what the run prints
  };
  const std::vector<Case> cases = {
      {"M021", "200", "scan M021\n  30    0\n  32    1\nｽｷｬﾝ 32 で成り立ちました: M021\n"},
      {"m21 & !M020", "200",
       "scan M021\n  30    0\n  32    1\nｽｷｬﾝ 32 で成り立ちました: m21 & ! M020\n"},
      {"elapsed(T000) >= 5", "200",
       "scan M021\n   7    0\nｽｷｬﾝ 7 で成り立ちました: elapsed(T000) >= 5\n"},
      {"M021", "31", "scan M021\n  30    0\n成り立ちませんでした (31 ｽｷｬﾝ): M021\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli({"simulate", light, "--scans", c.scans, "--force", "M000=1@1",
                               "--watch", "M021", "--every", "30", "--until", c.until});
    EXPECT_EQ(run.ExitCode, 0) << c.until << run.Err;
    EXPECT_EQ(run.Out, c.out) << c.until;
  }
  const CliRun bad = RunCli({"simulate", light, "--scans", "5", "--until", "M021 and"});
  EXPECT_EQ(bad.ExitCode, 2);
  EXPECT_EQ(bad.Out, "");
  EXPECT_EQ(bad.Err.rfind("tavrin-cli: simulate: --until, column 9: ", 0), 0u) << bad.Err;
}

}  // namespace
}  // namespace tavrin::testing
