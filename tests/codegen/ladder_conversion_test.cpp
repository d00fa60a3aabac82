/*
 * Runs ConvertLadderProgram end to end on example ladder files, using a scripted user port and
 * hooks that record marked rows and captions. A valid program is written to the path the port
 * supplies, byte for byte equal to its golden file once that file is encoded as code page 932 with
 * CR LF. Faulty programs mark one row, show one error message, ask for no file and clear the last
 * result path. An unknown language is reported only after the ladder checks have passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "base/text_file.h"
#include "codegen/conversion_conditions.h"
#include "codegen/conversion_run.h"
#include "model/program_file.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::ReadBytes;
using testing::TempDir;

// Reads from the source tree's examples folder. A failed read records a non-fatal failure and
// still returns the program.
LadderProgram Example(const std::string& name) {
  LadderProgram program;
  ScriptedUserPort port;
  EXPECT_TRUE(ReadProgramFile(
      program, FromUtf8(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name), port));
  return program;
}

// A golden file (UTF-8, LF) as the run writes it: code page 932, CR LF.
std::string GoldenAsWritten(const std::string& name) {
  std::ifstream in(std::string(TAVRIN_SOURCE_DIR) + "/tests/codegen/golden/" + name,
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string crlf;
  // Every LF becomes CR LF before encoding, so "a\nb" becomes "a\r\nb".
  for (char ch : text.str()) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  std::string bytes;
  EXPECT_TRUE(EncodeCp932(FromUtf8(crlf), bytes));
  return bytes;
}

// Collects everything one run produces. The port supplies scripted answers, and state carries
// LastResultPath.
struct ConversionAttempt {
  std::vector<int16_t> marked;
  std::vector<std::u16string> captions;
  ScriptedUserPort port;
  ConversionRunState state;

  RunOutcome Convert(const LadderProgram& program, const ConversionConditions& conditions) {
    CaptionProgress caption{u"x.lad - Tavrin",
                            [this](const std::u16string& text) { captions.push_back(text); }};
    return ConvertLadderProgram(
        program, conditions, state, port, [this](int16_t row) { marked.push_back(row); }, caption);
  }
};

TEST(LadderConversionTest, ExampleProgramIsWrittenAsItsGoldenFile) {
  TempDir dir;
  ConversionAttempt run;
  // Queues the answer for the save dialog.
  run.port.texts.push_back(dir.file("motor.asm"));
  EXPECT_EQ(run.Convert(Example("motor_start_stop.lad"), ConversionConditions()),
            RunOutcome::kWritten);
  EXPECT_EQ(ReadBytes(dir.file("motor.asm")), GoldenAsWritten("motor_start_stop.asm"));
  EXPECT_EQ(run.port.messages(), std::vector<std::u16string>{u"変換しました。"});
  EXPECT_EQ(run.state.LastResultPath, dir.file("motor.asm"));
  EXPECT_TRUE(run.marked.empty());
  ASSERT_FALSE(run.captions.empty());
  EXPECT_EQ(run.captions.back(), u"x.lad - Tavrin");
  EXPECT_NE(std::find(run.captions.begin(), run.captions.end(), u"x.lad - Tavrin - 実行中（変換）"),
            run.captions.end());
}

// Given a faulty program, then the error is marked and shown, and nothing is asked or written.
TEST(LadderConversionTest, LadderErrorsAreMarkedAndShown) {
  LadderProgram badCoil = Example("motor_start_stop.lad");
  // Changing this coil's text gives error 113, and row 2 is marked.
  badCoil.Cells[2][6].IoText = u"X000";  // the running lamp's coil
  LadderProgram noEnd = Example("motor_start_stop.lad");
  // With the [END] row cut off, error 205 is given and the last remaining row, 3, is marked.
  noEnd.RowCount = 4;  // the [END] row dropped
  LadderProgram empty;
  const struct {
    const char* what;
    LadderProgram program;
    int16_t row;
    std::u16string message;
  } cases[] = {
      {"coil text", badCoil, 2, u"エラー  113\r\n\r\n・コイルのＩ／Ｏ番号に誤りがあります。"},
      {"no END", noEnd, 3, u"エラー  205\r\n\r\n・［ＥＮＤ］がないか、正しい位置にありません。"},
      {"empty", empty, 0, u"エラー  200\r\n\r\n・ラダー図がありません。"},
  };
  for (const auto& c : cases) {
    ConversionAttempt run;
    // Pre-filled so the test can show that a failed check clears it.
    run.state.LastResultPath = u"earlier.asm";
    EXPECT_EQ(run.Convert(c.program, ConversionConditions()), RunOutcome::kCheckFailed) << c.what;
    EXPECT_EQ(run.marked, std::vector<int16_t>{c.row}) << c.what;
    EXPECT_EQ(run.port.messages(), std::vector<std::u16string>{c.message}) << c.what;
    // The single log entry is the error message itself.
    EXPECT_EQ(run.port.log.size(), 1u) << c.what;  // no save dialog
    EXPECT_EQ(run.state.LastResultPath, u"") << c.what;
    EXPECT_EQ(run.captions.back(), u"x.lad - Tavrin") << c.what;
  }
}

TEST(LadderConversionTest, UnknownLanguageIsFoundAfterTheChecks) {
  ConversionAttempt run;
  ConversionConditions conditions;
  conditions.Mpu = u"Z80";
  EXPECT_EQ(run.Convert(Example("counting_station.lad"), conditions), RunOutcome::kUnknownLanguage);
  // Row 0 is marked even though the checks passed, because "Z80" is not an exact language text.
  EXPECT_EQ(run.marked, std::vector<int16_t>{0});
  EXPECT_EQ(run.port.messages(),
            std::vector<std::u16string>{u"エラー  0\r\n\r\n・致命的なエラーが発生しました。"});
}

}  // namespace
}  // namespace tavrin
