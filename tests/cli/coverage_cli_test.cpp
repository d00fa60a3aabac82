// simulate --coverage: after the watched rows, what the run covered, as lines for a
// reader or as JSON, the same on both engines.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "cli/cli_run.h"
#include "cli_harness.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

// Builds one circuit row of seven cells: the contact in the first cell, "-" in the five middle
// cells, and the coil or instruction in the last.
std::vector<std::u16string> Line(std::u16string contact, std::u16string coil) {
  return {std::move(contact), u"-", u"-", u"-", u"-", u"-", std::move(coil)};
}

// Each test gets its own temporary folder, and SetUp writes cover.lad into it before the test
// runs.
class CoverageCli : public ::testing::Test {
 protected:
  // M000 is forced on before scan 2 and off before scan 4; M001 is never on.
  void SetUp() override {
    // Row 0 and row 2 follow M000, so they see both 1 and 0. Rows 1 and 3 follow M001, so they
    // only ever see 0. That gives the "2 / 4" in the coverage table. T000 (preset 5) is on only in
    // scans 2 and 3, so it never reaches its preset.
    ASSERT_TRUE(SaveProgram(
        DrawProgram({Line(u"A M000", u"M010"), Line(u"A M001", u"M011"), Line(u"A M000", u"T000 5"),
                     Line(u"A M001", u"[SET] M012"), Line(u"-", u"[END]")}),
        dir_.file("cover.lad")));
  }

  // The fixed arguments run 5 scans and print M010 only every 5th scan, so scan 5 is the one row
  // shown. The extra arguments are appended last, so each case can add --coverage, --format or
  // --engine.
  CliRun Simulate(std::vector<std::string> extra) {
    std::vector<std::string> args = {"simulate", ToUtf8(dir_.file("cover.lad")),
                                     "--scans",  "5",
                                     "--watch",  "M010",
                                     "--every",  "5",
                                     "--force",  "M000=1@2",
                                     "--force",  "M000=0@4"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    CliRun run;
    // RunCli writes into the two string streams; their text is copied into the result only after
    // it returns.
    run.ExitCode = cli::RunCli(args, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
  }

  TempDir dir_;
};

// M010 is 0 at scan 5 because M000 was forced off before scan 4.
const std::string kRows =
    "scan M010\n"
    "   5    0\n";

TEST_F(CoverageCli, PrintsWhatTheRunMissedAfterTheRows) {
  const std::string table =
      "カバレッジ: 出力が1と0の両方になった回路 2 / 4\n"
      "回路 1: 出力が一度も1になっていません\n"
      "回路 1: コイル M011 が一度もONになっていません\n"
      "回路 2: T000 が一度も設定値に達していません\n"
      "回路 3: 出力が一度も1になっていません\n"
      "回路 3: [SET] M012 が一度も実行されていません\n";
  // The [END] row is not listed, so the four circuits are rows 0 to 3. Rows in the JSON are the
  // same numbers the table prints as "回路 N".
  const std::string json =
      "{\"circuits\": [\n"
      "  {\"row\": 0, \"ever_true\": true, \"ever_false\": true},\n"
      "  {\"row\": 1, \"ever_true\": false, \"ever_false\": true},\n"
      "  {\"row\": 2, \"ever_true\": true, \"ever_false\": true},\n"
      "  {\"row\": 3, \"ever_true\": false, \"ever_false\": true}\n"
      "],\n"
      "\"coils_never_on\": [{\"device\": \"M011\", \"row\": 1}],\n"
      "\"coils_never_off\": [],\n"
      "\"set_never_fired\": [{\"device\": \"M012\", \"row\": 3}],\n"
      "\"res_never_fired\": [],\n"
      "\"preset_never_reached\": [{\"device\": \"T000\", \"row\": 2}]}\n";
  // The bare --coverage and "--coverage table" give the same table. The "=" form takes a value
  // too. A CSV format changes only the watched rows and leaves the coverage JSON as it is. With no
  // --coverage, only the rows are printed.
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--coverage"}, kRows + table},
      {{"--coverage", "table"}, kRows + table},
      {{"--coverage=json"}, kRows + json},
      {{"--coverage", "json", "--format", "csv"}, "scan,M010\n5,0\n" + json},
      {{}, kRows},
  };
  for (const auto& c : cases) {
    // Every case must give byte-identical output on the native and interp engines.
    for (const char* engine : {"native", "interp"}) {
      std::vector<std::string> args = c.args;
      args.insert(args.end(), {"--engine", engine});
      SCOPED_TRACE(::testing::PrintToString(args));
      const CliRun run = Simulate(args);
      EXPECT_EQ(run.ExitCode, 0);
      EXPECT_EQ(run.Out, c.out);
      EXPECT_EQ(run.Err, "");
    }
  }
}

// The bad format is refused with exit code 2 before anything is written to standard output.
TEST_F(CoverageCli, AnUnknownFormatIsRefused) {
  const CliRun run = Simulate({"--coverage=xml"});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "tavrin-cli: simulate: --coverage takes table or json\n"
            "Try 'tavrin-cli --help'.\n");
}

}  // namespace
}  // namespace tavrin::testing
