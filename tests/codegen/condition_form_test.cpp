// The conditions window's logic: frames, the closing rule, and the two file
// dialogs with their remembered name and messages.

#include "codegen/condition_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/scripted_user_port.h"
#include "codegen/conditions_file.h"
#include "codegen/conversion_conditions.h"
#include "codegen_test_util.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Both the save and the open dialog expect this filter text.
const std::u16string kFilter = u"変換条件ﾌｧｲﾙ(*.cdt)|*.cdt|すべてのﾌｧｲﾙ(*.*)|*.*";
const std::u16string kRejected =
    u"ファイルが壊れているか、変換条件ファイルではありません。\r\n"
    u"（変換条件をリセットしました。必要に応じて、再設定または再読込してください。）";
// The message shown when closing is refused by the label width rule.
const std::u16string kTooNarrow =
    u"「ラベルフィールド文字数」を「予約ラベル先頭文字列」＋「ラベル末尾識別記号」＋６文字以上にし"
    u"てください。";

// Texts a user might type into every control, none of them an offered choice.
ConditionControls Typed() {
  // Every field gets a value that is not one of the offered choices. Cmnt2's blanks around なし must
  // survive storing, because StripNone reads them only later.
  ConditionControls c;
  c.Mpu = u"C言語";
  c.Work = u"8000H";
  c.RsvLbl = u"AB";
  c.LblFld = u"20";
  c.OptLad = 0;
  c.Equ = u".equ";
  c.Lbl = u"なし";
  c.Cmnt1 = u"//";
  c.Cmnt2 = u" なし ";
  c.Memo = u"試作 2 号機";
  return c;
}

// Only the exact words 命令語 and C言語 hide frames. A trailing blank, another processor name or empty
// text shows both frames.
TEST(ConditionFormTest, FramesFollowTheLanguageText) {
  const struct {
    std::u16string mpu;
    ConditionFrames frames;
  } cases[] = {
      {u"命令語", {true, false}}, {u"C言語", {false, false}}, {u"Z80ｱｾﾝﾌﾞﾘ言語", {true, true}},
      {u"8080", {true, true}},    // any other text shows both
      {u"C言語 ", {true, true}},  // only the exact word hides
      {u"", {true, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(FramesFor(c.mpu), c.frames) << ToUtf8Debug(c.mpu);
}

// Default conditions show the Z80 language, Cmnt2 as なし and the flag 1. The flag's text is rounded
// for the check box and given back as digits, so " 1.4" is shown as 1 and comes back as "1". A
// non-integer flag therefore does not survive the round trip.
TEST(ConditionFormTest, ShowAndTakeKeepTextsAndPassTheFlagThroughItsValue) {
  ConversionConditions conditions;
  ConditionControls controls;
  ShowConditions(conditions, controls);
  EXPECT_EQ(controls.Mpu, u"Z80ｱｾﾝﾌﾞﾘ言語");
  EXPECT_EQ(controls.Cmnt2, u"なし");
  EXPECT_EQ(controls.OptLad, 1);

  // The check box shows a flag by its rounded value and gives it back as digits.
  const struct {
    std::u16string flag;
    int shown;
    std::u16string taken;
  } flags[] = {{u"1", 1, u"1"}, {u"0", 0, u"0"}, {u"2", 2, u"2"}, {u" 1.4", 1, u"1"}};
  for (const auto& f : flags) {
    conditions.OptLad = f.flag;
    ShowConditions(conditions, controls);
    EXPECT_EQ(controls.OptLad, f.shown) << ToUtf8Debug(f.flag);
    ConversionConditions taken;
    TakeConditions(controls, taken);
    EXPECT_EQ(taken.OptLad, f.taken) << ToUtf8Debug(f.flag);
  }

  // Typed controls taken into conditions and shown again give back exactly the same controls.
  ConversionConditions taken;
  TakeConditions(Typed(), taken);
  ConditionControls shown;
  ShowConditions(taken, shown);
  EXPECT_EQ(shown, Typed());
  EXPECT_EQ(taken.RsvLbl, u"AB");
  EXPECT_EQ(taken.Cmnt2, u" なし ");  // stored as typed; StripNone reads it later
}

// The width rule applies unless the language text is exactly C言語 or 命令語. Short "Z80" is treated
// like the full Z80 text. A width of 8 is refused, 9 and 16 are accepted, and "ten" is refused.
TEST(ConditionFormTest, ClosingAppliesTheWidthRuleOnlyOutsideCAndIL) {
  const struct {
    std::u16string mpu, width;
    bool closes;
  } cases[] = {
      {u"Z80ｱｾﾝﾌﾞﾘ言語", u"8", false}, {u"Z80ｱｾﾝﾌﾞﾘ言語", u"9", true},
      {u"Z80ｱｾﾝﾌﾞﾘ言語", u"16", true}, {u"Z80ｱｾﾝﾌﾞﾘ言語", u"ten", false},
      {u"C言語", u"8", true},          {u"C言語", u"9", true},
      {u"C言語", u"16", true},         {u"C言語", u"ten", true},
      {u"命令語", u"8", true},         {u"命令語", u"9", true},
      {u"命令語", u"16", true},        {u"命令語", u"ten", true},
      {u"Z80", u"8", false},           {u"Z80", u"9", true},
      {u"Z80", u"16", true},           {u"Z80", u"ten", false},
  };
  for (const auto& c : cases) {
    const std::string label = ToUtf8Debug(c.mpu + u" / " + c.width);
    ConversionConditions current;
    current.Memo = u"before";
    ConditionForm form;
    OpenConditionForm(form, current);
    form.Controls.Mpu = c.mpu;
    form.Controls.LblFld = c.width;
    form.Controls.Memo = u"after";
    ScriptedUserPort port;
    EXPECT_EQ(CloseConditionForm(form, current, port), c.closes) << label;
    if (c.closes) {
      // A close that succeeds shows no message and copies every control into current.
      EXPECT_TRUE(port.log.empty()) << label;
      EXPECT_EQ(current.Mpu, c.mpu) << label;
      EXPECT_EQ(current.LblFld, c.width) << label;
      EXPECT_EQ(current.Memo, u"after") << label;
    } else {
      // A refused close shows one warning and changes nothing: Memo stays "before" and LblFld
      // keeps its default "10".
      EXPECT_EQ(port.messages(), std::vector<std::u16string>{kTooNarrow}) << label;
      EXPECT_EQ(port.log[0].icon, Icon::Warning);
      EXPECT_EQ(current.Memo, u"before") << label;  // nothing changes
      EXPECT_EQ(current.LblFld, u"10") << label;
    }
  }
}

// Closing stores the controls unchanged. Reading current back into controls gives Typed with only
// the language replaced.
TEST(ConditionFormTest, TypedTextIsStoredAsTypedOnClosing) {
  ConversionConditions current;
  ConditionForm form;
  OpenConditionForm(form, current);
  form.Controls = Typed();
  form.Controls.Mpu = u"Z80ｱｾﾝﾌﾞﾘ言語";  // 20 > 2 + 0 + 5
  ScriptedUserPort port;
  ASSERT_TRUE(CloseConditionForm(form, current, port));
  ConditionControls expected = Typed();
  expected.Mpu = u"Z80ｱｾﾝﾌﾞﾘ言語";
  ConditionControls stored;
  ShowConditions(current, stored);
  EXPECT_EQ(stored, expected);
}

class ConditionFormFilesTest : public ::testing::Test {
 protected:
  // Opening the form in the constructor gives each test a form that shows the default conditions
  // and remembers no file name.
  ConditionFormFilesTest() { OpenConditionForm(form, current); }

  TempDir dir;
  ScriptedUserPort port;
  ConversionConditions current;
  ConditionForm form;
};

// Given typed controls saved and then the controls changed, loading the file back
// shows the saved texts; both dialogs offer the path chosen last.
TEST_F(ConditionFormFilesTest, SaveThenLoadRoundTripRemembersTheName) {
  const std::u16string path = dir.file("typed.cdt");
  form.Controls = Typed();
  // The port answers dialogs in order: the save dialog first, then the open dialog, both with
  // path.
  port.texts = {path, path};
  SaveConditionForm(form, current, port);
  ConversionConditions typed;
  TakeConditions(Typed(), typed);
  EXPECT_EQ(current, typed);  // taken at once, without the width rule
  ConversionConditions read;
  ASSERT_TRUE(LoadConditionsFile(path, read));
  EXPECT_EQ(read, typed);

  form.Controls.Memo = u"changed";
  std::vector<size_t> shownAt;
  // The handler records how many port entries exist when the controls change. The value 3 means
  // the change comes after the save dialog, the save message and the open dialog, but before the
  // load message.
  const Connection shown =
      form.ControlsChanged.connect([&] { shownAt.push_back(port.log.size()); });
  EXPECT_TRUE(LoadConditionForm(form, current, port));
  EXPECT_EQ(form.Controls, Typed());
  EXPECT_EQ(current, typed);
  EXPECT_EQ(shownAt, std::vector<size_t>{3});  // the controls change before the message

  ASSERT_EQ(port.log.size(), 4u);
  EXPECT_EQ(port.log[0].kind, ScriptedUserPort::Kind::SaveDialog);
  EXPECT_EQ(port.log[0].text, u"変換条件ﾌｧｲﾙを保存");
  EXPECT_EQ(port.log[0].detail, kFilter);
  EXPECT_EQ(port.log[0].initialName, u"");  // nothing remembered when the window opens
  EXPECT_EQ(port.log[1].text, u"現在の変換条件を保存しました。");
  EXPECT_EQ(port.log[1].icon, Icon::Information);
  EXPECT_EQ(port.log[2].kind, ScriptedUserPort::Kind::OpenDialog);
  EXPECT_EQ(port.log[2].text, u"変換条件ﾌｧｲﾙを開く");
  EXPECT_EQ(port.log[2].detail, kFilter);
  EXPECT_EQ(port.log[2].initialName, path);
  EXPECT_EQ(port.log[3].text, u"変換条件ファイルを読み込みました。");
  EXPECT_EQ(port.log[3].icon, Icon::Information);

  // A window opened again remembers nothing.
  OpenConditionForm(form, current);
  // Reopening clears FileName even after a save and a load.
  EXPECT_EQ(form.FileName, u"");
}

TEST_F(ConditionFormFilesTest, RejectedFileResetsControlsAndConditionsToTheDefaults) {
  const std::u16string path = dir.file("bad.cdt");
  // A header followed by one line is too short to read as a conditions file.
  WriteBytes(path, "#TYPE=CDT0\r\nC\r\n");  // too short
  form.Controls = Typed();
  TakeConditions(Typed(), current);
  port.texts = {path};
  EXPECT_FALSE(LoadConditionForm(form, current, port));
  EXPECT_EQ(current, ConversionConditions());
  ConditionControls defaults;
  ShowConditions(ConversionConditions(), defaults);
  EXPECT_EQ(form.Controls, defaults);
  // The rejected path is still remembered, while both the conditions and the controls return to
  // the defaults.
  EXPECT_EQ(form.FileName, path);
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{kRejected});
  EXPECT_EQ(port.log.back().icon, Icon::Warning);
}

TEST_F(ConditionFormFilesTest, CancelledDialogsChangeNothing) {
  form.FileName = dir.file("kept.cdt");
  form.Controls = Typed();
  // An empty answer acts as a cancelled dialog for both the load and the save.
  port.texts = {u"", u""};
  EXPECT_FALSE(LoadConditionForm(form, current, port));
  EXPECT_EQ(current, ConversionConditions());
  EXPECT_EQ(form.Controls, Typed());
  SaveConditionForm(form, current, port);
  ConversionConditions typed;
  TakeConditions(Typed(), typed);
  EXPECT_EQ(current, typed);  // saving takes the controls before it asks
  EXPECT_EQ(form.FileName, dir.file("kept.cdt"));
  EXPECT_TRUE(port.messages().empty());
  // No file was created by either dialog.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ConditionFormFilesTest, FailedSaveKeepsTheOldFileAndSaysSo) {
  const std::u16string path = dir.file("old.cdt");
  ASSERT_TRUE(SaveConditionsFile(path, ConversionConditions()));
  const std::string old = ReadBytes(path);
  form.Controls = Typed();
  // The memo cannot be encoded, so the save fails. The existing file's bytes stay as they were,
  // but current and FileName are still updated.
  form.Controls.Memo = u"\U0001F600";  // code page 932 has no code for it
  port.texts = {path};
  SaveConditionForm(form, current, port);
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(current.Memo, u"\U0001F600");  // the conditions keep the window's values
  EXPECT_EQ(form.FileName, path);
  EXPECT_EQ(port.messages(),
            std::vector<std::u16string>{u"現在の変換条件保存中に異常が発生しました。\r\n"
                                        u"（保存先にあったファイルは、元のまま残っています。）"});
  EXPECT_EQ(port.log.back().icon, Icon::Warning);
}

TEST_F(ConditionFormFilesTest, SavingIgnoresTheWidthRule) {
  // Saving writes width 8 without checking the rule, yet the close below still refuses that same
  // width.
  form.Controls.LblFld = u"8";
  port.texts = {dir.file("narrow.cdt")};
  SaveConditionForm(form, current, port);
  ConversionConditions read;
  ASSERT_TRUE(LoadConditionsFile(dir.file("narrow.cdt"), read));
  EXPECT_EQ(read.LblFld, u"8");
  EXPECT_FALSE(CloseConditionForm(form, current, port));
}

}  // namespace
}  // namespace tavrin
