// The main window: menus as the mode switch sets them, the caption, the file
// commands through scripted answers, and the close sequence.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "commands/file_commands.h"
#include "commands/menu_table.h"
#include "editor/mode_rules.h"
#include "model/program_file.h"
#include "support/temp_dir.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"

namespace tavrin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(u"");
  }

  // A one-row program on disk, read through the command line.
  void LoadOneRow() {
    LadderProgram saved;
    saved.RowCount = 1;
    saved.Cells[0][0] = {u'A', u'U', u'D', u'N', u'R', u"M000"};
    saved.Cells[0][1] = {u'C', u'N', u'N', u'L', u'R', u"M100"};
    saved.Comments[0] = {u"M000", u"ｽﾀｰﾄ        "};
    saved.CommentCount = 1;
    saved.FilePath = dir.file("one.lad");
    ScriptedUserPort quiet;
    ASSERT_TRUE(WriteProgramFile(saved, quiet));
    window.Load(u"\"" + saved.FilePath + u"\"");
  }

  TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

TEST_F(WindowTest, MenuBarFollowsTheTable) {
  QStringList titles;
  for (QAction* action : window.menuBar()->actions()) titles << action->text();
  EXPECT_EQ(titles, QStringList({"ﾌｧｲﾙ(&F)", "編集(&E)", "編集ｼﾝﾎﾞﾙ(&S)", "表示(&V)", "変換(&C)",
                                 "ｼﾐｭﾚｰｼｮﾝ(&M)", "ﾍﾙﾌﾟ(&H)", "ｼｽﾃﾑﾃｽﾄ(&T)"}));
  // Every entry of the table is an item of its menu, with its caption and shortcut,
  // and the separators stand where the table puts them.
  for (const MenuEntry& entry : MainMenuEntries()) {
    if (entry.Name.empty()) continue;
    QAction* action = window.item(entry.Name);
    ASSERT_NE(action, nullptr) << ToUtf8(entry.Name);
    EXPECT_EQ(action->text(), ToQString(entry.Caption));
    EXPECT_EQ(action->shortcut(), QKeySequence(ToQString(entry.Shortcut)));
  }
  QStringList edit;
  for (QAction* action : window.menu(u"mnuEdit")->actions())
    edit << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
  EXPECT_EQ(edit.join(' '),
            "mnuEditReadMode | mnuEditInsMode mnuEditCngMode | mnuEditDelete mnuEditClearAll | "
            "mnuEditCut mnuEditCopy mnuEditPaste | mnuEditCmnt mnuEditPrgCmnt | mnuEditExit | "
            "mnuEditUndo mnuEditRedo | mnuEditRenumber");
  EXPECT_EQ(window.item(u"mnuFileExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(window.item(u"mnuSymClearCell")->shortcut(), QKeySequence(Qt::Key_Delete));
}

TEST_F(WindowTest, ModeSwitchesReachMenusScrollBarAndCaption) {
  struct Case {
    EditorMode mode;
    bool simulating;
    QString caption;
  };
  const std::vector<Case> cases = {
      {EditorMode::Insert, false, QStringLiteral("未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 挿入ﾓｰﾄﾞ")},
      {EditorMode::Change, false, QStringLiteral("未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 変更ﾓｰﾄﾞ")},
      {EditorMode::Read, true,
       QStringLiteral("未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ - 実行中(ｼﾐｭﾚｰｼｮﾝ)")},
      {EditorMode::Read, false, QStringLiteral("未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ")},
  };
  window.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    window.state().Simulating = c.simulating;
    const MenuUpdate& update = CngEditMode(window.state(), window.program(), c.mode);
    EXPECT_EQ(window.windowTitle(), c.caption);
    for (const MenuItemState& entry : update.Items) {
      QAction* action = window.item(entry.Name);
      ASSERT_NE(action, nullptr) << ToUtf8(entry.Name);
      // Undo and redo wait also for a step to take: the history is empty here.
      const bool history = entry.Name == u"mnuEditUndo" || entry.Name == u"mnuEditRedo";
      if (entry.Enabled) {
        EXPECT_EQ(action->isEnabled(), *entry.Enabled && !history) << ToUtf8(entry.Name);
      }
      if (entry.Checked) {
        EXPECT_EQ(action->isChecked(), *entry.Checked) << ToUtf8(entry.Name);
      }
    }
    EXPECT_EQ(window.grid()->vsbLadScr->isVisible(), c.mode == EditorMode::Read);
  }
  // A command runs only while its item and every menu above it are enabled.
  EXPECT_FALSE(window.reachable(u"mnuSymA"));
  EXPECT_TRUE(window.reachable(u"mnuFileNew"));
  EXPECT_FALSE(window.reachable(u"mnuTestVar"));
  CngEditMode(window.state(), window.program(), EditorMode::Insert);
  EXPECT_FALSE(window.reachable(u"mnuFileSave"));  // the item is on, its menu is off
  EXPECT_FALSE(window.runCommand(u"mnuFileSave"));
  EXPECT_TRUE(port.log.empty());
}

// Given a mode whose menus leave a feature's item off, then its command opens
// nothing: the menu table's mode rules are the only guard the commands have.
TEST_F(WindowTest, FeatureWindowsOpenOnlyWhereTheMenusAllow) {
  auto openWindows = [this] {
    int open = 0;
    for (QWidget* widget : window.findChildren<QWidget*>())
      open += widget->isWindow() && widget->isVisible();
    return open;
  };
  struct Case {
    const char16_t* item;
    EditorMode mode;
  };
  std::vector<Case> cases;
  for (const char16_t* item :
       {u"mnuDispXref", u"mnuEditPrgCmnt", u"mnuSimMon", u"mnuSimSetRes", u"mnuSimTK", u"mnuSimCK",
        u"mnuSimChart", u"mnuSimBreak", u"mnuSimHolds"})
    for (EditorMode mode : {EditorMode::Change, EditorMode::Insert}) cases.push_back({item, mode});
  cases.push_back({u"mnuSimHolds", EditorMode::Read});  // only a run holds relays
  window.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.item) + " in mode " + std::to_string(static_cast<int>(c.mode)));
    CngEditMode(window.state(), window.program(), c.mode);
    EXPECT_FALSE(window.runCommand(c.item));
    EXPECT_EQ(openWindows(), 0);
  }
  // In read mode the same command opens its window: the rules kept it shut.
  CngEditMode(window.state(), window.program(), EditorMode::Read);
  EXPECT_TRUE(window.runCommand(u"mnuDispXref"));
  EXPECT_EQ(openWindows(), 1);
}

TEST_F(WindowTest, TheGridShowsTheProgramRead) {
  LoadOneRow();
  const ScreenImage* image = window.grid()->image();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Cells[0].IoText, u"M000");
  EXPECT_EQ(image->Cells[0].Comment, u"ｽﾀｰﾄ        ");
  EXPECT_EQ(image->Cells[0].Sym, Picture::ICN_A);
  EXPECT_EQ(image->Cells[1].Sym, Picture::ICN_C);
  EXPECT_EQ(image->LineNumbers[0].Colour, BoxColour::Cyan);
  EXPECT_EQ(image->LineNumbers[1].Text, u"1");
  EXPECT_EQ(window.grid()->vsbLadScr->maximum(), 1);
}

TEST_F(WindowTest, SaveAsThroughTheMenuRenewsTheCaption) {
  LoadOneRow();
  window.program().Modified = true;
  port.texts.push_back(dir.file("copy.lad"));
  window.item(u"mnuFileSaveAs")->trigger();
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, u"Tavrin [ ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙを保存 ]");
  // The program comment read back ends in a line end, and the write adds its own.
  EXPECT_EQ(ReadBytes(dir.file("copy.lad")), ReadBytes(dir.file("one.lad")) + "\r\n");
  EXPECT_FALSE(window.program().Modified);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("copy.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ"));

  window.item(u"mnuFileNew")->trigger();
  EXPECT_EQ(window.program().RowCount, 0);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ"));
  EXPECT_EQ(window.grid()->image()->Cells[0].IoText, u"");
}

TEST_F(WindowTest, CloseAsksAndEndsOnlyWhenAllowed) {
  WriteBytes(dir.file("temp.clp"), "#TYPE=CLP0\r\n");
  window.show();
  window.program().Modified = true;
  QSignalSpy ended(&window, &LadderWindow::ended);

  port.answers.push_back(Answer::Cancel);
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(ended.count(), 0);
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{kMsgAskSaveChanges});

  port.answers.push_back(Answer::No);
  EXPECT_TRUE(window.close());
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(ReadBytes(dir.file("temp.clp")), "");
}

TEST_F(WindowTest, CtrlQRunsTheCloseSequence) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy ended(&window, &LadderWindow::ended);
  CngEditMode(window.state(), window.program(), EditorMode::Change);
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);  // mnuFile is off: nothing
  EXPECT_EQ(ended.count(), 0);
  CngEditMode(window.state(), window.program(), EditorMode::Read);
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(ended.count(), 1);
  EXPECT_TRUE(port.log.empty());
}

}  // namespace
}  // namespace tavrin
