// frmCondition as a user sees it: its frames and controls, the frame timer, the
// closing rule, the two file dialogs, and the conditions the conversion then uses.

#include "ui/condition_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <sstream>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cli/cli_run.h"
#include "codegen/conditions_file.h"
#include "codegen/conversion_conditions.h"
#include "support/ladder_drawing.h"
#include "support/temp_dir.h"
#include "ui/conversion_controller.h"
#include "ui/help_window.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"
#include "when_modal.h"

namespace tavrin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The one message a refused close must show; it asks that the label field width be at least the
// reserved label prefix plus the label end mark plus six characters. With the other defaults, the
// cases below show width 8 refused and 9 accepted under the Z80 language.
const std::u16string kTooNarrow =
    u"「ラベルフィールド文字数」を「予約ラベル先頭文字列」＋「ラベル末尾識別記号」＋６文字以上にし"
    u"てください。";

// Reads the item texts in list order, so a combo's whole choice list, order included, can be
// compared with one QStringList, and typing can be shown to add no item.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Types |text| into a focused box key by key, as a user would.
void TypeKeys(QWidget* box, const QString& text) {
  // Each character goes as a key click with Qt::Key_unknown and the character as its text, so the
  // line edit takes it as typed input, full-width characters included, and any completion would
  // get its chance to run.
  for (QChar ch : text)
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// A scripted user that can look at the window when a message box comes up.
struct WatchingPort : ScriptedUserPort {
  // Runs the hook before handing on to the scripted answer, so a test can read the window's state
  // at the moment the message would appear; the answer and the log entry are those of the base
  // port.
  Answer ask(const std::u16string& text, Buttons buttons, Icon icon) override {
    if (beforeMessage) beforeMessage();
    return ScriptedUserPort::ask(text, buttons, icon);
  }
  // Left empty unless a test sets it; ask then behaves just as the base port.
  std::function<void()> beforeMessage;
};

// The window is declared last so the conditions and the port it is built over already exist when
// its constructor runs, and are destroyed only after it.
class ConditionWindowTest : public ::testing::Test {
 protected:
  ConditionWindowTest() : window(conditions, port, nullptr) {}

  // Sets only the edit text and selects no item, so values outside the choice list, such as "ten"
  // or "8085", reach the window as they stand.
  void SetTexts(const QString& mpu, const QString& width) {
    window.cboMPU->setEditText(mpu);
    window.cboLblFld->setEditText(width);
  }

  // Closes through the menu item; gives whether the window closed.
  bool CloseByMenu() {
    // Shown first, so that isVisible afterwards tells whether the close went through; a window
    // never shown would read as closed either way.
    window.show();
    window.findChild<QAction*>(QStringLiteral("mnuFileClose"))->trigger();
    return !window.isVisible();
  }

  TempDir dir;
  WatchingPort port;
  ConversionConditions conditions;
  ConditionWindow window;
};

TEST_F(ConditionWindowTest, LaysOutFramesLabelsAndChoices) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrin [ 変換条件 ]"));
  EXPECT_TRUE(window.isModal());
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  window.show();
  // The size limits are compared after showing, once the window's layout has set them; equal
  // limits mean the user cannot resize it.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());  // fixed size

  EXPECT_EQ(window.fraBasic->title(), QStringLiteral("基本設定"));
  EXPECT_EQ(window.fraCmnt->title(), QStringLiteral("コメント記号"));
  EXPECT_EQ(window.fraAsm->title(), QStringLiteral("アセンブラ詳細設定"));
  EXPECT_EQ(window.fraMemo->title(), QStringLiteral("この変換条件のメモ"));
  const std::pair<const char*, QString> labels[] = {
      {"lblMPU", "変換言語"},
      {"lblCmnt1", "コメント先頭識別記号"},
      {"lblCmnt2", "コメント末尾識別記号"},
      {"lblWork", "ワークＲＡＭ先頭アドレス"},
      {"lblRsvLbl", "予約ラベル先頭文字列"},
      {"lblLblFld", "ラベルフィールド文字数"},
      {"lblEqu", "ＥＱＵＡＬ疑似命令"},
      {"lblLbl", "ラベル末尾識別記号"},
  };
  // Each label is looked up by object name and asserted present before use, so a missing one fails
  // with its name instead of a null dereference.
  for (const auto& [name, caption] : labels) {
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->text(), caption) << name;
  }
  EXPECT_EQ(window.chkOptLad->text(), QStringLiteral("元のラダー図形情報をコメント出力"));
  EXPECT_EQ(window.chkOptLad->parentWidget(), window.fraBasic);
  EXPECT_EQ(window.txtWork->parentWidget(), window.fraAsm);
  EXPECT_EQ(window.txtMemo->parentWidget(), window.fraMemo);

  const std::pair<QComboBox*, QStringList> combos[] = {
      {window.cboMPU, {"Z80ｱｾﾝﾌﾞﾘ言語", "C言語", "命令語"}},
      {window.cboCmnt1, {";", "COMMENT", "/*"}},
      {window.cboCmnt2, {"*/", "なし"}},
      {window.cboRsvLbl, {"L_", "なし"}},
      {window.cboLblFld, {"8", "9", "10", "11", "12", "13", "14", "15", "16"}},
      {window.cboEqu, {"EQU", "equ"}},
      {window.cboLbl, {":", "なし"}},
  };
  // Every combo must be editable, and its items must match the expected list in count and in
  // order.
  for (const auto& [combo, items] : combos) {
    EXPECT_TRUE(combo->isEditable()) << combo->objectName().toStdString();
    EXPECT_EQ(Items(combo), items) << combo->objectName().toStdString();
  }

  // The defaults shown.
  EXPECT_EQ(window.cboMPU->currentText(), QStringLiteral("Z80ｱｾﾝﾌﾞﾘ言語"));
  EXPECT_EQ(window.txtWork->text(), QStringLiteral("0000H"));
  EXPECT_EQ(window.cboLblFld->currentText(), QStringLiteral("10"));
  EXPECT_EQ(window.cboCmnt2->currentText(), QStringLiteral("なし"));
  EXPECT_EQ(window.chkOptLad->checkState(), Qt::Checked);
  EXPECT_EQ(window.txtMemo->text(), QString());

  QStringList menus;
  // The menu titles are compared with their & mnemonic markers as they stand.
  for (QAction* action : window.findChild<QMenuBar*>()->actions()) menus << action->text();
  EXPECT_EQ(menus, QStringList({"ﾌｧｲﾙ(&F)", "ﾍﾙﾌﾟ(&H)"}));
  QStringList file;
  // Separators are written as "|" so their place between the items is checked too.
  for (QAction* action : window.findChild<QMenu*>(QStringLiteral("mnuFile"))->actions())
    file << (action->isSeparator() ? QStringLiteral("|") : action->text());
  EXPECT_EQ(file, QStringList({"変換条件をﾌｧｲﾙから読込(&O)", "変換条件をﾌｧｲﾙに保存(&S)", "|",
                               "このｳｨﾝﾄﾞｳを閉じる(&C)"}));
  EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("mnuFileClose"))->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("mnuHelpHelp"))->text(),
            QStringLiteral("ﾍﾙﾌﾟ(&H)"));
}

TEST_F(ConditionWindowTest, FramesFollowTheLanguageAfterOneTick) {
  // The timer is running from construction, before the window is ever shown, with a one-second
  // interval.
  EXPECT_EQ(window.tmrInterval->interval(), 1000);
  EXPECT_TRUE(window.tmrInterval->isActive());
  window.show();
  // An unlisted language text such as "8085" shows both optional frames as Z80 does; 命令語 hides
  // only the assembler frame and C言語 hides both.
  const struct {
    QString mpu;
    bool cmnt, assembler;
  } cases[] = {
      {QStringLiteral("命令語"), true, false},
      {QStringLiteral("C言語"), false, false},
      {QStringLiteral("Z80ｱｾﾝﾌﾞﾘ言語"), true, true},
      {QStringLiteral("8085"), true, true},
  };
  bool first = true;
  for (const auto& c : cases) {
    window.cboMPU->setEditText(c.mpu);
    if (first) {  // until the first tick all four frames stand
      EXPECT_TRUE(window.fraCmnt->isVisible());
      EXPECT_TRUE(window.fraAsm->isVisible());
      first = false;
    }
    // The spy is made after the new text is set, so the wait catches the next timeout; three
    // seconds leaves room for one late tick of the 1000 ms timer.
    QSignalSpy tick(window.tmrInterval, &QTimer::timeout);
    ASSERT_TRUE(tick.wait(3000));
    EXPECT_EQ(window.fraCmnt->isVisible(), c.cmnt) << c.mpu.toStdString();
    EXPECT_EQ(window.fraAsm->isVisible(), c.assembler) << c.mpu.toStdString();
    EXPECT_TRUE(window.fraBasic->isVisible());
    EXPECT_TRUE(window.fraMemo->isVisible());
  }
  // Hiding a frame changes no value.
  EXPECT_EQ(window.cboLblFld->currentText(), QStringLiteral("10"));
}

// The width rule bites only under Z80 here: there 8 and "ten" are refused, while C言語 and 命令語
// accept every width, even text that is no number.
TEST_F(ConditionWindowTest, WidthRuleOnClosingUnderEachLanguage) {
  const struct {
    QString mpu, width;
    bool closes;
  } cases[] = {
      {"Z80ｱｾﾝﾌﾞﾘ言語", "8", false},   {"Z80ｱｾﾝﾌﾞﾘ言語", "9", true}, {"Z80ｱｾﾝﾌﾞﾘ言語", "16", true},
      {"Z80ｱｾﾝﾌﾞﾘ言語", "ten", false}, {"C言語", "8", true},         {"C言語", "9", true},
      {"C言語", "16", true},           {"C言語", "ten", true},       {"命令語", "8", true},
      {"命令語", "9", true},           {"命令語", "16", true},       {"命令語", "ten", true},
  };
  for (const auto& c : cases) {
    const std::string label = (c.mpu + " / " + c.width).toStdString();
    // Each case starts from default conditions and an empty log, so a refused close can be shown
    // to leave the conditions untouched and to show exactly one message.
    conditions = ConversionConditions();
    port.log.clear();
    SetTexts(c.mpu, c.width);
    EXPECT_EQ(CloseByMenu(), c.closes) << label;
    // A close that goes through shows no message and stores the language and width texts
    // unchanged.
    if (c.closes) {
      EXPECT_TRUE(port.log.empty()) << label;
      EXPECT_EQ(conditions.Mpu, FromQString(c.mpu)) << label;
      EXPECT_EQ(conditions.LblFld, FromQString(c.width)) << label;
    } else {
      EXPECT_EQ(port.messages(), std::vector<std::u16string>{kTooNarrow}) << label;
      EXPECT_EQ(conditions, ConversionConditions()) << label;
    }
  }
}

TEST_F(ConditionWindowTest, EveryWayOfClosingKeepsTheRule) {
  SetTexts(QStringLiteral("Z80ｱｾﾝﾌﾞﾘ言語"), QStringLiteral("8"));
  window.show();
  window.activateWindow();
  // Key clicks go to the active window, so the test waits for activation before sending Ctrl+Q and
  // Esc.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(window.isVisible());
  // close() returns false when the window ignores its close event, as the rule makes it do while
  // the width is too narrow.
  EXPECT_FALSE(window.close());  // the close box
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible());
  // Ctrl+Q, the close box and Esc each ran the rule once, so the same message was shown three
  // times.
  EXPECT_EQ(port.messages(), std::vector<std::u16string>(3, kTooNarrow));

  window.cboLblFld->setEditText(QStringLiteral("9"));
  EXPECT_TRUE(window.close());
  EXPECT_EQ(conditions.LblFld, u"9");
  // Once the window has closed, its frame timer is stopped.
  EXPECT_FALSE(window.tmrInterval->isActive());
}

TEST_F(ConditionWindowTest, TypedTextIsStoredAsTypedAndAddsNoChoice) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.cboRsvLbl->setFocus();
  window.cboRsvLbl->lineEdit()->clear();
  TypeKeys(window.cboRsvLbl->lineEdit(), QStringLiteral("なＸ"));
  QTest::keyClick(window.cboRsvLbl->lineEdit(), Qt::Key_Return);
  window.cboLblFld->setFocus();
  window.cboLblFld->lineEdit()->clear();
  // Return after the typed text must neither complete the entry nor insert it as a new choice; the
  // item counts below check the second.
  TypeKeys(window.cboLblFld->lineEdit(), QStringLiteral("1"));  // no completion to "10"
  QTest::keyClick(window.cboLblFld->lineEdit(), Qt::Key_Return);
  window.cboEqu->setFocus();
  window.cboEqu->lineEdit()->clear();
  TypeKeys(window.cboEqu->lineEdit(), QStringLiteral("e"));
  EXPECT_EQ(Items(window.cboRsvLbl), QStringList({"L_", "なし"}));
  EXPECT_EQ(window.cboLblFld->count(), 9);
  // One click on the checked box clears it, and the cleared state is stored as "0".
  window.chkOptLad->click();
  window.cboMPU->setEditText(QStringLiteral("C言語"));  // any width then passes
  window.txtMemo->setText(QStringLiteral("メモ"));

  EXPECT_TRUE(window.close());
  EXPECT_EQ(conditions.RsvLbl, u"なＸ");
  EXPECT_EQ(conditions.LblFld, u"1");
  EXPECT_EQ(conditions.Equ, u"e");
  EXPECT_EQ(conditions.OptLad, u"0");
  EXPECT_EQ(conditions.Memo, u"メモ");
}

// Saving copies the window into the conditions at once; opening fills the window and the
// conditions from the file, and the window offers the last path as the name in its next dialog.
TEST_F(ConditionWindowTest, SaveThenLoadThroughTheDialogs) {
  const std::u16string path = dir.file("typed.cdt");
  window.cboMPU->setEditText(QStringLiteral("命令語"));
  window.cboRsvLbl->setEditText(QStringLiteral("なし"));
  window.txtMemo->setText(QStringLiteral("試作"));
  window.chkOptLad->setChecked(false);
  port.texts = {path};
  window.findChild<QAction*>(QStringLiteral("mnuFileSaveAs"))->trigger();
  EXPECT_EQ(conditions.Mpu, u"命令語");  // taken at once

  // Changed after saving, then read back: the window shows the file again.
  window.cboMPU->setEditText(QStringLiteral("C言語"));
  window.txtMemo->setText(QStringLiteral("changed"));
  window.chkOptLad->setChecked(true);
  port.texts = {path};
  window.findChild<QAction*>(QStringLiteral("mnuFileOpen"))->trigger();
  EXPECT_EQ(window.cboMPU->currentText(), QStringLiteral("命令語"));
  EXPECT_EQ(window.cboRsvLbl->currentText(), QStringLiteral("なし"));
  EXPECT_EQ(window.txtMemo->text(), QStringLiteral("試作"));
  EXPECT_EQ(window.chkOptLad->checkState(), Qt::Unchecked);
  EXPECT_EQ(conditions.Memo, u"試作");

  // Four entries in order: the save dialog, the saved message, the open dialog (offered the saved
  // path) and the loaded message.
  ASSERT_EQ(port.log.size(), 4u);
  EXPECT_EQ(port.log[0].text, u"変換条件ﾌｧｲﾙを保存");
  EXPECT_EQ(port.log[0].initialName, u"");
  EXPECT_EQ(port.log[1].text, u"現在の変換条件を保存しました。");
  EXPECT_EQ(port.log[2].text, u"変換条件ﾌｧｲﾙを開く");
  EXPECT_EQ(port.log[2].initialName, path);
  EXPECT_EQ(port.log[3].text, u"変換条件ファイルを読み込みました。");

  // A second window remembers no name.
  ConditionWindow second(conditions, port, nullptr);
  port.texts = {u""};
  second.findChild<QAction*>(QStringLiteral("mnuFileSaveAs"))->trigger();
  EXPECT_EQ(port.log.back().initialName, u"");
}

TEST_F(ConditionWindowTest, RejectedFileResetsTheWindowToTheDefaults) {
  const std::u16string path = dir.file("bad.cdt");
  // A file holding only a type line is rejected on reading.
  WriteBytes(path, "#TYPE=CDT0\r\n");
  window.cboMPU->setEditText(QStringLiteral("C言語"));
  window.txtWork->setText(QStringLiteral("8000H"));
  window.txtMemo->setText(QStringLiteral("memo"));
  window.chkOptLad->setChecked(false);
  QString shownBehindTheMessage;
  // The lambda captures by reference and runs inside ask, so it records the language shown while
  // the warning is up: the reset has already happened by then.
  port.beforeMessage = [&] { shownBehindTheMessage = window.cboMPU->currentText(); };
  port.texts = {path};
  window.findChild<QAction*>(QStringLiteral("mnuFileOpen"))->trigger();
  EXPECT_EQ(shownBehindTheMessage, QStringLiteral("Z80ｱｾﾝﾌﾞﾘ言語"));
  EXPECT_EQ(window.cboMPU->currentText(), QStringLiteral("Z80ｱｾﾝﾌﾞﾘ言語"));
  EXPECT_EQ(window.txtWork->text(), QStringLiteral("0000H"));
  EXPECT_EQ(window.txtMemo->text(), QString());
  EXPECT_EQ(window.chkOptLad->checkState(), Qt::Checked);
  EXPECT_EQ(conditions, ConversionConditions());
  EXPECT_EQ(port.messages(),
            std::vector<std::u16string>{
                u"ファイルが壊れているか、変換条件ファイルではありません。\r\n"
                u"（変換条件をリセットしました。必要に応じて、再設定または再読込してください。）"});
  EXPECT_EQ(port.log.back().icon, Icon::Warning);
}

// A flag of "2" in the file shows as PartiallyChecked and is stored back as "2" on closing, not
// turned into a plain checked or cleared state.
TEST_F(ConditionWindowTest, GreyFlagFromAFileShowsGreyAndStaysTwo) {
  ConversionConditions grey;
  grey.OptLad = u"2";
  const std::u16string path = dir.file("grey.cdt");
  ASSERT_TRUE(SaveConditionsFile(path, grey));
  port.texts = {path};
  window.findChild<QAction*>(QStringLiteral("mnuFileOpen"))->trigger();
  EXPECT_EQ(window.chkOptLad->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(window.close());
  EXPECT_EQ(conditions.OptLad, u"2");
}

// Given a file whose texts no user would type (blanks around them, a tab, a lone
// LF, a memo longer than a line box holds by default), then opening and closing the
// window stores them unchanged.
TEST_F(ConditionWindowTest, LoadedTextsPassThroughTheWindowUnchanged) {
  ConversionConditions odd;
  odd.Mpu = u"命令語";
  odd.Work = u" 8000H ";
  odd.RsvLbl = u"A\tB";
  odd.Equ = u"e\nq";
  odd.Cmnt2 = u"  なし";
  // 40000 characters is more than the 32767 a QLineEdit accepts by default, so any cut by the memo
  // box would show up as a shorter memo.
  odd.Memo = std::u16string(40000, u'メ');
  const std::u16string path = dir.file("odd.cdt");
  ASSERT_TRUE(SaveConditionsFile(path, odd));
  port.texts = {path};
  window.findChild<QAction*>(QStringLiteral("mnuFileOpen"))->trigger();
  // Asserted right after loading, so the comparisons after closing start from exactly the odd
  // values.
  ASSERT_EQ(conditions, odd);
  EXPECT_TRUE(window.close());
  EXPECT_EQ(conditions.Work, odd.Work);
  EXPECT_EQ(conditions.RsvLbl, odd.RsvLbl);
  EXPECT_EQ(conditions.Equ, odd.Equ);
  EXPECT_EQ(conditions.Cmnt2, odd.Cmnt2);
  EXPECT_EQ(conditions.Memo.size(), odd.Memo.size());
  EXPECT_EQ(conditions, odd);
}

TEST_F(ConditionWindowTest, FailedSaveKeepsTheOldFile) {
  const std::u16string path = dir.file("old.cdt");
  ASSERT_TRUE(SaveConditionsFile(path, ConversionConditions()));
  const std::string old = ReadBytes(path);
  // One character outside the Basic Multilingual Plane, a surrogate pair in UTF-16; with it the
  // save fails, and the file already at the path must keep the bytes read before.
  window.txtMemo->setText(QString::fromUtf16(u"\U0001F600"));
  port.texts = {path};
  window.findChild<QAction*>(QStringLiteral("mnuFileSaveAs"))->trigger();
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(port.messages(),
            std::vector<std::u16string>{u"現在の変換条件保存中に異常が発生しました。\r\n"
                                        u"（保存先にあったファイルは、元のまま残っています。）"});
  EXPECT_EQ(port.log.back().icon, Icon::Warning);
}

TEST_F(ConditionWindowTest, HelpOpensAtItsContentsBesideTheModalWindow) {
  HelpWindow* help = nullptr;
  // The callback runs once the window has gone modal inside exec; it opens help, then closes
  // through the menu command so that exec returns.
  WhenModal([&](QWidget* modal) {
    ASSERT_EQ(modal, &window);
    window.findChild<QAction*>(QStringLiteral("mnuHelpHelp"))->trigger();
    help = HelpWindow::instance();
    window.runCommand(QStringLiteral("mnuFileClose"));
  });
  window.exec();
  ASSERT_NE(help, nullptr);
  // Help stays open after the modal window has closed, showing its contents topic, and no message
  // was logged on the way.
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->currentTopic(), u"contents");
  EXPECT_TRUE(port.log.empty());
  help->close();
}

// Given conditions chosen in the window opened from the main window's menu and
// saved there, then the window's conversion and tavrin-cli with that file write
// the same bytes.
TEST(ConditionWindowFromMenuTest, ChosenConditionsDriveTheConversionAndTheCli) {
  TempDir dir;
  ScriptedUserPort port;
  LadderWindow main(port);
  // The clip file is kept in the temporary directory; Load with an empty path starts an empty
  // program for the two drawn circuits.
  main.state().ClipPath = dir.file("temp.clp");
  main.Load(u"");
  testing::DrawCircuit(main.program(), {{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M010"}});
  testing::DrawCircuit(main.program(), {{u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}});
  main.program().FilePath = dir.file("p.lad");
  // Saved before converting, so tavrin-cli reads the same program from p.lad that the window
  // converts.
  main.runCommand(u"mnuFileSave");
  main.show();

  const std::u16string cdt = dir.file("mine.cdt");
  bool centred = false;
  WhenModal([&](QWidget* modal) {
    auto* frmCondition = qobject_cast<ConditionWindow*>(modal);
    ASSERT_NE(frmCondition, nullptr);
    // Placed before its first showing, when its frame is not yet known.
    centred = (frmCondition->frameGeometry().center() - main.frameGeometry().center())
                  .manhattanLength() <= 8;
    frmCondition->cboMPU->setEditText(QStringLiteral("Z80ｱｾﾝﾌﾞﾘ言語"));
    frmCondition->txtWork->setText(QStringLiteral("8000H"));
    frmCondition->cboRsvLbl->setEditText(QStringLiteral("P"));
    frmCondition->cboLblFld->setEditText(QStringLiteral("12"));
    frmCondition->cboEqu->setEditText(QStringLiteral("equ"));
    frmCondition->cboCmnt1->setEditText(QStringLiteral("/*"));
    frmCondition->cboCmnt2->setEditText(QStringLiteral("*/"));
    frmCondition->chkOptLad->setChecked(false);
    port.texts.push_back(cdt);
    frmCondition->runCommand(QStringLiteral("mnuFileSaveAs"));
    frmCondition->runCommand(QStringLiteral("mnuFileClose"));
  });
  // Runs the condition window modally; the callback above sets the fields, saves them to mine.cdt
  // and closes, after which the main window's conditions hold them.
  ASSERT_TRUE(main.runCommand(u"mnuCnvCdt"));
  EXPECT_TRUE(centred);
  EXPECT_EQ(main.feature<ConversionController>().conditions().RsvLbl, u"P");
  EXPECT_EQ(main.feature<ConversionController>().conditions().OptLad, u"0");

  port.texts.push_back(dir.file("window.asm"));
  // The conversion asks for an output path, taken from the scripted texts queue.
  ASSERT_TRUE(main.runCommand(u"mnuCnvRun"));
  EXPECT_EQ(port.messages().back(), u"変換しました。");

  std::ostringstream out, err;
  // The CLI converts the saved program with the saved conditions file; a nonzero return prints its
  // error stream.
  ASSERT_EQ(cli::RunCli({"convert", ToUtf8(dir.file("p.lad")), "--conditions", ToUtf8(cdt), "-o",
                         ToUtf8(dir.file("cli.asm"))},
                        out, err),
            0)
      << err.str();
  const std::string written = ReadBytes(dir.file("window.asm"));
  // The output holds the chosen prefix P in a label and the work address 8000H, so the chosen
  // conditions reached the conversion.
  EXPECT_NE(written.find("PENTRY"), std::string::npos);
  EXPECT_NE(written.find("8000H"), std::string::npos);
  // The CLI's output must match the window's byte for byte.
  EXPECT_EQ(ReadBytes(dir.file("cli.asm")), written);
}

}  // namespace
}  // namespace tavrin
