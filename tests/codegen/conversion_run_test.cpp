#include "codegen/conversion_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/scripted_user_port.h"
#include "base/text_file.h"
#include "codegen/conversion_conditions.h"
#include "codegen/convert_program.h"
#include "codegen_test_util.h"
#include "model/ladder_program.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using Kind = ScriptedUserPort::Kind;

const std::vector<std::u16string> kProgram = {u"", u"**** Line 0 ***", u"LD M000", u"OUT M001",
                                              u"", u"**** Line 1 ***", u"END"};

// A main window as the run sees it: a caption, the marked rows, and a ladder
// check that either passes with kProgram or fails.
struct FakeWindow {
  std::u16string caption = u"a.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読込ﾓｰﾄﾞ";
  std::vector<int16_t> marked;
  bool checkPasses = true;
  int checks = 0;
  std::u16string programPath = kUntitledPath;

  ConversionRunHooks Hooks() {
    ConversionRunHooks hooks;
    hooks.expandAndCheck = [this](InstructionList& list) {
      ++checks;
      if (!checkPasses) return false;
      for (const auto& line : kProgram) list.Append(line);
      return true;
    };
    hooks.markError = [this](int16_t row) { marked.push_back(row); };
    hooks.caption = {caption, [this](const std::u16string& text) { caption = text; }};
    hooks.programPath = programPath;
    return hooks;
  }
};

TEST(ConversionRunTest, WritesTheResultInCodePage932WithCrLf) {
  TempDir dir;
  FakeWindow window;
  ScriptedUserPort port;
  ConversionConditions conditions;
  conditions.Mpu = kMpuIL;
  ConversionRunState state;
  state.CnvFileName = u"last.il";  // the answer of the last run, for this program
  state.CnvProgramPath = window.programPath;
  port.texts.push_back(dir.file("out.il"));

  EXPECT_EQ(RunConversion(conditions, state, port, window.Hooks()), RunOutcome::kWritten);
  EXPECT_EQ(ReadBytes(dir.file("out.il")),
            ";(Tavrin Version 1.5 - \x96\xBD\x97\xDF\x8C\xEA)\r\n\r\n;*** Line 0 ***\r\n"
            "LD M000\r\nOUT M001\r\n\r\n;*** Line 1 ***\r\nEND\r\n");
  EXPECT_EQ(state.LastResultPath, dir.file("out.il"));
  EXPECT_EQ(state.CnvFileName, dir.file("out.il"));
  ASSERT_EQ(port.log.size(), 2u);
  EXPECT_EQ(port.log[0].kind, Kind::SaveDialog);
  EXPECT_EQ(port.log[0].text, u"Tavrin [ 変換結果の保存 ]");
  EXPECT_EQ(port.log[0].detail, u"命令語ﾌｧｲﾙ(*.il)|*.il|すべてのﾌｧｲﾙ(*.*)|*.*");
  EXPECT_EQ(port.log[0].initialName, u"last.il");
  EXPECT_EQ(port.log[1].text, u"変換しました。");
  EXPECT_EQ(port.log[1].icon, Icon::Information);
  EXPECT_EQ(window.caption, u"a.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読込ﾓｰﾄﾞ");
  EXPECT_TRUE(window.marked.empty());
}

TEST(ConversionRunTest, FilterFollowsTheLanguage) {
  EXPECT_EQ(std::u16string(ResultFilter(u"Z80ｱｾﾝﾌﾞﾘ言語")),
            u"ｱｾﾝﾌﾞﾘ言語ﾌｧｲﾙ(*.asm)|*.asm|すべてのﾌｧｲﾙ(*.*)|*.*");
  EXPECT_EQ(std::u16string(ResultFilter(u"C言語")), u"C言語ﾌｧｲﾙ(*.c)|*.c|すべてのﾌｧｲﾙ(*.*)|*.*");
  EXPECT_EQ(std::u16string(ResultFilter(u"命令語")),
            u"命令語ﾌｧｲﾙ(*.il)|*.il|すべてのﾌｧｲﾙ(*.*)|*.*");
  EXPECT_EQ(std::u16string(ResultFilter(u"Z80")), u"命令語ﾌｧｲﾙ(*.il)|*.il|すべてのﾌｧｲﾙ(*.*)|*.*");
}

// Given an earlier run that wrote a file, then a failing run empties LastResultPath.
TEST(ConversionRunTest, FailedCheckWritesNothingAndForgetsTheLastResult) {
  TempDir dir;
  FakeWindow window;
  ScriptedUserPort port;
  ConversionRunState state;
  port.texts.push_back(dir.file("out.asm"));
  ASSERT_EQ(RunConversion(ConversionConditions(), state, port, window.Hooks()),
            RunOutcome::kWritten);
  window.checkPasses = false;
  port.log.clear();
  EXPECT_EQ(RunConversion(ConversionConditions(), state, port, window.Hooks()),
            RunOutcome::kCheckFailed);
  EXPECT_EQ(state.LastResultPath, u"");
  EXPECT_TRUE(port.log.empty());  // the check reports its own errors
}

TEST(ConversionRunTest, UnknownLanguageMarksRowZeroAndShowsErrorZero) {
  FakeWindow window;
  ScriptedUserPort port;
  ConversionConditions conditions;
  conditions.Mpu = u"Z80";
  ConversionRunState state;
  EXPECT_EQ(RunConversion(conditions, state, port, window.Hooks()), RunOutcome::kUnknownLanguage);
  EXPECT_EQ(window.checks, 1);
  EXPECT_EQ(window.marked, std::vector<int16_t>{0});
  ASSERT_EQ(port.log.size(), 1u);  // no dialog
  EXPECT_EQ(port.log[0].text, u"エラー  0\r\n\r\n・致命的なエラーが発生しました。");
  EXPECT_EQ(port.log[0].icon, Icon::Information);
  EXPECT_EQ(window.caption, u"a.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読込ﾓｰﾄﾞ");
}

TEST(ConversionRunTest, CancelledDialogEmptiesTheOfferedName) {
  FakeWindow window;
  window.programPath = u"/work/plc/motor.lad";
  ScriptedUserPort port;
  ConversionRunState state;
  state.CnvFileName = u"/work/out/old.asm";
  state.CnvProgramPath = window.programPath;
  EXPECT_EQ(RunConversion(ConversionConditions(), state, port, window.Hooks()),
            RunOutcome::kCancelled);
  EXPECT_EQ(state.CnvFileName, u"");
  EXPECT_EQ(RunConversion(ConversionConditions(), state, port, window.Hooks()),
            RunOutcome::kCancelled);
  ASSERT_EQ(port.log.size(), 2u);  // two dialogs, no message
  EXPECT_EQ(port.log[0].initialName, u"/work/out/old.asm");
  EXPECT_EQ(port.log[1].initialName, u"/work/plc/motor.asm");  // the program's own again
  EXPECT_EQ(port.log[1].detail, u"ｱｾﾝﾌﾞﾘ言語ﾌｧｲﾙ(*.asm)|*.asm|すべてのﾌｧｲﾙ(*.*)|*.*");
}

// The dialog offers the program's name with the extension of the language chosen
// now, in the program's folder; a name the user gave keeps its folder and name.
TEST(ConversionRunTest, TheDialogOffersTheProgramsNameWithTheLanguagesExtension) {
  TempDir dir;
  FakeWindow window;
  window.programPath = dir.file("plc/motor.lad");
  ScriptedUserPort port;
  ConversionRunState state;
  ConversionConditions conditions;
  auto offered = [&](const std::u16string& mpu, const std::u16string& answer) {
    conditions.Mpu = mpu;
    port.texts.push_back(answer);
    const size_t dialog = port.log.size();
    RunConversion(conditions, state, port, window.Hooks());
    return port.log.size() > dialog ? port.log[dialog].initialName : u"";
  };
  std::filesystem::create_directories(dir.path() / "plc");
  std::filesystem::create_directories(dir.path() / "out");
  // The first opening: the program's name, never an empty name in the start folder.
  EXPECT_EQ(offered(kMpuZ80, dir.file("plc/motor.asm")), dir.file("plc/motor.asm"));
  // Another language: its extension, not the last one's.
  EXPECT_EQ(offered(kMpuC, dir.file("plc/motor.c")), dir.file("plc/motor.c"));
  EXPECT_EQ(offered(kMpuIL, dir.file("out/conveyor.il")), dir.file("plc/motor.il"));
  // The user's own name and folder for this program stay, the extension follows.
  EXPECT_EQ(offered(kMpuZ80, dir.file("out/conveyor.asm")), dir.file("out/conveyor.asm"));
  EXPECT_EQ(offered(kMpuC, u""), dir.file("out/conveyor.c"));
  // Another program: its own name in its own folder.
  window.programPath = dir.file("line2/pump.lad");
  EXPECT_EQ(offered(kMpuIL, u""), dir.file("line2/pump.il"));
}

// An untitled program has no folder: its result goes where the last one went, or to
// the home folder, under the untitled program's name.
TEST(ConversionRunTest, AnUntitledProgramsResultGoesToTheLastFolderOrHome) {
  TempDir dir;
  FakeWindow window;
  ScriptedUserPort port;
  ConversionRunState state;
  state.HomeFolder = u"/home/tavrin";
  ConversionConditions conditions;
  conditions.Mpu = kMpuC;
  RunConversion(conditions, state, port, window.Hooks());
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].initialName, u"/home/tavrin/未定義.c");

  // A result written for a saved program; then a new, untitled one: the same folder.
  window.programPath = dir.file("motor.lad");
  port.texts.push_back(dir.file("motor.c"));
  ASSERT_EQ(RunConversion(conditions, state, port, window.Hooks()), RunOutcome::kWritten);
  window.programPath = kUntitledPath;
  conditions.Mpu = kMpuIL;
  port.log.clear();
  RunConversion(conditions, state, port, window.Hooks());  // cancelled
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].initialName, dir.file("未定義.il"));
}

TEST(ConversionRunTest, UnwritableResultKeepsTheOldFileAndSaysSo) {
  TempDir dir;
  FakeWindow window;
  ScriptedUserPort port;
  ConversionRunState state;
  port.texts.push_back(dir.file("no/such/folder/out.c"));
  ConversionConditions conditions;
  conditions.Mpu = kMpuC;
  EXPECT_EQ(RunConversion(conditions, state, port, window.Hooks()), RunOutcome::kWriteFailed);
  EXPECT_EQ(state.LastResultPath, u"");
  EXPECT_EQ(port.messages(),
            std::vector<std::u16string>{u"変換結果の保存中に異常が発生しました。"});
  EXPECT_EQ(port.log.back().icon, Icon::Warning);
}

TEST(ConversionRunTest, TooLongResultIsRefusedBeforeTheDialog) {
  FakeWindow window;
  ScriptedUserPort port;
  ConversionRunState state;
  ConversionRunHooks hooks = window.Hooks();
  hooks.expandAndCheck = [](InstructionList& list) {
    while (list.Append(u"LD M000") && list.Append(u"OUTC C001 5")) {
    }
    return true;
  };
  ConversionConditions conditions;
  conditions.Mpu = kMpuC;
  EXPECT_EQ(RunConversion(conditions, state, port, hooks), RunOutcome::kTooManyLines);
  EXPECT_EQ(port.messages(),
            std::vector<std::u16string>{u"変換結果が32767行を超えるため、変換できません。"});
  EXPECT_EQ(port.log.size(), 1u);
  EXPECT_EQ(state.LastResultPath, u"");
}

// The internal-variables command shows how many lines the last generator gave:
// a cancelled save still counts, a run stopped by the ladder check keeps the count.
TEST(ConversionRunTest, LastOutputLinesCountsTheLastGeneratorsLines) {
  FakeWindow window;
  ScriptedUserPort port;  // the save dialog is cancelled
  ConversionConditions conditions;
  conditions.Mpu = kMpuIL;
  conditions.OptLad = u"1";
  ConversionRunState state;
  EXPECT_EQ(state.LastOutputLines, 0);
  EXPECT_EQ(RunConversion(conditions, state, port, window.Hooks()), RunOutcome::kCancelled);
  EXPECT_EQ(state.LastOutputLines, 8);  // the header and the seven lines of kProgram
  window.checkPasses = false;
  EXPECT_EQ(RunConversion(conditions, state, port, window.Hooks()), RunOutcome::kCheckFailed);
  EXPECT_EQ(state.LastOutputLines, 8);
}

}  // namespace
}  // namespace tavrin
